#pragma once

#include <string_view>

/// @brief Line tests the stream detectors share.
class DetectorLines {
public:
    /// @brief '!', '/', '.' and '#' open a comment line.
    static bool IsCommentCharacter(int c);
    /// @brief A line of nothing but blanks, tabs and carriage returns (or nothing at all).
    static bool IsBlank(std::string_view line);

    /// @brief The sections of a Chemkin mechanism file.
    enum Section {
        SECTION_NONE,
        SECTION_ELEMENTS,
        SECTION_SPECIES,
        SECTION_THERMO,
        SECTION_REACTIONS
    };
    /// @brief The section a line opens: its first word is ELEMENTS, SPECIES, THERMO or REACTIONS,
    /// in any case, or the first four letters or more of one (ELEM, SPEC, THERM, REAC). Never a
    /// line with 1 in column 80, which is a species block's first line.
    static Section SectionOf(std::string_view line);
    /// @brief The first word of a line: leading blanks skipped, ended by a blank, a tab, a carriage
    /// return, '!' or '/'.
    static std::string_view FirstWord(std::string_view line);
};
