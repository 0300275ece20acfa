/*
 * Turns an axis's settings into a rounded range, labels, tick offsets and a mapping to pixels.
 * prepare comes first: it writes the final range and, for a logarithmic axis, the decade count
 * into the AxisSettings, from which labels, ticks and AxisMap then work. A logarithmic axis relies
 * on this, since its majorCount must match its range.
 */
#include "Axis.h"

#include <algorithm>
#include <cmath>

#include "NumberFormat.h"
#include "curvex/IGrapher.h"

namespace {

// Exponents beyond these leave the range of doubles; the decades are clamped to them.
constexpr int kMinExponent = -300;
constexpr int kMaxExponent = 300;
// The exponent that an end of 0 (or below) takes on a logarithmic axis.
constexpr int kZeroExponent = -5;
// More label positions than this would only paint black; absurd tick counts stop here.
constexpr long long kMaxParts = 1 << 20;

// For 250 the result is 2 rounding down and 3 rounding up. The negated test also sends NaN to
// kZeroExponent.
int exponentOf(double value, bool up) {
    if (!(value > 0)) return kZeroExponent;
    const double exponent = up ? std::ceil(std::log10(value)) : std::floor(std::log10(value));
    return static_cast<int>(std::clamp(exponent, double(kMinExponent), double(kMaxExponent)));
}

// a rounded down (or up) to a whole multiple of 10^p; values on the grid stay as they are.
double snap(double a, int p, bool up) {
    // For negative p the code scales by 10^-p, a whole number, because 0.1 or 0.01 has no exact
    // double. With p = -1, 0.37 gives q = 3.7 and rounds down to 3 / 10 = 0.3.
    const bool fine = p < 0;
    const double scale = std::pow(10.0, fine ? -p : p);
    const double q = fine ? a * scale : a / scale;
    if (!std::isfinite(q)) return a;
    const double nearest = std::nearbyint(q);
    if (std::fabs(q - nearest) <= 1e-9 * std::max(1.0, std::fabs(q))) return a;
    const double whole = up ? std::ceil(q) : std::floor(q);
    return fine ? whole / scale : whole * scale;
}

// Four major and one minor division marks give (4 + 1) * (1 + 1) = 10 parts. The product is formed
// in 64 bits, so large counts cannot overflow before the clamp.
long long partsOf(const AxisSettings& axis) {
    const long long major = std::max(0, axis.majorCount);
    const long long minor = std::max(0, axis.minorCount);
    return std::clamp((major + 1) * (minor + 1), 1LL, kMaxParts);
}

}  // namespace

void Axis::roundRange(double& minimum, double& maximum, bool logarithmic) {
    double a = minimum;
    double b = maximum;
    if (a == b) {
        // Widened by the magnitude, so a negative value also gets minimum < maximum.
        const double margin = std::fabs(a) * 0.001;
        minimum = a - margin;
        maximum = b + margin;
        return;
    }
    if (logarithmic || a > b) return;
    // Example: 13 to 987 gives c = 97.4, scaled to 9.74 with p = 1, so the ends snap to tens: 10
    // and 990.
    double c = std::fabs(b - a) * 0.1;
    if (!std::isfinite(c) || c <= 0) return;
    int p = 0;
    if (c >= 1) {
        while (c >= 10) {
            c /= 10;
            ++p;
        }
    } else {
        do {
            c *= 10;
            // A c of exactly 1 goes round once more, so a span of 1 starts at 0.1 and ends with p
            // = -2, snapping to hundredths.
            --p;
        } while (!(c > 1));
    }
    minimum = snap(a, p, false);
    maximum = snap(b, p, true);
}

void Axis::decades(double minimum, double maximum, int& low, int& high) {
    low = exponentOf(minimum, false);
    high = exponentOf(maximum, true);
    // Equal exponents, as for a range of 1 to 1, would leave no decade to divide by.
    if (high <= low) high = low + 1;
}

void Axis::prepare(AxisSettings& axis, double dataMin, double dataMax) {
    if (axis.autoscale) {
        axis.minimum = dataMin;
        axis.maximum = dataMax;
        roundRange(axis.minimum, axis.maximum, axis.logarithmic);
    }
    if (axis.logarithmic) {
        int low = 0;
        int high = 0;
        decades(axis.minimum, axis.maximum, low, high);
        axis.minimum = std::pow(10.0, low);
        axis.maximum = std::pow(10.0, high);
        // Counts the decade boundaries between the ends: 0.02 to 300 spans exponents -2 to 3,
        // which leaves 4.
        axis.majorCount = high - low - 1;
        if (axis.minorLabels) axis.minorCount = 8;
    }
}

