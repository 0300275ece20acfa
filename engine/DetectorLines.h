#pragma once

#include <string_view>

/// @brief Line tests the stream detectors share.
class DetectorLines {
public:
    /// @brief '!', '/', '.' and '#' open a comment line.
    static bool IsCommentCharacter(int c);
    /// @brief A line of nothing but blanks, tabs and carriage returns (or nothing at all).
    static bool IsBlank(std::string_view line);
};
