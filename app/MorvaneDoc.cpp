#include "app/MorvaneDoc.h"
#include "engine/DatabaseCodes.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/PluginManager.h"
#include "app/SaveLoss.h"
#include "app/SideFileNames.h"
#include "engine/DatabaseFileLoader.h"
#include "engine/EngineCodes.h"
#include "engine/SpeciesColourFile.h"
#include "species/GenericFactory.h"

namespace {

const char kPleaseWait[] = "Please wait while database is being loaded...";
const char kSmartLoading[] = "Smart loading...";
const char kSeparator[] = "\n---------------------------------------------------------------\n";
const char kWarningCaption[] = "Warning";

std::mutex g_settingsMutex;
DocumentSettings g_settings;

}  // namespace

const std::uint32_t CMorvaneDoc::kPalette[18] = {
    0x0000FF, 0xA52A2A, 0x00008B, 0x008B8B, 0xB8860B, 0xA9A9A9, 0x006400, 0xBDB76B, 0x556B2F,
    0x8B008B, 0xFF8C00, 0x9932CC, 0x8D0000, 0xE9967A, 0x8FBC8F, 0x483D8B, 0x000000, 0x000000,
};

struct CMorvaneDoc::PendingAnswer {
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    int answer = 0;

    bool IsDone() {
        std::lock_guard<std::mutex> lock(mutex);
        return done;
    }
    // Notified under the lock: the waiter may drop the last reference to the record as soon as
    // it sees done, and must not be able to do so before the notification has returned.
    void Give(int value) {
        std::lock_guard<std::mutex> lock(mutex);
        if (done) return;
        done = true;
        answer = value;
        answered.notify_all();
    }
    int Wait() {
        std::unique_lock<std::mutex> lock(mutex);
        answered.wait(lock, [this] { return done; });
        return answer;
    }
};

CMorvaneDoc::CMorvaneDoc(IDocumentPrompter& prompter, QObject* parent)
    : QObject(parent), m_prompter(prompter) {
    connect(this, &CMorvaneDoc::LoadThreadEnded, this, &CMorvaneDoc::FinishLoad,
            Qt::QueuedConnection);
}

CMorvaneDoc::~CMorvaneDoc() {
    CancelLoad();
    if (m_loadThread.joinable()) m_loadThread.join();
}

void CMorvaneDoc::CancelLoad() {
    if (!IsLoading() || m_cancelled) return;
    std::shared_ptr<PendingAnswer> pending;
    {
        // Under the lock, so that the load thread either sees the flag before it asks or has
        // left its question here to be answered.
        std::lock_guard<std::mutex> lock(m_pendingMutex);
        m_cancelled = true;
        pending = m_pending;
    }
    if (pending) {
        pending->Give(IDocumentPrompter::ANSWER_ABORT);
        m_prompter.CancelQuestion();
    }
    m_prompter.HideProgress();
}

void CMorvaneDoc::SetSettings(const DocumentSettings& settings) {
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    g_settings = settings;
}

DocumentSettings CMorvaneDoc::Settings() {
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    return g_settings;
}

bool CMorvaneDoc::OnNewDocument() {
    static std::atomic<bool> first{true};
    return !first.exchange(false);
}

void CMorvaneDoc::UpdateAllViews(const PlotHint& hint) {
    emit Update(hint);
}

void CMorvaneDoc::DeleteContents() {
    // The selection goes with the entries it refers to.
    m_selection.Clear();
    m_database.Clear();
    PlotHint hint;
    hint.code = HINT_CONTENTS_CLEARED;
    UpdateAllViews(hint);
}

bool CMorvaneDoc::OnOpenDocument(const std::string& path) {
    if (IsLoading()) return false;
    if (!std::ifstream(path, std::ios::binary)) {
        m_prompter.ShowMessage("Cannot open " + path + ": " + std::strerror(errno) + ".", "Morvane",
                               IDocumentPrompter::ICON_ERROR);
        return false;
    }
    DeleteContents();
    TrimLog(kEarlierLogLimit);
    m_loaded = 0;
    ChangeSelectionMode(m_selectionMode);
    const bool moved = path != m_path;
    m_path = path;
    // Side files belong to a load that succeeded; this one has yet to.
    m_colourFile.clear();
    m_loadFailed = 0;
    m_cancelled = false;
    m_loadThread = std::thread(&CMorvaneDoc::LoadThread, this, path);
    m_title = std::filesystem::path(path).filename().string().substr(0, 260);
    ChangeSelectionMode(1);
    if (moved) emit PathChanged();
    emit LoadStarted();
    return true;
}

