#pragma once

#include <QRect>

/// @brief A rectangle in host client pixels with exclusive right and bottom edges.
struct ChartRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    /// @brief right - left (negative when reversed).
    int width() const { return right - left; }
    /// @brief bottom - top (negative when reversed).
    int height() const { return bottom - top; }
    /// @brief Whether (x, y) lies inside without touching an edge.
    bool strictlyContains(int x, int y) const {
        return x > left && x < right && y > top && y < bottom;
    }
    /// @brief The same area as a QRect (whose right and bottom are inclusive).
    QRect toQRect() const { return QRect(left, top, right - left, bottom - top); }
};
