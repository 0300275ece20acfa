#pragma once

/// @brief The values a chart accepts for its numeric settings, from a caller or a file.
///
/// Beyond these, a setting would no longer describe a chart but a hang (millions of ticks) or
/// an overflow (lines billions of pixels long), so such values are refused.
struct ValueLimits {
    static constexpr int kMaxMajorCount = 1000;
    static constexpr int kMaxMinorCount = 100;
    static constexpr int kMaxTickLength = 1000;
    static constexpr int kMaxFontHeight = 500;
    static constexpr int kMaxSampleLength = 1000;
    /// @brief Longest text that a properties file can carry.
    static constexpr int kMaxTokenLength = 253;

    /// @brief Whether low <= value <= high.
    static bool inRange(int value, int low, int high) { return value >= low && value <= high; }
};
