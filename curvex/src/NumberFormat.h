#pragma once

#include <string>

/// @brief Formats one double with a caller's printf pattern such as "%5.1f".
///
/// A pattern comes from a caller or a properties file, so it is checked before it reaches
/// printf: it may hold literal text, "%%" and at most one conversion of a double (f, F, e, E,
/// g, G, a, A; flags, a width and a precision of up to two digits each, an optional 'l').
/// Any other pattern formats the value with "%g".
class NumberFormat {
public:
    /// @brief The text of value under pattern.
    static std::string format(const std::string& pattern, double value);
    /// @brief Whether pattern is safe to hand to printf with one double.
    static bool isSafe(const std::string& pattern);
    /// @brief Whether pattern is safe and has exactly one conversion, so it shows the number.
    static bool formatsOneNumber(const std::string& pattern);

private:
    /// @brief The number of conversions in a safe pattern; -1 for an unsafe one.
    static int conversions(const std::string& pattern);
};
