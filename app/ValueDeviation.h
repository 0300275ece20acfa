#pragma once

#include <limits>

/// @brief The largest deviation of one quantity over a temperature grid, B - A, with its sign,
/// and the temperature (K) where it occurs.
struct ValueDeviation {
    double value = std::numeric_limits<double>::quiet_NaN();
    double temperature = std::numeric_limits<double>::quiet_NaN();
};