bool CMorvaneDoc::OpenSpecies(const CSpeciesDBEx& species, const std::string& path) {
    if (IsLoading()) return false;
    DeleteContents();
    m_path = path;
    m_title = std::filesystem::path(path).filename().string();
    m_colourFile.clear();
    m_textCopy.clear();
    m_loadedFormat.clear();
    m_loadFailed = 0;
    for (int i = 0; i < species.GetCount(); ++i) m_database.AddIndependentCopy(species.GetEntry(i));
    m_log << "New database of " << species.GetCount() << " species, not yet saved: " << path
          << "\n";
    FinishLoad();
    emit PathChanged();
    return true;
}

bool CMorvaneDoc::OnReload() {
    return OnOpenDocument(m_database.GetSource());
}

void CMorvaneDoc::PostProgress(const std::string& text) {
    if (m_cancelled) return;
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            // A wait window asked for before the load was given up must not come back after.
            if (m_cancelled) return;
            if (text.empty())
                m_prompter.HideProgress();
            else
                m_prompter.ShowProgress(text);
        },
        Qt::QueuedConnection);
}

int CMorvaneDoc::AskAndWait(std::function<int(IDocumentPrompter&)> ask, int cancelled) {
    auto pending = std::make_shared<PendingAnswer>();
    {
        std::lock_guard<std::mutex> lock(m_pendingMutex);
        if (m_cancelled) return cancelled;
        m_pending = pending;
    }
    // The document may go while the question is shown (its window closed meanwhile): the
    // answer goes to the shared record, never through the document.
    IDocumentPrompter& prompter = m_prompter;
    QMetaObject::invokeMethod(
        this,
        [pending, ask, &prompter] {
            if (pending->IsDone()) return;
            pending->Give(ask(prompter));
        },
        Qt::QueuedConnection);
    const int answer = pending->Wait();
    {
        std::lock_guard<std::mutex> lock(m_pendingMutex);
        m_pending.reset();
    }
    return m_cancelled ? cancelled : answer;
}

void CMorvaneDoc::LoadThread(std::string path) {
    PostProgress(kPleaseWait);
    LoadDatabase(path, false);
    // A load that failed leaves the side files of the file as the last good load wrote them.
    if (!m_cancelled && !m_loadFailed) {
        PostProgress(kPleaseWait);
        PrepareSideFiles();
        PostProgress(kPleaseWait);
        InitSpeciesColours();
    }
    PostProgress(std::string());
    emit LoadThreadEnded();
}

std::string CMorvaneDoc::GetFolder() const {
    if (m_path.empty()) return std::string();
    std::error_code ignored;
    return std::filesystem::absolute(m_path, ignored).parent_path().string();
}

void CMorvaneDoc::TrimLog(std::size_t limit) {
    std::string text = m_log.str();
    if (text.size() > limit) {
        const std::size_t end = text.find('\n', text.size() - limit);
        text = kLogCut + (end == std::string::npos ? std::string() : text.substr(end + 1));
    }
    // A stream of its own: the old one's storage, twice the text at worst, goes with it.
    std::ostringstream kept(text, std::ios::ate);
    m_log.swap(kept);
}

void CMorvaneDoc::FinishLoad() {
    if (m_loadThread.joinable()) m_loadThread.join();
    TrimLog(std::string::npos);
    m_loaded = 1;
    PlotHint hint;
    hint.code = HINT_LOAD_FINISHED;
    UpdateAllViews(hint);
    emit LoadFinished();
}

