#pragma once

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/DocumentSettings.h"
#include "app/ExportSettings.h"
#include "app/IDocumentPrompter.h"
#include "app/PlotHint.h"
#include "app/SpeciesSelection.h"
#include "engine/SpeciesDBEx.h"

/// @brief One open database: its species, loading log, selection, current temperature and
/// selection mode, shared by all the views of its window.
///
/// The document alone changes its database and selection; views read them through the const
/// accessors and ask for changes through the operations below. Changes of the selection are
/// announced by the selection's own signals, in ranges; every other change the views must know
/// of through Update with a PlotHint. Both come on the user-interface thread.
///
/// A load runs on a thread of its own; until LoadFinished the user interface leaves the
/// database, the log and the paths alone, and the document refuses to reload, save or edit. The
/// load thread never waits on the user-interface thread except for a question, and a question
/// is given up when the document closes (CancelLoad), so closing never waits on a dialog.
class CMorvaneDoc : public QObject {
    Q_OBJECT

public:
    /// @brief The 18 colours given in turn to species without a stored colour (0x00BBGGRR).
    static const std::uint32_t kPalette[18];
    /// @brief How much of the log of earlier loads a new load keeps: a large database reloaded
    /// again and again must not make the log grow without end.
    static constexpr std::size_t kEarlierLogLimit = std::size_t(1) << 20;
    /// @brief The line that stands where the oldest lines of the log were left out.
    static constexpr char kLogCut[] = "(earlier lines left out)\n";

    CMorvaneDoc(IDocumentPrompter& prompter, QObject* parent = nullptr);
    ~CMorvaneDoc() override;

    /// @brief Settings every document reads at the start of each load.
    static void SetSettings(const DocumentSettings& settings);
    static DocumentSettings Settings();

    /// @brief False on the first call in the process (no empty document at start-up).
    static bool OnNewDocument();

    /// @brief Empties the document and starts loading @p path in the background.
    /// False (with a message) when the file cannot be opened or a load is running.
    bool OnOpenDocument(const std::string& path);
    /// @brief Loads the database's source file again; false while a load runs.
    bool OnReload();
    /// @brief Shows copies of @p species as a new database that no file holds yet (fitted
    /// records, say); @p path is the file Save as proposes. False while a load runs.
    bool OpenSpecies(const CSpeciesDBEx& species, const std::string& path);
    /// @brief Asks where and what to save, saves, and reopens a THERMO or binary save.
    /// @param filteredOrdinals the species list's rows, for the "Filtered" range.
    /// False when nothing was saved.
    bool OnSaveDatabase(const std::vector<int>& filteredOrdinals);
    /// @brief Saves as @p request says, without asking; the answer of the save dialog.
    bool SaveDatabase(const SaveRequest& request, const std::vector<int>& filteredOrdinals);
    /// @brief Writes the colour file; call before the document goes away.
    void OnCloseDocument();
    /// @brief Empties the database and the selection; sends HINT_CONTENTS_CLEARED.
    void DeleteContents();

    /// @brief True once the background load has ended and the views were told.
    bool IsLoaded() const { return m_loaded != 0; }
    /// @brief True when the last load ended with nothing to show: aborted, refused by its format,
    /// an empty file or one that could not be read (the user was told why). Such a load writes
    /// no side files, and its windows close.
    bool LoadFailed() const { return !IsLoading() && m_loadFailed != 0; }
    /// @brief True from the start of a load until LoadFinished.
    bool IsLoading() const { return m_loadThread.joinable(); }
    /// @brief Gives up a running load: a question it waits on is answered Abort and closed, and
    /// the load ends without writing side files. Returns at once; the destructor joins.
    void CancelLoad();

    void SelectSpecies(const SpeciesEntry& entry);
    void DeselectSpecies(const SpeciesEntry& entry);
    /// @brief Deselects @p deselected, then selects @p selected after the species selected so
    /// far; each part is announced once, in ranges.
    void ChangeSelection(const std::vector<const SpeciesEntry*>& deselected,
                         const std::vector<const SpeciesEntry*>& selected);
    /// @brief Makes @p entry the only selected species, announced as one replacement.
    void SelectOnly(const SpeciesEntry& entry);
    /// @brief Deselects every species, announced once.
    void ReleaseSelection();
    /// @brief Removes these species from the database (the selection first) and tells the views
    /// to start again from it; false while a load runs.
    bool DeleteSpecies(const std::vector<const SpeciesEntry*>& entries);
    /// @brief Adds copies of every species of @p clipboard, each a species in its own right, and
    /// tells the views; false while a load runs.
    bool PasteSpecies(const CSpeciesDBEx& clipboard);
    /// @brief Gives the species its colour (0x00BBGGRR) and sends HINT_SPECIE_COLOR.
    bool SetSpeciesColour(const SpeciesEntry& entry, std::uint32_t colour);

