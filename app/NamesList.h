#pragma once

#include <string>
#include <vector>

/// @brief The names-list file: names left-justified in fields of 15 characters, five to a line,
/// every line ended by CR LF, the rest on a last line; a list of no names is one line end.
class NamesList {
public:
    /// @brief The file's text for @p names, in their order.
    static std::string Text(const std::vector<std::string>& names);
    /// @brief Creates or truncates @p path and writes the text; false when it cannot be written.
    static bool Write(const std::string& path, const std::vector<std::string>& names);
};
