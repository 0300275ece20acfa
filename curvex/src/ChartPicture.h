#pragma once

#include <cstdint>

class Graph;
class QPaintDevice;

/// @brief A picture of a chart on any paint device: an image, an SVG or a PDF document.
class ChartPicture {
public:
    /// @brief Largest side, in chart pixels, that a picture is laid out in.
    static constexpr int kMaxSide = 16384;

    /// @brief Lays graph out as on a host of width x height pixels and paints it onto device,
    /// scaled to fill the device; false when no painter can begin on it. The chart keeps its
    /// own layout.
    static bool paint(Graph& graph, QPaintDevice& device, std::int32_t width, std::int32_t height);
};
