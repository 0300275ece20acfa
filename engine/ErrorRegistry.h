#pragma once

#include <map>
#include <mutex>
#include <string>

/// @brief The process-wide table from error code to message text.
///
/// Starts with 0 "No errors" and 9000000 "Nonregistered error"; the engine, the species wrappers
/// and the species database add their codes on first use. Guarded, since a load thread may
/// register codes while the user interface looks one up.
class ErrorRegistry {
public:
    static ErrorRegistry& Instance();

    void Register(int code, const std::string& text);
    std::string Text(int code) const;

private:
    ErrorRegistry();
    mutable std::mutex m_mutex;
    std::map<int, std::string> m_texts;
};
