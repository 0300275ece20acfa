#include "engine/SpeciesDBEx.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <new>
#include <sstream>
#include <stdexcept>

#include "engine/DatabaseCodes.h"
#include "engine/DatabaseWriter.h"
#include "engine/EngineCodes.h"
#include "engine/LineCounter.h"
#include "engine/MemoryInputStream.h"
#include "engine/ReplacingFile.h"
#include "engine/SpecieFactory.h"
#include "engine/TextLoadSummary.h"
#include "engine/yaml/CanteraYamlReader.h"
#include "engine/yaml/CanteraYamlWriter.h"
#include "species/BinaryIO.h"
#include "species/GenericFactory.h"
#include "species/MemoryFault.h"
#include "species/UpperCaseLess.h"

namespace {

void RegisterDatabaseCodes() {
    static std::once_flag once;
    std::call_once(once, [] {
        const std::pair<int, const char*> codes[] = {
            {800, "CSpeciesDBEx: Invalid argument specified"},
            {801, "CSpeciesDBEx: Stream I/O error occured"},
            {DB_MEMORY_FAULT, kMemoryFaultText},
            {804, "CSpeciesDBEx: No transport data was found for some specie(s)"},
            {805, "CSpeciesDBEx: Invalid stream has been provided"},
            {806, "CSpeciesDBEx: Specie database was not found in the specified stream"},
            {807, "CSpeciesDBEx: Load of a specie failed"},
            {808, "CSpeciesDBEx: Save of a specie failed"},
            {809, "CSpeciesDBEx: Database size mismatch"},
            {810, "CSpeciesDBEx: Not all species declared in specie set were found in database"},
            {DB_EMPTY_FILE, "The file is empty."},
            {DB_NO_SPECIES, "no species found"},
        };
        for (const auto& [code, text] : codes) CGenericFactory::RegisterError(code, text);
    });
    RegisterEngineCodes();
}

// Ends a load that ran out of memory: what was read stays, as after any other failure, unless
// even its index does not fit; reports 802 (its code line unless the engine already wrote it)
// and how far the load came.
int EndWithMemoryFault(CSpeciesDBEx& database, std::ostream* log, bool codeReported) {
    try {
        database.Reindex();
    } catch (const std::bad_alloc&) {
        database.Clear();
    }
    try {
        if (log && !codeReported) CGenericFactory::ReportError(DB_MEMORY_FAULT, log);
        if (log)
            *log << "Not enough memory: the load stopped after " << database.GetCount()
                 << " species.\n";
    } catch (...) {
    }
    return DB_MEMORY_FAULT;
}

}  // namespace

CSpeciesDBEx::CSpeciesDBEx() {
    RegisterDatabaseCodes();
}

CSpeciesDBEx::~CSpeciesDBEx() {
    Clear();
}

SpeciesEntry& CSpeciesDBEx::Append(SpeciesEntry entry) {
    void* place;
    if (!m_freePlaces.empty()) {
        place = m_freePlaces.back();
        m_freePlaces.pop_back();
    } else {
        place = m_arena.allocate(sizeof(SpeciesEntry), alignof(SpeciesEntry));
    }
    // Room first, so that no entry is made that the list could not take.
    if (m_entries.size() == m_entries.capacity())
        m_entries.reserve(std::max<std::size_t>(64, 2 * m_entries.capacity()));
    auto* made = new (place) SpeciesEntry(std::move(entry));
    m_entries.push_back(made);
    return *made;
}

void CSpeciesDBEx::Destroy(SpeciesEntry* entry) {
    entry->~SpeciesEntry();
    m_freePlaces.push_back(entry);
}

const std::string* CSpeciesDBEx::SharedSource(const std::string& source) {
    // A database holds the species of one file or of a few: the newest name is nearly always it.
    for (auto it = m_sources.rbegin(); it != m_sources.rend(); ++it)
        if (*it == source) return &*it;
    return &m_sources.emplace_back(source);
}

void CSpeciesDBEx::InsertLoaded(CSpecie* specie, const std::string& source, int line,
                                std::string note) {
    SpeciesEntry entry;
    entry.species.reset(specie);
    entry.line = line;
    entry.source = SharedSource(source);
    entry.fromDatabaseFile = true;
    entry.identifier = specie;
    if (!note.empty()) entry.note = std::make_unique<std::string>(std::move(note));
    Append(std::move(entry));
}

void CSpeciesDBEx::ReportProgress(std::istream& in) const {
    constexpr std::size_t kEvery = 4096;
    if (m_progress && m_entries.size() % kEvery == 0 && in.good()) m_progress(in.tellg());
}

int CSpeciesDBEx::Add(const CSpecie& species, const std::string& source) {
    if (m_count == 0) m_source = source;
    SpeciesEntry entry;
    entry.species.reset(species.Clone());
    entry.source = SharedSource(source);
    entry.fromDatabaseFile = m_source == source;
    Append(std::move(entry));
    Reindex();
    return 0;
}

