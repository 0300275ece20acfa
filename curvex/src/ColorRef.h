#pragma once

#include <QColor>
#include <cstdint>

/// @brief Converts a 0x00BBGGRR colour of the interface into a QColor.
inline QColor colorFromRef(std::uint32_t ref) {
    return QColor(static_cast<int>(ref & 0xFF), static_cast<int>((ref >> 8) & 0xFF),
                  static_cast<int>((ref >> 16) & 0xFF));
}
