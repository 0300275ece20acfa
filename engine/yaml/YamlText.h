#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

/// @brief Conversions between the core's texts and numbers and the scalars of a YAML file.
///
/// The core keeps 8-bit Latin-1 texts (engine/Latin1Text.h turns them into YAML's UTF-8). Numbers
/// are written in their shortest form that reads back to the same double, and read with a correctly
/// rounded conversion, so a double survives a trip through a file bit for bit.
namespace YamlText {

/// @brief The shortest text that reads back to @p value, always with a point in the mantissa so
/// that YAML takes it for a float (".inf", "-.inf", ".nan" for the special values).
inline std::string FormatNumber(double value) {
    if (std::isnan(value)) return ".nan";
    if (std::isinf(value)) return value > 0 ? ".inf" : "-.inf";
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, error == std::errc() ? end : buffer);
    // YAML 1.1 readers (PyYAML) take a float only with a point in the mantissa.
    const std::size_t exponent = text.find('e');
    if (text.find('.') == std::string::npos)
        text.insert(exponent == std::string::npos ? text.size() : exponent, ".0");
    return text;
}

/// @brief @p utf8 as a double-quoted YAML scalar: quotes and backslashes escaped, line ends and
/// tabs as \n, \r and \t, other control characters (C1 and the no-break space too, which some
/// readers take for blanks) as \xHH; the other characters as they are.
inline std::string DoubleQuoted(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        unsigned code = byte;
        // U+0080..U+00A0 come as C2 80..C2 A0.
        const bool c1 = byte == 0xC2 && i + 1 < utf8.size() &&
                        static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(utf8[i + 1]) <= 0xA0;
        if (c1) code = static_cast<unsigned char>(utf8[++i]);
        switch (code) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (code < 0x20 || code == 0x7F || c1) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\x%02X", code);
                    out += escape;
                } else {
                    out += static_cast<char>(byte);
                }
        }
    }
    out += '"';
    return out;
}

/// @brief Reads a YAML number (integer or float, YAML's special values included); false when
/// @p text is not one.
inline bool ParseNumber(std::string_view text, double& value) {
    if (text == ".inf" || text == ".Inf" || text == ".INF" || text == "+.inf" || text == "+.Inf" ||
        text == "+.INF") {
        value = HUGE_VAL;
        return true;
    }
    if (text == "-.inf" || text == "-.Inf" || text == "-.INF") {
        value = -HUGE_VAL;
        return true;
    }
    if (text == ".nan" || text == ".NaN" || text == ".NAN") {
        value = std::nan("");
        return true;
    }
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (end != text.data() + text.size()) return false;
    if (error == std::errc::result_out_of_range) {
        // Beyond the doubles: an infinity, or a zero for a tiny magnitude, as strtod gives.
        const bool negative = text.front() == '-';
        const std::size_t e = text.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
        value = tiny ? (negative ? -0.0 : 0.0) : (negative ? -HUGE_VAL : HUGE_VAL);
        return true;
    }
    return error == std::errc();
}

}  // namespace YamlText