SpeciesEntry CSpeciesDBEx::CopyOf(const SpeciesEntry& other) {
    SpeciesEntry entry;
    entry.species.reset(other.species->Clone());
    entry.source = other.source ? SharedSource(*other.source) : nullptr;
    entry.fromDatabaseFile = other.fromDatabaseFile;
    entry.identifier = other.identifier;
    entry.colour = other.colour;
    entry.line = other.line;
    if (other.note) entry.note = std::make_unique<std::string>(*other.note);
    return entry;
}

int CSpeciesDBEx::InsertCopy(const SpeciesEntry& other, bool ownIdentity) {
    if (m_count == 0) m_source = other.Source();
    SpeciesEntry entry = CopyOf(other);
    entry.fromDatabaseFile = m_source == other.Source();
    if (ownIdentity) entry.identifier = entry.species.get();
    const std::string name = entry.species->GetName();
    Append(std::move(entry));
    Reindex();
    return FindOrdinal(name, nullptr);
}

int CSpeciesDBEx::AddCopy(const SpeciesEntry& other) {
    return InsertCopy(other, false);
}

int CSpeciesDBEx::AddIndependentCopy(const SpeciesEntry& other) {
    return InsertCopy(other, true);
}

CSpeciesDBEx& CSpeciesDBEx::Assign(const CSpeciesDBEx& other) {
    if (&other == this) return *this;
    Clear();
    m_entries.reserve(other.m_entries.size());
    for (const SpeciesEntry* theirs : other.m_entries) Append(CopyOf(*theirs));
    Reindex();
    return *this;
}

int CSpeciesDBEx::Delete(int ordinal) {
    return DeleteMany({ordinal});
}

int CSpeciesDBEx::DeleteMany(const std::vector<int>& ordinals) {
    int deleted = 0;
    for (int ordinal : ordinals) {
        if (ordinal < 0 || ordinal >= m_count || !m_entries[ordinal]) continue;
        Destroy(m_entries[ordinal]);
        m_entries[ordinal] = nullptr;
        ++deleted;
    }
    if (deleted > 0) {
        m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), nullptr), m_entries.end());
        m_count -= deleted;
    }
    Reindex();
    return m_count;
}

int CSpeciesDBEx::GetCount() const {
    return m_count;
}

int CSpeciesDBEx::GetOrdinal(const CSpecie* identifier) const {
    for (int i = 0; i < m_count; ++i)
        if (m_entries[i]->identifier == identifier) return i;
    return -1;
}

std::pair<SpeciesEntry* const*, SpeciesEntry* const*> CSpeciesDBEx::EqualRange(
    std::string_view name) const {
    struct ByName {
        bool operator()(const SpeciesEntry* entry, std::string_view name) const {
            return UpperCaseLess()(entry->species->GetName(), name);
        }
        bool operator()(std::string_view name, const SpeciesEntry* entry) const {
            return UpperCaseLess()(name, entry->species->GetName());
        }
    };
    SpeciesEntry* const* begin = m_entries.data();
    return std::equal_range(begin, begin + m_count, name, ByName());
}

int CSpeciesDBEx::FindOrdinal(const std::string& name, int* last) const {
    const auto [first, end] = EqualRange(name);
    if (first == end) return -1;
    if (last) *last = static_cast<int>(end - m_entries.data()) - 1;
    return static_cast<int>(first - m_entries.data());
}

CSpecie* CSpeciesDBEx::FindSpecie(const std::string& name) const {
    const auto [first, end] = EqualRange(name);
    return first == end ? nullptr : (*first)->species.get();
}

void CSpeciesDBEx::Clear() {
    for (SpeciesEntry* entry : m_entries) entry->~SpeciesEntry();
    m_entries.clear();
    m_freePlaces.clear();
    // The next load writes over the same pages; what it does not need goes back at its end.
    m_arena.Rewind();
    m_sources.clear();
    m_count = 0;
}

void CSpeciesDBEx::Reindex() {
    // The entries up to m_count are in order; those appended since are sorted on their own and
    // merged in, each keeping its place behind the entries of its name that came before. Files
    // in name order cost one pass.
    const auto byName = [](const SpeciesEntry* a, const SpeciesEntry* b) {
        return UpperCaseLess()(a->species->GetName(), b->species->GetName());
    };
    const auto sorted = m_entries.begin() + std::min<std::size_t>(m_count, m_entries.size());
    if (!std::is_sorted(sorted, m_entries.end(), byName))
        std::stable_sort(sorted, m_entries.end(), byName);
    if (sorted != m_entries.begin() && sorted != m_entries.end() && byName(*sorted, *(sorted - 1)))
        std::inplace_merge(m_entries.begin(), sorted, m_entries.end(), byName);
    m_count = static_cast<int>(m_entries.size());
    for (int i = 0; i < m_count; ++i) m_entries[i]->ordinal = i;
    // Every load ends here: the arena's blocks past what the database now holds go back.
    m_arena.Trim();
}

