#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/DocumentSettings.h"
#include "app/ExportSettings.h"
#include "app/IDocumentPrompter.h"
#include "app/PlotHint.h"
#include "engine/SpeciesDBEx.h"

/// @brief One open database: its species, loading log, selection, current temperature and
/// selection mode, shared by all the views of its window.
///
/// A load runs on a thread of its own; until IsLoaded() reports its end, the user interface
/// leaves the database, the log and the paths alone, and the document refuses to reload or save
/// (CanClose() tells the window to wait too). Every change the views must know of is announced
/// through Update with a PlotHint, on the user-interface thread.
class CMorvaneDoc : public QObject {
    Q_OBJECT

public:
    /// @brief The 18 colours given in turn to species without a stored colour (0x00BBGGRR).
    static const std::uint32_t kPalette[18];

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

    /// @brief True once the background load has ended (and it ended well).
    bool IsLoaded();
    /// @brief True while a load thread runs.
    bool IsLoading() const;
    /// @brief False while a load runs: the window must not close under it.
    bool CanClose() const { return !IsLoading(); }

    void SelectSpecies(const SpeciesEntry& entry);
    void DeselectSpecies(const SpeciesEntry& entry);

    /// @brief Brackets many selection changes, so that views may gather them and draw once
    /// when the bracket closes (SelectionBatchEnded). Brackets may nest; the outermost counts.
    class SelectionBatch {
    public:
        explicit SelectionBatch(CMorvaneDoc& document);
        ~SelectionBatch();
        SelectionBatch(const SelectionBatch&) = delete;
        SelectionBatch& operator=(const SelectionBatch&) = delete;

    private:
        CMorvaneDoc& m_document;
    };
    /// @brief True inside a SelectionBatch.
    bool InSelectionBatch() const { return m_batchDepth > 0; }
    /// @brief Sets the current temperature (298.15 K for exactly 0) and, with @p notify, tells
    /// the views: HINT_TEMPERATURE in trace mode, HINT_FLASH in flash mode.
    void SetCurrentTemperature(double t, const CSpecie* identifier, bool notify);
    void ChangeSelectionMode(int mode);
    /// @brief Sends @p hint to every view (the views' own notifications go through here too).
    void UpdateAllViews(const PlotHint& hint);

    CSpeciesDBEx& GetDatabase() { return m_database; }
    const CSpeciesDBEx& GetDatabase() const { return m_database; }
    /// @brief Selected species by identifier, in identifier order.
    const std::map<const CSpecie*, const SpeciesEntry*>& GetSelection() const {
        return m_selection;
    }
    double GetCurrentTemperature() const { return m_temperature; }
    int GetSelectionMode() const { return m_selectionMode; }
    /// @brief The loading log of every load of this document so far.
    std::string GetLogText() const { return m_log.str(); }
    const std::string& GetPath() const { return m_path; }
    const std::string& GetTitle() const { return m_title; }
    const std::string& GetColourFilePath() const { return m_colourFile; }
    const std::string& GetTextCopyPath() const { return m_textCopy; }
    bool IsLoadedAsText() const { return m_loadedAsText != 0; }
    bool GetShowLog() const { return m_showLog != 0; }
    /// @brief The settings of this document's export dialog.
    ExportSettings& GetExportSettings() { return m_exportSettings; }

signals:
    /// @brief A change every view of this document hears of.
    void Update(const PlotHint& hint);
    /// @brief A load has started; the window polls IsLoaded() until it ends.
    void LoadStarted();
    /// @brief Many selection changes follow, up to SelectionBatchEnded.
    void SelectionBatchStarted();
    /// @brief The selection changes announced by SelectionBatchStarted are all sent.
    void SelectionBatchEnded();

private:
    void LoadThread(std::string path);
    int LoadDatabase(const std::string& path, bool smart);
    void PrepareSideFiles();
    void InitSpeciesColours();
    void JoinFinishedLoad();

    IDocumentPrompter& m_prompter;
    CSpeciesDBEx m_database;
    std::map<const CSpecie*, const SpeciesEntry*> m_selection;
    std::string m_path;
    std::string m_title;
    std::string m_colourFile;
    std::string m_textCopy;
    int m_loadedAsText = 0;
    std::ostringstream m_log;
    double m_temperature = 298.15;
    int m_selectionMode = 0;
    int m_showLog = 0;
    std::thread m_loadThread;
    std::atomic<bool> m_threadDone{false};
    int m_loaded = 0;
    int m_batchDepth = 0;
    ExportSettings m_exportSettings;
};

Q_DECLARE_METATYPE(PlotHint)