    /// @brief Sets the current temperature (298.15 K for exactly 0) and, with @p notify, tells
    /// the views: HINT_TEMPERATURE in trace mode, HINT_FLASH in flash mode.
    void SetCurrentTemperature(double t, const CSpecie* identifier, bool notify);
    void ChangeSelectionMode(int mode);
    /// @brief Sends @p hint to every view (the views' own notifications go through here too).
    void UpdateAllViews(const PlotHint& hint);

    const CSpeciesDBEx& GetDatabase() const { return m_database; }
    /// @brief The bytes of the file the last load read; null before the first load.
    std::shared_ptr<const std::string> GetSourceBytes() const { return m_sourceBytes; }
    /// @brief The selected species, in the order of their selection; views follow its signals.
    const CSpeciesSelection& GetSelection() const { return m_selection; }
    double GetCurrentTemperature() const { return m_temperature; }
    int GetSelectionMode() const { return m_selectionMode; }
    /// @brief The loading log of every load of this document so far: the last load's whole, the
    /// earlier ones' last kEarlierLogLimit bytes.
    std::string GetLogText() const { return m_log.str(); }
    const std::string& GetPath() const { return m_path; }
    /// @brief The folder of GetPath, where saves and pictures of the document start; empty
    /// without a path.
    std::string GetFolder() const;
    const std::string& GetTitle() const { return m_title; }
    const std::string& GetColourFilePath() const { return m_colourFile; }
    const std::string& GetTextCopyPath() const { return m_textCopy; }
    bool IsLoadedAsText() const { return m_loadedAsText != 0; }
    /// @brief The name of the format the last load read the file in ("binary image", "Cantera
    /// YAML", "text"); empty before the first load.
    const std::string& GetLoadedFormat() const { return m_loadedFormat; }
    bool GetShowLog() const { return m_showLog != 0; }
    /// @brief The settings of this document's export dialog.
    ExportSettings& GetExportSettings() { return m_exportSettings; }

signals:
    /// @brief A change every view of this document hears of.
    void Update(const PlotHint& hint);
    /// @brief A load has begun on its thread: IsLoading() holds until LoadFinished.
    void LoadStarted();
    /// @brief The load has ended and HINT_LOAD_FINISHED was sent.
    void LoadFinished();
    /// @brief The document now stands for another file (GetPath, GetTitle): it opened the file
    /// it was saved as. Sent as the load of that file starts.
    void PathChanged();
    /// @brief From the load thread, as its last act; queued to FinishLoad.
    void LoadThreadEnded();

private:
    void LoadThread(std::string path);
    int LoadDatabase(const std::string& path, bool smart);
    /// @brief Keeps the last whole lines of the log within @p limit bytes, and no more storage
    /// than its text needs.
    void TrimLog(std::size_t limit);
    /// @brief From the load thread: the load failed; empties the database and shows @p text.
    void Fail(const std::string& text);
    void PrepareSideFiles();
    void InitSpeciesColours();
    /// @brief On the user-interface thread once the load thread has ended: joins it, marks the
    /// document loaded and tells the views.
    void FinishLoad();
    /// @brief After the database changed under the views: they start again from it.
    void AnnounceChangedDatabase();
    /// @brief From the load thread: shows or hides the wait window, without waiting.
    void PostProgress(const std::string& text);
    /// @brief From the load thread: runs @p ask on the user-interface thread and waits for its
    /// answer, or returns @p cancelled when the load is given up first.
    int AskAndWait(std::function<int(IDocumentPrompter&)> ask, int cancelled);
    /// @brief From the load thread: shows @p text under the caption "Warning" and waits until
    /// it is closed or the load is given up.
    void ShowAndWait(const std::string& text, IDocumentPrompter::Icon icon);

    IDocumentPrompter& m_prompter;
    CSpeciesDBEx m_database;
    CSpeciesSelection m_selection;
    std::string m_path;
    std::string m_title;
    std::string m_colourFile;
    std::string m_textCopy;
    int m_loadedAsText = 0;
    std::string m_loadedFormat;
    int m_loadFailed = 0;
    std::ostringstream m_log;
    double m_temperature = 298.15;
    int m_selectionMode = 0;
    int m_showLog = 0;
    std::shared_ptr<const std::string> m_sourceBytes;
    std::thread m_loadThread;
    std::atomic<bool> m_cancelled{false};
    /// The question the load thread waits on, shared with the call that answers it.
    struct PendingAnswer;
    std::mutex m_pendingMutex;
    std::shared_ptr<PendingAnswer> m_pending;
    int m_loaded = 0;
    ExportSettings m_exportSettings;
};

Q_DECLARE_METATYPE(PlotHint)
