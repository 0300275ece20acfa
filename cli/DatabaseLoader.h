#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "cli/ArgumentParser.h"
#include "engine/SpeciesDBEx.h"

/// @brief Loads a database file for a subcommand through the viewer's own load routine, with the
/// loading options every loading subcommand shares, and reports failures on stderr.
class DatabaseLoader {
public:
    /// @brief The options this loader reads: --smart, --log-mode, --log.
    static void AddOptions(std::set<std::string>& flags, std::set<std::string>& valued);
    static const char* OptionsHelp();

    /// @brief Checks the loading options; false with a message on stderr.
    bool Configure(const ArgumentParser& args);
    /// @brief Loads @p path into @p database; on failure prints the message on stderr.
    /// @return 0 when loaded (also when only warnings were seen), else the error code; the
    /// species read before an error stay in @p database.
    int Load(const std::string& path, CSpeciesDBEx& database);

    /// @brief "text", or the name of the whole-file format that took the file.
    const std::string& FormatName() const { return m_format; }
    int LoadCode() const { return m_code; }

private:
    bool m_smart = false;
    int m_logMode = 0;
    std::unique_ptr<std::ofstream> m_log;
    std::string m_format;
    int m_code = 0;
};
