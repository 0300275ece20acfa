/*
 * Picks a number format for axis labels by printing them with more and more digits until no two
 * neighbours read the same.
 */
#include "plots/PlotScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::string Printed(const std::string& format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format.c_str(), value);
    return text;
}

bool NeighboursDiffer(const std::string& format, double minimum, double maximum, int parts) {
    std::string previous = Printed(format, minimum);
    for (int i = 1; i <= parts; ++i) {
        const std::string label = Printed(format, minimum + i * (maximum - minimum) / parts);
        if (label == previous) return false;
        previous = label;
    }
    return true;
}

}  // namespace

std::string CPlotScale::FormatForSpan(double minimum, double maximum, int parts) {
    parts = std::max(1, parts);
    const double step = (maximum - minimum) / parts;
    const double magnitude = std::max(std::abs(minimum), std::abs(maximum));
    // The negated test sends NaN along with empty and reversed ranges to the plain default, before
    // the logarithm below needs a positive step.
    if (!(step > 0) || !std::isfinite(step)) return "%5.1f";
    // Very large or very small numbers read better with an exponent.
    if (magnitude >= 1e7 || magnitude < 1e-3) {
        // From 1e7 to 1.01e7 in 5 parts, two and three digits print the first two labels both as
        // 1e+07; four digits give 1e+07 and 1.002e+07, so the result is %.4g.
        for (int digits = 2; digits <= 15; ++digits) {
            const std::string format = "%." + std::to_string(digits) + "g";
            if (NeighboursDiffer(format, minimum, maximum, parts)) return format;
        }
        return "%.15g";
    }
    // The step sets the first try: 0.5 gives 0.301, rounded up to 1 decimal, while 940 gives a
    // negative number, which is raised to 0.
    int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step))));
    for (; decimals <= 12; ++decimals) {
        const std::string format = "%." + std::to_string(decimals) + "f";
        if (NeighboursDiffer(format, minimum, maximum, parts)) return format;
    }
    return "%.12f";
}
