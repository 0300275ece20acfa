#include "engine/DetectorLines.h"

#include "species/TextLine.h"

bool DetectorLines::IsCommentCharacter(int c) {
    return c == '!' || c == '/' || c == '.' || c == '#';
}

bool DetectorLines::IsBlank(std::string_view line) {
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\r') return false;
    return true;
}
