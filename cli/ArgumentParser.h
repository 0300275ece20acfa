#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

/// @brief Splits a subcommand's arguments into options and positional arguments.
///
/// Options are "--name", "--name VALUE" or "--name=VALUE"; "--" ends the options.
class ArgumentParser {
public:
    /// @param flags options without a value; @param valued options that take one (repeatable).
    ArgumentParser(std::set<std::string> flags, std::set<std::string> valued);

    /// @brief False with a message in Error() on an unknown option or a missing value.
    bool Parse(int argc, char** argv, int first);

    bool Has(const std::string& name) const;
    /// @brief The last value given for @p name, or @p fallback.
    std::string Value(const std::string& name, const std::string& fallback = "") const;
    std::vector<std::string> Values(const std::string& name) const;
    const std::vector<std::string>& Positional() const { return m_positional; }
    const std::string& Error() const { return m_error; }

private:
    std::set<std::string> m_flags;
    std::set<std::string> m_valued;
    std::multimap<std::string, std::string> m_given;
    std::vector<std::string> m_positional;
    std::string m_error;
};