void CSpeciesDBEx::SetColour(int ordinal, std::uint32_t colour) {
    if (ordinal >= 0 && ordinal < m_count) m_entries[ordinal]->colour = colour;
}

const SpeciesEntry& CSpeciesDBEx::GetEntry(int ordinal) const {
    if (ordinal < 0 || ordinal >= m_count) throw std::out_of_range("CSpeciesDBEx::GetEntry");
    return *m_entries[ordinal];
}

int CSpeciesDBEx::LoadFromText(const std::string& fileName, std::ostream* log) {
    std::string data;
    if (int code = MemoryInputStream::ReadFileForLoad(fileName, data, log)) return code;
    MemoryInputStream in(std::move(data));
    return LoadFromTextStream(in, fileName, log);
}

int CSpeciesDBEx::LoadFromTextStream(std::istream& in, const std::string& source,
                                     std::ostream* log) {
    std::lock_guard<std::recursive_mutex> lock(CGenericFactory::EngineLock());
    m_report.Clear();
    // What a smart load says of the lines it stepped over comes before the lines themselves: the
    // engine's log waits until the load has ended.
    const bool smart = CGenericFactory::SkipUnrecognisedLines;
    std::ostringstream held;
    std::ostream* engineLog = smart && log ? &held : log;
    int code;
    {
        TextLoadReport::Scope scope(&m_report);
        code = LoadTextSpecies(in, source, engineLog);
    }
    try {
        LineCounter lines(in);
        TextLoadSummary::Finish(m_report, lines, *this, code);
        if (log && smart) {
            TextLoadSummary::WriteSmartSummary(m_report, *log);
            *log << held.str();
        }
        if (log) TextLoadSummary::WriteNotes(m_report, *log);
    } catch (const std::bad_alloc&) {
        // The notes are a help, not the load: without memory for them the load stands as it is.
    }
    return code;
}

int CSpeciesDBEx::LoadTextSpecies(std::istream& in, const std::string& source, std::ostream* log) {
    try {
        Clear();
        RecordArena::Scope records(m_arena);
        m_source = source;
        bool warned = false;
        std::streampos lastWarning = -2;
        int error = 0;
        LineCounter lines(in);
        for (;;) {
            if (CSpecie* specie = CreateSpecie(in, &error, log)) {
                const int line = m_report.objectStart >= 0 ? lines.LineOf(m_report.objectStart) : 0;
                InsertLoaded(specie, source, line);
                ReportProgress(in);
                continue;
            }
            if (error == 0) continue;
            if (error == ERR_WARNING) {
                // A class that warns without moving on would warn forever.
                const std::streampos here = in.good() ? in.tellg() : std::streampos(-1);
                if (here == lastWarning) {
                    Reindex();
                    return CGenericFactory::ReportError(ERR_NO_COMPATIBLE_DATA, log);
                }
                lastWarning = here;
                warned = true;
                error = 0;
                continue;
            }
            if (error == DB_MEMORY_FAULT) return EndWithMemoryFault(*this, log, true);
            Reindex();
            if (error == ERR_END_OF_DATA) return warned ? ERR_WARNING : 0;
            return error;
        }
    } catch (const std::bad_alloc&) {
        return EndWithMemoryFault(*this, log, false);
    }
}

int CSpeciesDBEx::LoadFromImage(const std::string& fileName, std::ostream* log) {
    std::string data;
    if (int code = MemoryInputStream::ReadFileForLoad(fileName, data, log)) return code;
    MemoryInputStream in(std::move(data));
    return LoadFromImageStream(in, fileName, log);
}

int CSpeciesDBEx::LoadFromImageStream(std::istream& in, const std::string& source,
                                      std::ostream* log) {
    std::lock_guard<std::recursive_mutex> lock(CGenericFactory::EngineLock());
    m_report.Clear();
    try {
        Clear();
        RecordArena::Scope records(m_arena);
        std::uint8_t marker = 0;
        if (!BinaryIO::ReadByte(in, marker) || marker != kImageMarker)
            return CGenericFactory::ReportError(DB_INVALID_STREAM, log);
        std::int32_t count = 0;
        if (!BinaryIO::ReadInt32(in, count) || count <= 0)
            return CGenericFactory::ReportError(DB_SIZE_MISMATCH, log);
        m_source = source;
        std::int32_t read = 0;
        for (; read < count; ++read) {
            CSpecie* specie = LoadSpecie(in, log);
            if (!specie) break;
            InsertLoaded(specie, source);
            ReportProgress(in);
        }
        if (MemoryFailedInRequest()) return EndWithMemoryFault(*this, log, true);
        // One record short still counts as complete.
        if (count - read > 1) return CGenericFactory::ReportError(DB_SIZE_MISMATCH, log);
        Reindex();
        return 0;
    } catch (const std::bad_alloc&) {
        return EndWithMemoryFault(*this, log, false);
    }
}

