#pragma once

#include <cstdint>

#include "ChartFont.h"

/// @brief Where the legend goes and how its entries look.
struct LegendSettings {
    enum Position { Bottom = 1, Left = 2, Right = 3 };

    int visible = 0;
    int position = Left;
    ChartFont font{"Arial", 16};
    std::uint32_t textColor = 0;
    /// @brief Length of the sample line in front of each name.
    int sampleLength = 30;
    /// @brief Gap around the sample line.
    int gap = 8;
};
