#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// @brief The temperatures of a table or plot: from a first value by repeated addition of a step
/// (accumulated in double precision), or the same walk downwards.
///
/// The walk is refused before it starts when it could not end or would not make sense: a first
/// temperature or a step that is not greater than 0 (also NaN), a step too small to move the
/// temperature on, or more than kMaxPoints temperatures.
class TemperatureGrid {
public:
    /// @brief The largest number of temperatures a walk may produce.
    static constexpr std::size_t kMaxPoints = 10000000;

    /// @brief Fills @p points with the walk.
    ///
    /// Ascending: T starts at @p from and grows by @p step while T <= @p to. Descending: T starts
    /// at @p to and falls by @p step while T >= @p from. With @p from above @p to there is no
    /// temperature, which is not an error.
    /// @return false with the reason in @p error (when given) and @p points left as they were.
    static bool Build(double from, double to, double step, bool descending,
                      std::vector<double>& points, std::string* error = nullptr);

    /// @brief The reason Build would refuse these bounds, or an empty text when it would not.
    static std::string Check(double from, double to, double step);
};
