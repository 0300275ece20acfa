#pragma once

#include <cstdint>
#include <string>

#include "FontSpec.h"

/// @brief A text element of the chart: the title or an axis title.
struct TextItem {
    std::string text;
    std::uint32_t color = 0;
    int visible = 0;
    FontSpec font;
};
