/*
 * Scans a printf pattern before use, so that the one double given to snprintf() fits what the
 * pattern asks for. conversions() does the scan and both public tests read its result. format()
 * falls back to %g when the scan fails, so the pattern %d prints 2.5 as 2.5.
 */
#include "NumberFormat.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Moves pos past a run of digits and fails at the first one beyond maxDigits; no digits at all is
// accepted.
bool skipDigits(const std::string& text, std::size_t& pos, int maxDigits) {
    int digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        ++pos;
        if (++digits > maxDigits) return false;
    }
    return true;
}

}  // namespace

bool NumberFormat::isSafe(const std::string& pattern) {
    return conversions(pattern) >= 0;
}

bool NumberFormat::formatsOneNumber(const std::string& pattern) {
    return conversions(pattern) == 1;
}

int NumberFormat::conversions(const std::string& pattern) {
    // An embedded zero would end the text early and fool the character tests below.
    if (pattern.find('\0') != std::string::npos) return -1;
    // The pattern %5.1f %% gives 1, as a doubled sign counts nothing; 100% gives -1, as no letter
    // follows.
    int count = 0;
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        if (pattern[pos++] != '%') continue;
        if (pos < pattern.size() && pattern[pos] == '%') {
            ++pos;
            continue;
        }
        while (pos < pattern.size() && std::strchr("-+ #0", pattern[pos])) ++pos;
        if (!skipDigits(pattern, pos, 2)) return -1;
        if (pos < pattern.size() && pattern[pos] == '.') {
            ++pos;
            if (!skipDigits(pattern, pos, 2)) return -1;
        }
        if (pos < pattern.size() && pattern[pos] == 'l') ++pos;
        if (pos >= pattern.size() || !std::strchr("fFeEgGaA", pattern[pos])) return -1;
        ++pos;
        // A second conversion would read an argument that format() does not pass.
        if (++count > 1) return -1;
    }
    return count;
}

std::string NumberFormat::format(const std::string& pattern, double value) {
    const char* safe = isSafe(pattern) ? pattern.c_str() : "%g";
    char buffer[128];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int length = std::snprintf(buffer, sizeof buffer, safe, value);
    if (length < 0) return std::string();
    if (static_cast<std::size_t>(length) < sizeof buffer) return std::string(buffer, length);
    // length leaves out the terminating zero, hence one more character.
    std::vector<char> large(static_cast<std::size_t>(length) + 1);
    std::snprintf(large.data(), large.size(), safe, value);
#pragma GCC diagnostic pop
    return std::string(large.data(), length);
}
