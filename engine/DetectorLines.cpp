#include "engine/DetectorLines.h"

#include "species/TextLine.h"

bool DetectorLines::IsCommentCharacter(int c) {
    return c == '!' || c == '/' || c == '.' || c == '#';
}

bool DetectorLines::IsBlank(std::string_view line) {
    return IsBlankLine(line);
}
