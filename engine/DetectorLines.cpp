/*
 * Sorts text lines by their opening characters or column 80; SectionOf matches the word FirstWord
 * cuts out against the section keywords.
 */
#include "engine/DetectorLines.h"

#include "species/TextLine.h"

bool DetectorLines::IsCommentCharacter(int c) {
    return c == '!' || c == '/' || c == '.' || c == '#';
}

bool DetectorLines::IsBlank(std::string_view line) {
    return IsBlankLine(line);
}

std::string_view DetectorLines::FirstWord(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
    std::size_t end = start;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' &&
           line[end] != '!' && line[end] != '/')
        ++end;
    // A view into the caller's buffer, so it must not outlive that; empty for a blank line.
    return line.substr(start, end - start);
}

DetectorLines::Section DetectorLines::SectionOf(std::string_view line) {
    constexpr std::size_t kNumberColumn = 79;
    // Tested before the word, so a species named SPEC opens no section.
    if (line.size() > kNumberColumn && line[kNumberColumn] == '1') return SECTION_NONE;
    const std::string_view word = FirstWord(line);
    // Also stops an empty word, which would match ELEMENTS since the loop below would compare
    // nothing.
    if (word.size() < 4) return SECTION_NONE;
    static const std::pair<std::string_view, Section> kKeywords[] = {
        {"ELEMENTS", SECTION_ELEMENTS},
        {"SPECIES", SECTION_SPECIES},
        {"THERMO", SECTION_THERMO},
        {"REACTIONS", SECTION_REACTIONS}};
    for (const auto& [keyword, section] : kKeywords) {
        if (word.size() > keyword.size()) continue;
        bool same = true;
        // Clearing bit 0x20 turns 't' (0x74) into 'T' (0x54), so "therm" matches THERMO.
        for (std::size_t i = 0; i < word.size() && same; ++i)
            same = (word[i] & ~0x20) == keyword[i];
        if (same) return section;
    }
    return SECTION_NONE;
}