int CMorvaneDoc::LoadDatabase(const std::string& path, bool smart) {
    const DocumentSettings settings = Settings();
    m_log.clear();
    m_log << "Opening file : " << path << "...";
    // The file is read once; a retry in smart mode loads the same bytes again.
    DatabaseFileLoader file;
    if (smart && m_sourceBytes) {
        file.SetBytes(m_sourceBytes, path);
    } else if (const int code = file.ReadFile(path); code != 0) {
        const int reason = errno;
        m_log << "FAILED!\n" << kSeparator;
        // Gone or unreadable since it was opened: said, since its window goes.
        const std::string why =
            code == DB_STREAM_ERROR ? std::strerror(reason) : CGenericFactory::GetErrorText(code);
        Fail("Cannot open " + path + ": " + why + ".");
        return code;
    }
    m_sourceBytes = file.Bytes();
    m_log << "OK!\n" << kSeparator;
    // What the start-up scan loaded and skipped, and why: in Debug mode only.
    if (const std::string& plugins = PluginManager::Application().Report();
        settings.logMode == LOG_DEBUG && !plugins.empty())
        m_log << plugins << kSeparator;
    m_log << "Try loading as binary image...\n";

    DatabaseLoadOptions options;
    options.logMode = settings.logMode;
    options.smart = smart;
    options.log = &m_log;
    options.beforeText = [this] {
        m_log << "FAILED!\n" << kSeparator << "Try reading data as ASCII stream...\n";
    };
    const int err = file.Load(m_database, options);
    m_loadedAsText = file.LoadedAsText() ? 1 : 0;
    m_loadedFormat = file.FormatName();

    if (err == 0) {
        m_log << kSeparator << "Loading is complete\n"
              << "Species readed from data base: " << m_database.GetCount() << '\n';
    } else if (err == ERR_WARNING) {
        const std::string text =
            "At least one warning detected while loading species database.\nSpecie list could be "
            "incomplete. See log file for details.";
        m_log << text;
        ShowAndWait(text, IDocumentPrompter::ICON_WARNING);
    } else if (!file.SmartLoadingMayHelp()) {
        // Smart loading reads the same bytes the same way again: a whole-file format, an empty
        // file, or a smart load that failed itself would only ask the same question once more.
        std::string text = "Cannot load " + path + ":\n" + CGenericFactory::GetErrorText(err);
        if (!file.Detail().empty()) text += ":\n" + file.Detail();
        text += '\n';
        // Lines read before a smart load stopped stay, as Ignore keeps them.
        if (!smart || m_database.GetCount() == 0) {
            Fail(text);
            return err;
        }
        m_log << text;
        PostProgress(std::string());
        ShowAndWait(text + "Specie list could be incomplete.\n", IDocumentPrompter::ICON_WARNING);
    } else {
        // Where and why, as the user can find it in the file: its name, the line and its text.
        std::string text = "The following error has occured while processing data file " + path +
                           ":\n\t " + CGenericFactory::GetErrorText(err);
        if (!file.Detail().empty()) text += "\n\t" + file.Detail();
        text +=
            "\nSpecie list could be incomplete.\nDo you wish to try smart "
            "loading regime?\n";
        m_log << text;
        PostProgress(std::string());
        const int answer =
            AskAndWait([text](IDocumentPrompter& prompter) { return prompter.AskLoadError(text); },
                       IDocumentPrompter::ANSWER_ABORT);
        switch (answer) {
            case IDocumentPrompter::ANSWER_RETRY:
                PostProgress(kSmartLoading);
                return LoadDatabase(path, true);
            case IDocumentPrompter::ANSWER_IGNORE:
                PostProgress(kSmartLoading);
                break;
            default:
                m_database.Clear();
                m_loadFailed = 1;
                return err;
        }
    }

    m_textCopy = path;
    if (settings.autoShowDebugWindow) m_showLog = settings.showWindowMode == 0 || err != 0;
    return err;
}

void CMorvaneDoc::Fail(const std::string& text) {
    m_log << text;
    m_database.Clear();
    m_loadFailed = 1;
    PostProgress(std::string());
    ShowAndWait(text, IDocumentPrompter::ICON_ERROR);
}

void CMorvaneDoc::ShowAndWait(const std::string& text, IDocumentPrompter::Icon icon) {
    AskAndWait(
        [text, icon](IDocumentPrompter& prompter) {
            prompter.ShowMessage(text, kWarningCaption, icon);
            return 0;
        },
        0);
}

void CMorvaneDoc::PrepareSideFiles() {
    const DocumentSettings settings = Settings();
    std::error_code ignored;
    std::filesystem::create_directories(settings.colorsDir, ignored);
    m_colourFile = SideFileNames::ColourFile(settings.colorsDir, m_path);
    if (m_loadedAsText) {
        std::filesystem::create_directories(settings.dataDir, ignored);
        m_textCopy = SideFileNames::TextCopy(settings.dataDir, m_path);
        m_database.SaveToFile(m_textCopy, FORMAT_THERMO_TEXT, nullptr);
        // One copy per file ever loaded would fill the folder over the months.
        SideFileNames::PruneTextCopies(settings.dataDir, m_textCopy,
                                       static_cast<std::uintmax_t>(settings.textCopiesLimitMiB)
                                           << 20);
    }
}