int CSpeciesDBEx::LoadFromYamlText(std::string_view data, const std::string& source,
                                   std::ostream* log, std::string* detail) {
    std::lock_guard<std::recursive_mutex> lock(CGenericFactory::EngineLock());
    // Emptied first: the records read go to the arena, which the emptying gives back.
    Clear();
    m_report.Clear();
    RecordArena::Scope records(m_arena);
    std::vector<CanteraYamlReader::Item> species;
    const int code = CanteraYamlReader::Read(data, species, log, detail);
    m_source = source;
    try {
        for (auto& item : species)
            InsertLoaded(item.species.release(), source, 0, std::move(item.note));
        Reindex();
    } catch (const std::bad_alloc&) {
        // The records not taken yet live in the arena, which the fault's end may give back.
        species.clear();
        return EndWithMemoryFault(*this, log, false);
    }
    // The whole text has been read by now: the one report there is to give.
    if (m_progress) m_progress(static_cast<std::streamoff>(data.size()));
    return code;
}

// 808 when species that the text layout or Cantera's thermo models cannot hold were left out: the
// others are written, and @p log names each and gives their count. The count decides, not the log,
// which may be absent.
int CSpeciesDBEx::SaveToStream(std::ostream& out, int format, std::ostream* log) const {
    std::vector<const CSpecie*> species;
    species.reserve(m_count);
    for (int i = 0; i < m_count; ++i) species.push_back(m_entries[i]->species.get());
    bool started = false;
    int refused = 0;
    switch (format) {
        case FORMAT_BINARY_IMAGE:
            started = DatabaseWriter::WriteImage(out, species);
            break;
        case FORMAT_THERMO_TEXT:
            started = DatabaseWriter::WriteThermo(out, species, log, &refused);
            break;
        case FORMAT_CHEMKIN_INPUT:
            started = DatabaseWriter::WriteChemkinInput(out, species);
            break;
        case FORMAT_CANTERA_YAML: {
            std::vector<CanteraYamlWriter::Item> items;
            items.reserve(m_count);
            for (int i = 0; i < m_count; ++i)
                items.push_back({m_entries[i]->species.get(), &m_entries[i]->Note()});
            started = CanteraYamlWriter::Write(out, items, log, &refused);
            break;
        }
        default:
            return CGenericFactory::ReportError(DB_INVALID_ARGUMENT, log);
    }
    // A write that failed after the header (a full disk) is reported too, not taken for success.
    if (!started || !out.flush()) return CGenericFactory::ReportError(DB_STREAM_ERROR, log);
    if (refused > 0) {
        if (log)
            *log << refused << (refused == 1 ? " specie was" : " species were")
                 << (format == FORMAT_CANTERA_YAML
                         ? " not written to Cantera YAML (each named above).\n"
                         : " not written: the text layout cannot hold them.\n");
        return CGenericFactory::ReportError(DB_SPECIE_NOT_SAVED, log);
    }
    return 0;
}

std::string CSpeciesDBEx::SaveErrorText(int code, int reason) {
    return code == DB_STREAM_ERROR && reason != 0 ? std::string(std::strerror(reason))
                                                  : CGenericFactory::GetErrorText(code);
}

// Through a temporary file that replaces the previous one only when the writing succeeded (808
// still replaces it).
int CSpeciesDBEx::SaveToFile(const std::string& fileName, int format, std::ostream* log) {
    if (fileName.empty() || format < FORMAT_BINARY_IMAGE || format > FORMAT_CANTERA_YAML)
        return CGenericFactory::ReportError(DB_INVALID_ARGUMENT, log);
    ReplacingFile file(fileName);
    // Callers tell the user why from errno, as after a failed read; the report must not lose it.
    const auto failed = [log](int reason) {
        const int code = CGenericFactory::ReportError(DB_STREAM_ERROR, log);
        errno = reason;
        return code;
    };
    if (!file.IsOpen()) return failed(file.Error());
    int code;
    try {
        code = SaveToStream(file.Stream(), format, log);
    } catch (const std::bad_alloc&) {
        return CGenericFactory::ReportError(DB_MEMORY_FAULT, log);
    }
    // Species left out of a text file do not stop the others from being saved.
    if (code != 0 && code != DB_SPECIE_NOT_SAVED) return code;
    if (!file.Commit()) return failed(file.Error());
    return code;
}
