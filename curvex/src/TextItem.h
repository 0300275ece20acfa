#pragma once

#include <cstdint>
#include <string>

#include "ChartFont.h"

/// @brief A text element of the chart: the title or an axis title.
struct TextItem {
    std::string text;
    std::uint32_t color = 0;
    int visible = 0;
    ChartFont font;
};