void CMorvaneDoc::InitSpeciesColours() {
    // Colours kept under the name without the path's hash are taken over until the first close
    // writes them under the new one.
    std::string from = m_colourFile;
    std::error_code ignored;
    if (!std::filesystem::exists(from, ignored)) {
        const std::string former = SideFileNames::FormerColourFile(Settings().colorsDir, m_path);
        if (std::filesystem::exists(former, ignored)) from = former;
    }
    SpeciesColourFile::Contents stored = SpeciesColourFile::Read(from);
    // A file that does not read to its end cleanly may be damaged throughout: start afresh.
    if (!stored.clean) stored.colours.clear();
    std::size_t k = 0;
    for (int i = 0; i < m_database.GetCount(); ++i) {
        const std::string& name = m_database.GetEntry(i).species->GetName();
        auto it = stored.colours.find(name);
        if (it != stored.colours.end()) {
            m_database.SetColour(i, it->second);
        } else {
            m_database.SetColour(i, kPalette[k]);
            stored.colours.emplace(name, kPalette[k]);
        }
        k = (k + 1) % 18;
    }
}

void CMorvaneDoc::OnCloseDocument() {
    if (IsLoading() || m_colourFile.empty()) return;
    std::vector<std::pair<std::string, std::uint32_t>> records;
    records.reserve(static_cast<std::size_t>(m_database.GetCount()));
    for (int i = 0; i < m_database.GetCount(); ++i) {
        const SpeciesEntry& entry = m_database.GetEntry(i);
        records.emplace_back(entry.species->GetName(), entry.colour);
    }
    SpeciesColourFile::Write(m_colourFile, records);
}

bool CMorvaneDoc::OnSaveDatabase(const std::vector<int>& filteredOrdinals) {
    if (IsLoading()) return false;
    SaveRequest request;
    request.path = m_path;
    // The format the document was read in, so that a save as proposed keeps what it holds.
    request.fileType = m_loadedFormat == DatabaseFileLoader::kBinaryImage ? SaveRequest::TYPE_BINARY
                       : m_loadedFormat == DatabaseFileLoader::kCanteraYaml
                           ? SaveRequest::TYPE_YAML
                           : SaveRequest::TYPE_TEXT;
    if (!m_prompter.AskSaveTarget(request)) return false;
    return SaveDatabase(request, filteredOrdinals);
}

bool CMorvaneDoc::SaveDatabase(const SaveRequest& request,
                               const std::vector<int>& filteredOrdinals) {
    if (IsLoading()) return false;
    const int format = request.fileType == SaveRequest::TYPE_BINARY    ? FORMAT_BINARY_IMAGE
                       : request.fileType == SaveRequest::TYPE_CHEMKIN ? FORMAT_CHEMKIN_INPUT
                       : request.fileType == SaveRequest::TYPE_YAML    ? FORMAT_CANTERA_YAML
                                                                       : FORMAT_THERMO_TEXT;
    CSpeciesDBEx part;
    CSpeciesDBEx* toSave = &m_database;
    if (request.range == SaveRequest::RANGE_SELECTED) {
        for (const SpeciesEntry* entry : m_selection) part.AddCopy(*entry);
        if (part.GetCount() == 0) {
            m_prompter.ShowMessage("No selected species found!", "Save information",
                                   IDocumentPrompter::ICON_INFORMATION);
            return false;
        }
        toSave = &part;
    } else if (request.range == SaveRequest::RANGE_FILTERED) {
        for (int ordinal : filteredOrdinals)
            if (ordinal >= 0 && ordinal < m_database.GetCount())
                part.AddCopy(m_database.GetEntry(ordinal));
        toSave = &part;
    }
    SaveLoss::Save save;
    save.target = request.path;
    save.format = format;
    save.saved = toSave->GetCount();
    save.total = m_database.GetCount();
    save.source = m_database.GetSource();
    save.sourceFormat = m_loadedFormat;
    if (const std::string loss = SaveLoss::Describe(save);
        !loss.empty() && !m_prompter.Confirm(loss, "Save database"))
        return false;
    // A save that failed is said so, and the document keeps what it shows: reopening a file that
    // was not written would empty it.
    std::ostringstream log;
    const int code = toSave->SaveToFile(request.path, format, &log);
    const int reason = errno;
    if (code == DB_SPECIE_NOT_SAVED) {
        m_prompter.ShowMessage(log.str() + "The other species were saved in " + request.path + ".",
                               "Save database", IDocumentPrompter::ICON_WARNING);
        return false;
    }
    if (code != 0) {
        // The system's reason (a folder without write permission, a full disk) tells the user
        // what to change; the engine's code alone does not.
        m_prompter.ShowMessage(
            "Cannot save " + request.path + ": " + CSpeciesDBEx::SaveErrorText(code, reason) + ".",
            "Save database", IDocumentPrompter::ICON_ERROR);
        return false;
    }
    // A YAML file keeps less than the records hold (phase, codes): the document keeps showing
    // its own species, as after an export.
    if (format != FORMAT_CHEMKIN_INPUT && format != FORMAT_CANTERA_YAML) {
        DeleteContents();
        OnOpenDocument(request.path);
    }
    return true;
}

