/*
 * Lays the whole names list out as one string, then writes it in a single call and reports whether
 * that worked.
 */
#include "app/NamesList.h"

#include <fstream>

namespace {
constexpr std::size_t kField = 15;
constexpr std::size_t kPerLine = 5;
}  // namespace

std::string NamesList::Text(const std::vector<std::string>& names) {
    std::string text;
    text.reserve(names.size() * kField + names.size() / kPerLine * 2 + 2);
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += names[i];
        // A name of 15 characters or more gets no padding, so the next one follows it directly.
        if (names[i].size() < kField) text.append(kField - names[i].size(), ' ');
        if (i % kPerLine == kPerLine - 1) text += "\r\n";
    }
    if (names.size() % kPerLine != 0 || names.empty()) text += "\r\n";
    return text;
}

bool NamesList::Write(const std::string& path, const std::vector<std::string>& names) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const std::string text = Text(names);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so a late write error still shows in the result.
    out.close();
    return !out.fail();
}
