#pragma once

#include <string>
#include <vector>

/// @brief Tries libraries out in a child process before the program loads them.
///
/// Loading a library runs its initialisers, which may throw, crash or never return; none of that
/// can be caught inside the process that loads it. A child loads each library in turn, looks up
/// the four plug-in exports and asks for the description; the program loads a library itself
/// only when the child reports all of that done. A child that dies or has not finished a library
/// within the time-out is replaced by a new one for the libraries after it.
class PluginProbe {
public:
    explicit PluginProbe(int timeoutMs = 5000) : m_timeoutMs(timeoutMs) {}

    /// @brief Why each library of @p paths may not be loaded, or an empty text when it may.
    std::vector<std::string> Problems(const std::vector<std::string>& paths) const;
    /// @brief Problems for one library.
    std::string Problem(const std::string& path) const;

    /// @brief True when the file begins as an ELF object does.
    static bool HasElfHeader(const std::string& path);

private:
    /// @brief Tries @p paths from @p first on in one child; returns where the next child starts.
    std::size_t TryInChild(const std::vector<std::string>& paths, std::size_t first,
                           std::vector<std::string>& problems) const;

    int m_timeoutMs;
};
