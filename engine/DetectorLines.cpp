#include "engine/DetectorLines.h"

#include "species/TextLine.h"

namespace {
bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}
}  // namespace

bool DetectorLines::IsCommentCharacter(int c) {
    return c == '!' || c == '/' || c == '.' || c == '#';
}

bool DetectorLines::IsBlank(std::string_view line) {
    return IsBlankLine(line);
}

bool DetectorLines::IsEndLine(std::string_view line) {
    line = line.substr(0, FindFirstOf(line, "!/"));
    std::size_t i = 0;
    while (i < line.size() && IsWhite(line[i])) ++i;
    if (line.size() - i < 3) return false;
    auto is = [&](std::size_t k, char upper) { return (line[i + k] & ~0x20) == upper; };
    if (!is(0, 'E') || !is(1, 'N') || !is(2, 'D')) return false;
    return i + 3 == line.size() || IsWhite(line[i + 3]);
}
