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

// a rounded down (or up) to a whole multiple of 10^p; values on that grid stay as they are.
double Snap(double a, int p, bool up) {
    const bool fine = p < 0;
    const double scale = std::pow(10.0, fine ? -p : p);
    const double q = fine ? a * scale : a / scale;
    if (!std::isfinite(q)) return a;
    const double nearest = std::nearbyint(q);
    if (std::fabs(q - nearest) <= 1e-9 * std::max(1.0, std::fabs(q))) return a;
    const double whole = up ? std::ceil(q) : std::floor(q);
    return fine ? whole / scale : whole * scale;
}

}  // namespace

CPlotScale::Range CPlotScale::Rounded(double low, double high) {
    if (low == high) {
        const double margin = std::fabs(low) * 0.001;
        return {low - margin, high + margin};
    }
    if (!(low < high)) return {low, high};
    double c = std::fabs(high - low) * 0.1;
    if (!std::isfinite(c) || c <= 0) return {low, high};
    int p = 0;
    if (c >= 1) {
        while (c >= 10) {
            c /= 10;
            ++p;
        }
    } else {
        do {
            c *= 10;
            --p;
        } while (!(c > 1));
    }
    return {Snap(low, p, false), Snap(high, p, true)};
}

std::string CPlotScale::FormatForSpan(double minimum, double maximum, int parts) {
    parts = std::max(1, parts);
    const double step = (maximum - minimum) / parts;
    const double magnitude = std::max(std::abs(minimum), std::abs(maximum));
    if (!(step > 0) || !std::isfinite(step)) return "%5.1f";
    // Very large or very small numbers read better with an exponent.
    if (magnitude >= 1e7 || magnitude < 1e-3) {
        for (int digits = 2; digits <= 15; ++digits) {
            const std::string format = "%." + std::to_string(digits) + "g";
            if (NeighboursDiffer(format, minimum, maximum, parts)) return format;
        }
        return "%.15g";
    }
    int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step))));
    for (; decimals <= 12; ++decimals) {
        const std::string format = "%." + std::to_string(decimals) + "f";
        if (NeighboursDiffer(format, minimum, maximum, parts)) return format;
    }
    return "%.12f";
}
