#pragma once

#include <QColor>

#include <cstdint>

/// @brief The colour of a 0x00BBGGRR value, as species colours are kept in the core and files.
inline QColor ColourFromValue(std::uint32_t value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

/// @brief The 0x00BBGGRR value of a colour.
inline std::uint32_t ColourValue(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.red()) |
           static_cast<std::uint32_t>(colour.green()) << 8 |
           static_cast<std::uint32_t>(colour.blue()) << 16;
}
