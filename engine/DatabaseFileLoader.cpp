/*
 * Loads a database from bytes held in memory, which ReadFile or SetBytes must supply before Load.
 * Load turns a blank file away, then offers the bytes to a table of whole-file formats in order,
 * and hands them to the text load if none recognises them. The table is shared by all loaders
 * under its own mutex, while the engine's process-wide flags are set under the engine lock. What
 * Load found out stays in the members for the getters.
 */
#include "engine/DatabaseFileLoader.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

#include "engine/DatabaseCodes.h"
#include "engine/EngineCodes.h"
#include "engine/MemoryInputStream.h"
#include "engine/SpeciesDBEx.h"
#include "engine/TextLoadSummary.h"
#include "engine/yaml/CanteraYamlReader.h"
#include "species/GenericFactory.h"

namespace {

// An empty file counts as blank too, since all_of holds for an empty range.
bool IsBlank(const std::string& bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

bool IsImage(const std::string& bytes) {
    // The cast matters where char is signed: there the byte 0xB1 reads as -79 and would never
    // equal the marker, 177.
    return !bytes.empty() && static_cast<std::uint8_t>(bytes[0]) == kImageMarker;
}

int LoadImage(const std::shared_ptr<const std::string>& bytes, const std::string& source,
              CSpeciesDBEx& database, std::ostream* log, std::string*) {
    MemoryInputStream in(bytes);
    return database.LoadFromImageStream(in, source, log);
}

bool IsCanteraYaml(const std::string& bytes) {
    return CanteraYamlReader::Recognises(bytes);
}

int LoadCanteraYaml(const std::shared_ptr<const std::string>& bytes, const std::string& source,
                    CSpeciesDBEx& database, std::ostream* log, std::string* detail) {
    return database.LoadFromYamlText(*bytes, source, log, detail);
}

struct FormatTable {
    std::mutex mutex;
    std::vector<DatabaseFileLoader::WholeFileFormat> formats{
        {DatabaseFileLoader::kBinaryImage, IsImage, LoadImage},
        {DatabaseFileLoader::kCanteraYaml, IsCanteraYaml, LoadCanteraYaml}};
};

// Built on first use, so a format can be added even during static initialisation; the built-in
// ones still come first.
FormatTable& Formats() {
    static FormatTable table;
    return table;
}

}  // namespace

void DatabaseFileLoader::AddWholeFileFormat(WholeFileFormat format) {
    FormatTable& table = Formats();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.formats.push_back(std::move(format));
}

int DatabaseFileLoader::ReadFile(const std::string& path) {
    // Dropped first, so that after a failed read Bytes() is null and Load reports DB_STREAM_ERROR
    // rather than loading the former file.
    m_bytes.reset();
    m_source = path;
    std::string data;
    if (const int code = MemoryInputStream::ReadFileForLoad(path, data, nullptr)) return code;
    try {
        m_bytes = std::make_shared<const std::string>(std::move(data));
    } catch (const std::bad_alloc&) {
        return DB_MEMORY_FAULT;
    }
    return 0;
}

void DatabaseFileLoader::SetBytes(std::string bytes, const std::string& source) {
    SetBytes(std::make_shared<const std::string>(std::move(bytes)), source);
}

void DatabaseFileLoader::SetBytes(std::shared_ptr<const std::string> bytes,
                                  const std::string& source) {
    m_bytes = std::move(bytes);
    m_source = source;
}

int DatabaseFileLoader::Load(CSpeciesDBEx& database, const DatabaseLoadOptions& options) {
    if (!m_bytes) return CGenericFactory::ReportError(DB_STREAM_ERROR, options.log);
    std::vector<WholeFileFormat> formats;
    {
        FormatTable& table = Formats();
        std::lock_guard<std::mutex> lock(table.mutex);
        // The copy lets the formats run with the table unlocked, so one of them may add a format
        // without deadlock; the addition counts from the next load.
        formats = table.formats;
    }

    std::lock_guard<std::recursive_mutex> lock(CGenericFactory::EngineLock());
    CGenericFactory::LogMode = options.logMode;
    m_asText = false;
    m_smartMayHelp = false;
    m_detail.clear();
    // Nothing to read is said as such, not as a database of no species.
    if (IsBlank(*m_bytes)) {
        m_format = DatabaseFileLoader::kText;
        m_asText = true;
        // Without this, species from an earlier load would remain beside the empty-file error.
        database.Clear();
        return CGenericFactory::ReportError(DB_EMPTY_FILE, options.log);
    }
    for (const WholeFileFormat& format : formats) {
        if (!format.recognises(*m_bytes)) continue;
        // A file a format claims by its content is that format, damaged or not: its own error
        // tells more than the text loader's verdict on its bytes.
        m_format = format.name;
        return format.load(m_bytes, m_source, database, options.log, &m_detail);
    }
    // Called with the engine lock held; the mutex is recursive, so the callback may take it again
    // on this thread.
    if (options.beforeText) options.beforeText();

    m_asText = true;
    m_format = DatabaseFileLoader::kText;
    MemoryInputStream in(m_bytes);
    CGenericFactory::SkipUnrecognisedLines = options.smart;
    int code = database.LoadFromTextStream(in, m_source, options.log);
    CGenericFactory::SkipUnrecognisedLines = false;
    const TextLoadReport& report = database.GetTextLoadReport();
    m_detail = TextLoadSummary::StopDetail(report);
    // A file of something from which nothing loads is no database; a THERMO header with nothing
    // after it is an empty one.
    if ((code == 0 || code == ERR_WARNING) && database.GetCount() == 0 && !report.thermoHeader)
        code = CGenericFactory::ReportError(DB_NO_SPECIES, options.log);
    // DB_NO_SPECIES has replaced a 0 or ERR_WARNING above, so no error stopped that text load and
    // skipping lines is not offered.
    m_smartMayHelp = !options.smart && code != 0 && code != ERR_WARNING && code != DB_NO_SPECIES;
    return code;
}
