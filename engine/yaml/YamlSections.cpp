/*
 * Cuts a YAML text into its top-level entries in one pass, judging each line by how it begins. A
 * line that starts with a plain key closes the entry before it and opens the next; indented lines,
 * list items, blanks and comments stay with the entry that is open. Keys and entry texts are views
 * into the caller's text, which must outlive the sections.
 */
#include "engine/yaml/YamlSections.h"

namespace {

bool IsKeyStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsKeyCharacter(char c) {
    return IsKeyStart(c) || c == '-' || c == '.' || c == '/';
}

bool EndsLine(std::string_view line, std::size_t at) {
    return at == line.size() || line[at] == ' ' || line[at] == '\r' || line[at] == '\n';
}

// The key of a line "key:" or "key: value" in the first column; empty when it is not one.
std::string_view PlainKey(std::string_view line) {
    if (line.empty() || !IsKeyStart(line[0])) return std::string_view();
    std::size_t end = 1;
    while (end < line.size() && IsKeyCharacter(line[end])) ++end;
    std::size_t colon = end;
    while (colon < line.size() && line[colon] == ' ') ++colon;
    // The colon counts only before a blank or a line end: "a : 1" gives "a", while "a:b" is a
    // plain scalar in YAML and gives no key.
    if (colon == line.size() || line[colon] != ':' || !EndsLine(line, colon + 1))
        return std::string_view();
    return line.substr(0, end);
}

// Blank, or nothing but a comment after blanks.
bool IsBlank(std::string_view line) {
    for (char c : line) {
        if (c == '#') return true;
        if (c != ' ' && c != '\r' && c != '\n') return false;
    }
    return true;
}

}  // namespace

bool YamlSections::Split(std::string_view text, std::vector<Section>& sections) {
    sections.clear();
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::size_t start =
        text.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
    std::size_t sectionStart = std::string_view::npos;
    std::string_view key;
    const auto close = [&](std::size_t end) {
        if (sectionStart != std::string_view::npos)
            sections.push_back({key, text.substr(sectionStart, end - sectionStart)});
    };
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(start, end - start);
        if (!IsBlank(line)) {
            if (line[0] == ' ') {
                if (sectionStart == std::string_view::npos) return false;
            } else if (line[0] == '-' && EndsLine(line, 1)) {
                // A list may sit in its key's own column, so "a:", "- 1" is one section. "---"
                // fails EndsLine and falls through to the key test, which refuses it.
                if (sectionStart == std::string_view::npos) return false;
            } else {
                const std::string_view found = PlainKey(line);
                // Entries closed before this line stay in sections, so the vector means something
                // only when Split returns true.
                if (found.empty()) return false;
                close(start);
                sectionStart = start;
                key = found;
            }
        }
        start = end;
    }
    close(text.size());
    return !sections.empty();
}
