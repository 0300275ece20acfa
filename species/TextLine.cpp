#include "species/TextLine.h"

bool ReadTextLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
    return true;
}

std::streampos TellBlockEnd(std::istream& in) {
    return in.good() ? in.tellg() : std::streampos(-1);
}

void SeekBlockEnd(std::istream& in, std::streampos end) {
    if (!in.good()) return;
    if (end != std::streampos(-1)) {
        in.seekg(end);
        return;
    }
    in.seekg(0, std::ios::end);
    in.setstate(std::ios::eofbit);
}
