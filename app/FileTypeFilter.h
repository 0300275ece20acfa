#pragma once

#include <string>
#include <vector>

/// @brief File-dialog type filters ("Binary files (*.bin)", "Text files (*.dat *.txt)") and the
/// extension a file name gets from the type chosen for it.
///
/// A file name has an extension when a dot follows some other character of its last component
/// and something follows that dot: "a.dat" and ".cfg.ini" have one, "a", ".hidden", "name." and
/// "a.b/c" have none. A name with an extension keeps it as typed, whatever the type chosen.
class FileTypeFilter {
public:
    /// @brief The patterns of @p filter: the words inside its last parentheses, or the whole
    /// filter when it has none.
    static std::vector<std::string> Patterns(const std::string& filter);
    /// @brief The extension of the filter's first pattern, without the dot ("*.bin" gives "bin");
    /// empty when that pattern names no plain extension ("*", "Makefile", "*.[ch]").
    static std::string Suffix(const std::string& filter);
    /// @brief True when the last component of @p path has an extension (see the class).
    static bool HasExtension(const std::string& path);
    /// @brief @p path with the filter's extension added when its file name has none; a trailing
    /// dot takes the extension without a second dot. A path ending in a folder (an empty name, ".",
    /// "..") and a filter without an extension leave the path as it is.
    static std::string WithSuffix(const std::string& path, const std::string& filter);
    /// @brief The index of the first of @p filters with a pattern that names the extension of
    /// @p path (letter case ignored), or -1.
    static int IndexFor(const std::string& path, const std::vector<std::string>& filters);
    /// @brief @p path with the extension of filters[@p chosen] in place of its own when its own
    /// names another of @p filters: the name then says the type it will be saved in. Any other
    /// path stays as it is.
    /// @brief True for "Name (*.a *.b)": a name of printable characters without brackets or
    /// ';', and one or more patterns of plain extensions (letters, digits, '_').
    static bool IsPlainType(const std::string& filter);
    static std::string ForType(const std::string& path, const std::vector<std::string>& filters,
                               int chosen);
};
