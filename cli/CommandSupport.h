#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cli/ArgumentParser.h"
#include "cli/DatabaseLoader.h"

/// @brief What every loading subcommand does first: parse its options (the loading ones
/// included), answer --help, check the number of files, configure the loader.
class CommandSupport {
public:
    CommandSupport(const char* usage, std::set<std::string> flags, std::set<std::string> valued);

    /// @brief -1 to go on; otherwise the exit status to return at once.
    /// @param expected the message when the number of positional arguments is not @p files
    /// (default: "expected one FILE" or "expected IN and OUT").
    int Start(int argc, char** argv, std::size_t files, const char* expected = nullptr);
    /// @brief The same for a command that takes @p fewest files or more.
    int StartMany(int argc, char** argv, std::size_t fewest, const char* expected);

    /// @brief The value of a numeric option, @p fallback when it is absent.
    /// @return false when the option's value is not a whole decimal number.
    bool Number(const std::string& option, double fallback, double& value) const;

    ArgumentParser& Args() { return m_args; }
    DatabaseLoader& Loader() { return m_loader; }

    /// @brief A new, empty database that lives until the process ends and is never freed: the
    /// system takes a process's memory back at exit at once, while freeing a large database
    /// species by species takes a fifth of a whole run.
    static CSpeciesDBEx& ProcessDatabase();

    /// @brief Writes @p database to @p out in @p format; false, after the species the format
    /// cannot hold (each named) and the system's reason are said on stderr, when that failed.
    static bool SaveDatabase(CSpeciesDBEx& database, const std::string& out, int format);

    /// @brief Prints one row of a table: tab-separated for @p tsv, else each field but the last
    /// padded to its width in @p widths.
    static void PrintRow(const std::vector<std::string>& fields, const std::size_t* widths,
                         bool tsv);

    /// @brief Prints a usage error and returns the usage status.
    int UsageError(const std::string& message) const;

private:
    static ArgumentParser MakeParser(std::set<std::string> flags, std::set<std::string> valued);
    const char* m_usage;
    ArgumentParser m_args;
    DatabaseLoader m_loader;
};
