#pragma once

#include <QImage>
#include <cstdint>

class Graph;

/// @brief The picture of a chart that goes on the clipboard, sized for print.
class ClipboardImage {
public:
    /// @brief Largest side of the image; anything larger counts as an image that cannot be made.
    static constexpr int kMaxSide = 16384;

    /// @brief Paints graph into an image of width x height tenths of a millimetre at resolution
    /// dots per inch; a null image when it cannot be made. The chart keeps its own layout.
    static QImage render(Graph& graph, std::int32_t width, std::int32_t height,
                         std::int32_t resolution);
    /// @brief Renders the image and puts it on the clipboard; false when it cannot be made.
    static bool push(Graph& graph, std::int32_t width, std::int32_t height,
                     std::int32_t resolution);
};