void CMorvaneDoc::AnnounceChangedDatabase() {
    PlotHint cleared;
    cleared.code = HINT_CONTENTS_CLEARED;
    UpdateAllViews(cleared);
    PlotHint finished;
    finished.code = HINT_LOAD_FINISHED;
    UpdateAllViews(finished);
}

bool CMorvaneDoc::DeleteSpecies(const std::vector<const SpeciesEntry*>& entries) {
    if (IsLoading()) return false;
    std::vector<int> ordinals;
    ordinals.reserve(entries.size());
    for (const SpeciesEntry* entry : entries) ordinals.push_back(entry->ordinal);
    // The selection refers to entries about to go.
    ReleaseSelection();
    m_database.DeleteMany(ordinals);
    AnnounceChangedDatabase();
    return true;
}

bool CMorvaneDoc::PasteSpecies(const CSpeciesDBEx& clipboard) {
    if (IsLoading() || &clipboard == &m_database) return false;
    ReleaseSelection();
    for (int i = 0; i < clipboard.GetCount(); ++i)
        m_database.AddIndependentCopy(clipboard.GetEntry(i));
    AnnounceChangedDatabase();
    return true;
}

bool CMorvaneDoc::SetSpeciesColour(const SpeciesEntry& entry, std::uint32_t colour) {
    if (IsLoading()) return false;
    m_database.SetColour(entry.ordinal, colour);
    PlotHint hint;
    hint.code = HINT_SPECIE_COLOR;
    hint.identifier = entry.identifier;
    hint.colour = colour;
    UpdateAllViews(hint);
    return true;
}

void CMorvaneDoc::ReleaseSelection() {
    m_selection.Clear();
}

void CMorvaneDoc::SelectSpecies(const SpeciesEntry& entry) {
    m_selection.Add({&entry});
}

void CMorvaneDoc::DeselectSpecies(const SpeciesEntry& entry) {
    m_selection.Remove({&entry});
}

void CMorvaneDoc::ChangeSelection(const std::vector<const SpeciesEntry*>& deselected,
                                  const std::vector<const SpeciesEntry*>& selected) {
    m_selection.Remove(deselected);
    m_selection.Add(selected);
}

void CMorvaneDoc::SelectOnly(const SpeciesEntry& entry) {
    m_selection.Replace({&entry});
}

void CMorvaneDoc::SetCurrentTemperature(double t, const CSpecie* identifier, bool notify) {
    m_temperature = t == 0.0 ? 298.15 : t;
    if (!notify) return;
    PlotHint hint;
    if (m_selectionMode == 1) {
        if (!identifier && m_selection.Front()) identifier = m_selection.Front()->identifier;
        hint.code = HINT_TEMPERATURE;
        hint.identifier = identifier;
        hint.entry = m_selection.Find(identifier);
        hint.temperature = m_temperature;
    } else {
        hint.code = HINT_FLASH;
        hint.identifier = identifier;
    }
    UpdateAllViews(hint);
}

void CMorvaneDoc::ChangeSelectionMode(int mode) {
    m_selectionMode = mode;
    PlotHint hint;
    hint.code = HINT_SELECTION_MODE;
    hint.selectionMode = mode;
    UpdateAllViews(hint);
}
