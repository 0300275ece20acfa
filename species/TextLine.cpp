/*
 * Reads a stream in lines of bounded length, classifies them, and carries a block's end from one
 * pass to a later one. A last line without a line feed leaves the end-of-file bit set;
 * TellBlockEnd reports that state as -1, and SeekBlockEnd turns -1 back into it.
 */
#include "species/TextLine.h"

#include <cstring>
#include <limits>

bool ReadTextLine(std::istream& in, std::string& line) {
    thread_local char buffer[kMaxLineLength + 1];
    in.getline(buffer, sizeof buffer);
    const std::streamsize extracted = in.gcount();
    if (in.bad()) return false;
    if (in.fail() && !in.eof()) {
        // Longer than the buffer: keep its first part, consume the rest up to the line end.
        in.clear(in.rdstate() & ~std::ios::failbit);
        line.assign(buffer, static_cast<std::size_t>(extracted));
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        return true;
    }
    if (extracted == 0) return false;
    // Without eof the line feed was extracted too; at the end of the stream it may be missing.
    const bool lineFeed = !in.eof();
    // "ab" with its line feed extracts 3 characters and keeps 2; "ab" at the end of the stream
    // extracts 2 and keeps both.
    line.assign(buffer, static_cast<std::size_t>(extracted - (lineFeed ? 1 : 0)));
    if (in.eof()) in.clear(in.rdstate() & ~std::ios::failbit);
    return true;
}

bool IsBlankLine(std::string_view line) {
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\r') return false;
    return true;
}

bool IsEndLine(std::string_view line) {
    auto isWhite = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n';
    };
    line = line.substr(0, FindFirstOf(line, "!/"));
    std::size_t i = 0;
    while (i < line.size() && isWhite(line[i])) ++i;
    if (line.size() - i < 3) return false;
    // Clearing bit 0x20 folds case: 'e' (0x65) becomes 'E' (0x45).
    auto is = [&](std::size_t k, char upper) { return (line[i + k] & ~0x20) == upper; };
    if (!is(0, 'E') || !is(1, 'N') || !is(2, 'D')) return false;
    return i + 3 == line.size() || isWhite(line[i + 3]);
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
    // Set after the seek, because seekg clears the end-of-file bit.
    in.setstate(std::ios::eofbit);
}

std::size_t FindFirstOf(std::string_view text, std::string_view chars) {
    std::size_t first = text.size();
    // Each hit shortens the next search: in "ab/c!" with "!/", '!' is found at 4, then '/' at 2
    // within the first 4.
    for (char c : chars)
        if (const void* at = std::memchr(text.data(), c, first))
            first = static_cast<std::size_t>(static_cast<const char*>(at) - text.data());
    return first == text.size() ? std::string_view::npos : first;
}
