#pragma once

#include "Axis.h"
#include "ChartRect.h"

/// @brief The layout of one paint: the rectangles of every element and the axis labels.
///
/// The last layout stays with the chart, since clicks and keys are interpreted against what
/// the user sees.
struct ChartGeometry {
    ChartRect total;
    ChartRect border;
    ChartRect remaining;
    ChartRect plot;
    ChartRect title;
    ChartRect xLabel;
    ChartRect yLabel;
    ChartRect xDigits;
    ChartRect yDigits;
    ChartRect legend;
    /// @brief The plot would be under 50 pixels wide or high; nothing but a notice is drawn.
    bool tooSmall = true;
    /// @brief The legend is visible and fits.
    bool legendShown = false;
    /// @brief Width and height of one legend entry.
    int entryWidth = 0;
    int entryHeight = 0;
    AxisLabels xLabels;
    AxisLabels yLabels;
    /// @brief Data size of one plot pixel in x and in y.
    double pixelX = 0;
    double pixelY = 0;
};
