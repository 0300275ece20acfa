#include "species/NumberText.h"

#include <locale.h>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// strtod of the C locale, used only for magnitudes that from_chars refuses as out of range,
// where strtod still gives the rounded result (0, a subnormal or infinity).
double ParseOutOfRange(std::string_view text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    std::string copy(text);
    return strtod_l(copy.c_str(), nullptr, cLocale);
}

// The usual shape of a field, "+d.ddddddddE+dd" with blanks for plus signs, read without
// copying; false for anything else, which the general reader then takes. Exact: a mantissa of at
// most 15 digits and a power of ten up to 22 are both exact doubles, so one multiplication or
// division rounds once, as strtod does.
// With @p strict, only blanks may follow the number: the field holds it alone.
bool ReadUsualFortranNumber(std::string_view field, double& value, bool strict = false) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::size_t i = 0;
    const std::size_t n = field.size();
    bool negative = false;
    if (i < n && (field[i] == ' ' || field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';
    std::uint64_t mantissa = 0;
    int digits = 0, scale = 0;
    for (; i < n && field[i] >= '0' && field[i] <= '9'; ++i, ++digits)
        mantissa = mantissa * 10 + static_cast<unsigned>(field[i] - '0');
    if (i < n && field[i] == '.')
        for (++i; i < n && field[i] >= '0' && field[i] <= '9'; ++i, ++digits, --scale)
            mantissa = mantissa * 10 + static_cast<unsigned>(field[i] - '0');
    if (digits == 0 || digits > 15) return false;
    int exponent = 0;
    if (i < n && (field[i] == 'E' || field[i] == 'e' || field[i] == 'D' || field[i] == 'd')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (field[i] == ' ' || field[i] == '+' || field[i] == '-'))
            negativeExponent = field[i++] == '-';
        const std::size_t start = i;
        for (; i < n && field[i] >= '0' && field[i] <= '9' && i - start < 4; ++i)
            exponent = exponent * 10 + (field[i] - '0');
        if (i == start) return false;
        if (negativeExponent) exponent = -exponent;
    }
    // Whatever follows must end the number as the general reader would see it.
    if (i < n && field[i] != ' ' && field[i] != '+' && field[i] != '-') return false;
    if (strict)
        for (std::size_t k = i; k < n; ++k)
            if (field[k] != ' ') return false;
    const int power = exponent + scale;
    if (power > 22 || power < -22) return false;
    const double m = static_cast<double>(mantissa);
    value = power >= 0 ? m * kPowers[power] : m / kPowers[-power];
    if (negative) value = -value;
    return true;
}

}  // namespace

double ParseDouble(std::string_view text, std::size_t* consumed) {
    if (consumed) *consumed = 0;
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    const std::size_t start = i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || text[i] == '+' || text[i] == '-') return 0.0;

    double value = 0.0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::invalid_argument) return 0.0;
    if (ec == std::errc::result_out_of_range) {
        value = ParseOutOfRange(
            text.substr(start, static_cast<std::size_t>(end - text.data()) - start));
        if (consumed) *consumed = static_cast<std::size_t>(end - text.data());
        return value;
    }
    if (consumed) *consumed = static_cast<std::size_t>(end - text.data());
    return negative ? -value : value;
}

int ParseInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::string FormatScientific(double value, int precision) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                std::chars_format::scientific, precision);
    return std::string(buffer, result.ptr);
}

std::string FormatFixed(double value, int precision) {
    // Room for every digit of the largest double before the point.
    char buffer[512];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    if (result.ec != std::errc()) return FormatScientific(value, precision);
    return std::string(buffer, result.ptr);
}

double ParseFortranDouble(std::string_view field) {
    if (double value; ReadUsualFortranNumber(field, value)) return value;
    char buffer[32];
    const std::size_t size = std::min(field.size(), sizeof buffer);
    for (std::size_t i = 0; i < size; ++i) {
        const char c = field[i];
        buffer[i] = c == ' ' ? '+' : (c == 'D' || c == 'd') ? 'E' : c;
    }
    return ParseDouble(std::string_view(buffer, size));
}

namespace {

// The shape of one Fortran number in a field: [blanks] [sign] digits [. digits] [E|D [sign or
// blank] digits] [blanks], at least one mantissa digit.
bool IsOneFortranNumber(std::string_view field) {
    std::size_t i = 0;
    const std::size_t n = field.size();
    auto digitsFrom = [&](std::size_t& k) {
        const std::size_t start = k;
        while (k < n && field[k] >= '0' && field[k] <= '9') ++k;
        return k - start;
    };
    while (i < n && field[i] == ' ') ++i;
    if (i == n) return true;
    if (field[i] == '+' || field[i] == '-') ++i;
    std::size_t digits = digitsFrom(i);
    if (i < n && field[i] == '.') {
        ++i;
        digits += digitsFrom(i);
    }
    if (digits == 0) return false;
    if (i < n && (field[i] == 'E' || field[i] == 'e' || field[i] == 'D' || field[i] == 'd')) {
        ++i;
        if (i < n && (field[i] == '+' || field[i] == '-' || field[i] == ' ')) ++i;
        if (digitsFrom(i) == 0) return false;
    }
    while (i < n && field[i] == ' ') ++i;
    return i == n;
}

}  // namespace

bool ParseFortranField(std::string_view field, double& value) {
    if (ReadUsualFortranNumber(field, value, true)) return true;
    if (!IsOneFortranNumber(field)) return false;
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        value = 0.0;
        return true;
    }
    // Blanks before the number are no sign: the lenient reader would take two of them for "++".
    field = field.substr(first, field.find_last_not_of(' ') + 1 - first);
    value = ParseFortranDouble(field);
    return true;
}

std::string FormatGeneral(double value, int precision) {
    char buffer[64];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    return std::string(buffer, result.ptr);
}

std::string PadLeft(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string PadRight(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}
