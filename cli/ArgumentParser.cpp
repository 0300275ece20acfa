/*
 * Sorts command-line words into options and positional arguments in one pass against two sets of
 * known names, and answers later lookups from what that pass stored, so Parse has to come before
 * them.
 */
#include "cli/ArgumentParser.h"

ArgumentParser::ArgumentParser(std::set<std::string> flags, std::set<std::string> valued)
    : m_flags(std::move(flags)), m_valued(std::move(valued)) {
    m_flags.insert("--help");
}

bool ArgumentParser::Parse(int argc, char** argv, int first) {
    bool optionsEnded = false;
    for (int i = first; i < argc; ++i) {
        std::string arg = argv[i];
        // A lone "-" or a "-5" is positional, since only a leading "--" marks an option.
        if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            m_positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string value;
        const std::size_t equals = arg.find('=');
        const bool inlineValue = equals != std::string::npos;
        if (inlineValue) {
            value = arg.substr(equals + 1);
            arg.resize(equals);
        }
        // A flag written with a value, such as "--tsv=1", fits neither branch and is reported as
        // unknown.
        if (m_flags.count(arg) && !inlineValue) {
            m_given.emplace(arg, "");
        } else if (m_valued.count(arg)) {
            if (!inlineValue) {
                if (i + 1 >= argc) {
                    m_error = "option " + arg + " needs a value";
                    return false;
                }
                // The next word is taken whatever it looks like, even when it begins with "--".
                value = argv[++i];
            }
            m_given.emplace(arg, value);
        } else {
            m_error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

bool ArgumentParser::Has(const std::string& name) const {
    return m_given.count(name) > 0;
}

std::string ArgumentParser::Value(const std::string& name, const std::string& fallback) const {
    auto [first, last] = m_given.equal_range(name);
    // Equal keys stay in insertion order, so the entry before the range's end is the last one
    // given: "--cp 1 --cp 2" yields 2.
    return first == last ? fallback : std::prev(last)->second;
}

std::vector<std::string> ArgumentParser::Values(const std::string& name) const {
    std::vector<std::string> values;
    auto [first, last] = m_given.equal_range(name);
    for (auto it = first; it != last; ++it) values.push_back(it->second);
    return values;
}