std::string Axis::labelText(const AxisSettings& axis, double value) {
    return NumberFormat::format(axis.format, value);
}

// Every step-th position is major. For 0 to 100 with majorCount 4 and minorCount 1, major labels
// fall on 0, 20 up to 100 and minor ones on 10, 30 up to 90.
AxisLabels Axis::labels(const AxisSettings& axis) {
    AxisLabels result;
    const long long parts = partsOf(axis);
    const long long step = std::max(0, axis.minorCount) + 1LL;
    result.parts = static_cast<int>(parts);
    // These may be NaN or infinite on a linear axis, where they are not used.
    const double logMin = std::log10(axis.minimum);
    const double logMax = std::log10(axis.maximum);
    for (long long i = 0; i <= parts; ++i) {
        const bool major = i % step == 0;
        if (major ? !axis.majorLabels : (!axis.minorLabels || axis.logarithmic)) continue;
        const double value =
            axis.logarithmic
                ? std::pow(10.0, logMin + static_cast<double>(i) * (logMax - logMin) / parts)
                : axis.minimum + static_cast<double>(i) * (axis.maximum - axis.minimum) / parts;
        (major ? result.major : result.minor).push_back(labelText(axis, value));
    }
    return result;
}

int Axis::division(int length, int i, int parts) {
    if (parts == 0) return 0;
    return static_cast<int>(static_cast<long long>(length) * i / parts);
}

// Switching off one tick kind does not filter the result; the caller tells them apart by kind.
std::vector<AxisTick> Axis::ticks(const AxisSettings& axis, int length) {
    std::vector<AxisTick> result;
    if (!axis.majorTicks && !axis.minorTicks) return result;
    const long long parts = partsOf(axis);
    const long long step = std::max(0, axis.minorCount) + 1LL;
    for (long long i = 0; i < parts; ++i) {
        const int offset = division(length, static_cast<int>(i), static_cast<int>(parts));
        if (i % step == 0)
            result.push_back({offset, AxisTick::Major});
        else if (!axis.logarithmic)
            result.push_back({offset, AxisTick::Minor});
    }
    if (axis.logarithmic) {
        const int decadeCount = std::max(0, axis.majorCount) + 1;
        // Each decade gets whole pixels. At 100 pixels per decade, the ticks for 2 and 9 lie 30
        // and 95 pixels into it.
        const int f = length / decadeCount;
        for (int k = 0; k < decadeCount; ++k)
            for (int j = 2; j <= 9; ++j)
                result.push_back(
                    {k * f + static_cast<int>(std::log10(double(j)) * f), AxisTick::LogMinor});
    }
    return result;
}

// Edges 0 and 304 leave a length of 300. A horizontal axis starts at 2, a vertical one at 302,
// from where rows decrease as values grow.
AxisMap::AxisMap(const AxisSettings& axis, int low, int high, bool vertical)
    : m_logarithmic(axis.logarithmic),
      m_vertical(vertical),
      m_minimum(axis.minimum),
      m_span(axis.maximum - axis.minimum),
      m_length(double(high) - low - 2 * Axis::kFrameWidth),
      m_origin(vertical ? double(high) - Axis::kFrameWidth : double(low) + Axis::kFrameWidth),
      m_logBase(axis.minimum > 0 ? std::floor(std::log10(axis.minimum)) : -5.0),
      m_decade(0) {
    // An empty range (all data 0) would divide by zero; it is drawn as if one unit wide.
    if (m_span == 0 || !std::isfinite(m_span)) m_span = 1;
    if (m_logarithmic) {
        // Uses the majorCount set by prepare: 300 pixels and 4 inner boundaries make 5 decades of
        // 60.
        const long long decades = std::max(0, axis.majorCount) + 1LL;
        m_decade = std::trunc(m_length / decades);
    }
}

// Does nothing if either pointer is null, and rounds as for a linear axis.
extern "C" void CurvexRoundRange(double* minimum, double* maximum) {
    if (minimum && maximum) Axis::roundRange(*minimum, *maximum, false);
}
