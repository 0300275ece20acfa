#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// @brief One curve for the chart host window, owned by its sender for the call.
struct ChartDataRecord {
    /// @brief Chart title and profile name, 8-bit.
    std::string name;
    /// @brief 0x00BBGGRR
    std::uint32_t colour = 0;
    /// @brief Abscissae; as many as @ref y.
    std::vector<double> x;
    std::vector<double> y;
    std::string xTitle;
    std::string yTitle;
    /// @brief The marker goes to the first point at or above this abscissa.
    double markerX = 0.0;
};
