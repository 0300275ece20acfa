#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

class CSpeciesDBEx;

/// @brief How a load treats the engine's process-wide state and where it reports.
struct DatabaseLoadOptions {
    /// @brief LogMode for this load (0 Disable, 1 Normal, 2 Debug).
    int logMode = 0;
    /// @brief Step over text lines that no class recognises.
    bool smart = false;
    std::ostream* log = nullptr;
    /// @brief Called when no whole-file format took the file, before the text load starts.
    std::function<void()> beforeText;
};

/// @brief The one way a database file is read, for the viewer and the command-line tool alike.
///
/// The file is read into memory once. Formats read from the whole file at once (the binary image
/// first) are tried when their test of the bytes says the file is theirs, and a file one of them
/// claims keeps that format's verdict; otherwise the bytes go to the block-by-block text load. The
/// whole load holds the engine's lock, so that the log mode and smart loading set for it hold to
/// its end. The bytes stay with the loader after the load, shared with whoever wants to show them.
class DatabaseFileLoader {
public:
    /// @brief A format read from the whole file at once, recognised by content.
    struct WholeFileFormat {
        /// @brief How the format is named to the user ("binary image").
        std::string name;
        /// @brief True when the bytes are worth reading in this format.
        std::function<bool(const std::string& bytes)> recognises;
        /// @brief Fills the database from the bytes; 0 or an error code, and in @p detail, when
        /// the format can tell, where and why the bytes were refused.
        std::function<int(const std::shared_ptr<const std::string>& bytes,
                          const std::string& source, CSpeciesDBEx& database, std::ostream* log,
                          std::string* detail)>
            load;
    };

    /// @brief The names (FormatName) of the built-in formats.
    static constexpr char kBinaryImage[] = "binary image";
    static constexpr char kCanteraYaml[] = "Cantera YAML";
    static constexpr char kText[] = "text";

    /// @brief Adds a whole-file format, tried after those added before it.
    static void AddWholeFileFormat(WholeFileFormat format);

    /// @brief Reads @p path into memory as every load does (MemoryInputStream::ReadFileForLoad):
    /// 0, DB_INVALID_ARGUMENT for an empty path, DB_STREAM_ERROR with errno set by the system,
    /// or DB_MEMORY_FAULT when the file does not fit in memory.
    int ReadFile(const std::string& path);
    /// @brief Takes @p bytes as the contents of a file named @p source.
    void SetBytes(std::string bytes, const std::string& source);
    void SetBytes(std::shared_ptr<const std::string> bytes, const std::string& source);

    /// @brief Loads the bytes read into @p database; may be called again on the same bytes.
    /// @return 0, ERR_WARNING when only warnings were seen, DB_EMPTY_FILE for a file of no bytes
    /// or only blanks and line ends, DB_NO_SPECIES for a text file from which nothing loads (a
    /// THERMO header and END with nothing between are an empty database), else the error code;
    /// the species read before an error stay in @p database.
    int Load(CSpeciesDBEx& database, const DatabaseLoadOptions& options);

    /// @brief The name of the whole-file format that took the file, or "text".
    const std::string& FormatName() const { return m_format; }
    bool LoadedAsText() const { return m_asText; }
    /// @brief True when the last load failed in the text load without skipping unrecognised
    /// lines: only then may a smart load read further. A whole-file format reads the bytes alike
    /// either way.
    bool SmartLoadingMayHelp() const { return m_smartMayHelp; }
    /// @brief Where and why the whole-file format refused the bytes, when it told, or where a
    /// text load stopped and why ("line 12: REASON: "TEXT""); else empty.
    const std::string& Detail() const { return m_detail; }
    /// @brief The bytes read; null before a read and after a failed one.
    std::shared_ptr<const std::string> Bytes() const { return m_bytes; }
    const std::string& Source() const { return m_source; }

private:
    std::shared_ptr<const std::string> m_bytes;
    std::string m_source;
    std::string m_format;
    std::string m_detail;
    bool m_asText = false;
    bool m_smartMayHelp = false;
};
