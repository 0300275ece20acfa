#pragma once

#include <cstdint>
#include <string>

#include "ChartFont.h"
#include "LinePen.h"

/// @brief Everything a chart keeps about one axis: range, mode, ticks, grid and number labels.
///
/// Flags are ints because the item operations store whatever value the caller gives.
struct AxisSettings {
    bool logarithmic = false;
    int autoscale = 1;
    double minimum = 0;
    double maximum = 1;
    /// @brief Major ticks between the two ends.
    int majorCount = 4;
    /// @brief Minor ticks in each major interval.
    int minorCount = 1;
    int majorTicks = 1;
    int minorTicks = 1;
    int majorGrid = 1;
    int minorGrid = 1;
    LinePen grid{1, 0};
    int majorLength = 8;
    int minorLength = 5;
    /// @brief printf pattern of the number labels.
    std::string format = "%5.1f";
    int majorLabels = 1;
    int minorLabels = 1;
    std::uint32_t digitsColor = 0;
    ChartFont digitsFont{"MS Sans Serif", 16};
};
