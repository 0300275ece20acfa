#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "AxisSettings.h"

/// @brief The number labels of one axis for one paint.
struct AxisLabels {
    /// @brief Number of equal parts the axis is divided into; positions run from 0 to parts.
    int parts = 1;
    std::vector<std::string> major;
    std::vector<std::string> minor;
};

/// @brief One tick position along an axis, in pixels from its near end (left or bottom).
struct AxisTick {
    enum Kind { Major, Minor, LogMinor };
    int offset;
    Kind kind;
};

/// @brief The arithmetic of an axis: range rounding, decades, labels, ticks and the mapping of
/// data to pixels. Nothing here needs a window.
class Axis {
public:
    /// @brief Width of the plot frame, by which the mapping keeps data off the frame.
    static constexpr int kFrameWidth = 2;
    /// @brief Bounds of pixel coordinates handed to the painter.
    static constexpr double kPixelLimit = 1000000.0;

    /// @brief Widens an empty range, then (linear axes only) snaps the ends outwards to the
    /// power of ten that is about a tenth of the span.
    static void roundRange(double& minimum, double& maximum, bool logarithmic);
    /// @brief Decimal exponents of the decades that hold [minimum, maximum]; ends that are not
    /// positive count as 1e-5, and at least one decade results.
    static void decades(double minimum, double maximum, int& low, int& high);
    /// @brief Prepares an axis for a paint: autoscale from the data range with rounding, then
    /// decades and tick counts of a logarithmic axis. Writes the result back into axis.
    static void prepare(AxisSettings& axis, double dataMin, double dataMax);
    /// @brief Number label texts of a prepared axis.
    static AxisLabels labels(const AxisSettings& axis);
    /// @brief Text of value in the axis's number format.
    static std::string labelText(const AxisSettings& axis, double value);
    /// @brief trunc(length * i / parts) without overflow.
    static int division(int length, int i, int parts);
    /// @brief Tick positions of a prepared axis whose pixel extent is length (no ticks at the
    /// far end); empty when both tick kinds are switched off.
    static std::vector<AxisTick> ticks(const AxisSettings& axis, int length);
    /// @brief A double rounded towards zero and bounded to a pixel range the painter accepts.
    static int toPixel(double value) {
        if (!(value >= -kPixelLimit)) return static_cast<int>(-kPixelLimit);
        if (value > kPixelLimit) return static_cast<int>(kPixelLimit);
        return static_cast<int>(value);
    }
};

/// @brief Maps data values of one prepared axis to pixels of a plot rectangle.
class AxisMap {
public:
    /// @brief low and high are the plot's left and right (X) or top and bottom (Y) edges.
    AxisMap(const AxisSettings& axis, int low, int high, bool vertical);
    /// @brief Pixel column (X) or row (Y) of value.
    int operator()(double value) const {
        const double sign = m_vertical ? -1.0 : 1.0;
        if (m_logarithmic)
            return Axis::toPixel(m_origin + sign * m_decade * (std::log10(value) - m_logBase));
        const int offset = Axis::toPixel((value - m_minimum) * m_length / m_span);
        return Axis::toPixel(m_origin + sign * offset);
    }

    /// @brief The same position without rounding to whole pixels, for vector pictures.
    double exact(double value) const {
        const double sign = m_vertical ? -1.0 : 1.0;
        const double offset = m_logarithmic ? m_decade * (std::log10(value) - m_logBase)
                                            : (value - m_minimum) * m_length / m_span;
        const double position = m_origin + sign * offset;
        if (!(position >= -Axis::kPixelLimit)) return -Axis::kPixelLimit;
        return position > Axis::kPixelLimit ? Axis::kPixelLimit : position;
    }

private:
    bool m_logarithmic;
    bool m_vertical;
    double m_minimum;
    double m_span;
    double m_length;
    double m_origin;
    double m_logBase;
    double m_decade;
};
