#include "species/TextLine.h"

bool ReadTextLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
    return true;
}
