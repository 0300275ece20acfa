#pragma once

#include "ChartGeometry.h"

class Graph;

/// @brief Decides where everything of a chart goes for one paint.
///
/// Prepares both axes first (autoscale, rounding, decades), which writes their ranges back into
/// the chart, then places the legend, the titles, the number labels and the plot rectangle.
class ChartLayout {
public:
    /// @brief The layout of graph inside its total rectangle.
    static ChartGeometry compute(Graph& graph);

private:
    static void placeLegend(Graph& graph, ChartGeometry& geometry);
};
