#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "LinePen.h"
#include "curvex/IGrapher.h"

/// @brief The smallest and largest x and y over a set of points.
struct DataBounds {
    double xMin = 0;
    double xMax = 1;
    double yMin = 0;
    double yMax = 1;
};

/// @brief One data series of a chart: its points, its legend name and its line.
///
/// The points are kept in two arrays of equal length. The shown flag is written by the
/// flashing worker while the host's thread paints, hence atomic.
class Profile {
public:
    /// @brief An empty profile; an empty name keeps it out of the legend.
    Profile(int key, const std::string& name, std::uint32_t color);

    /// @brief The profile's key, non-zero and unique in its chart.
    int key() const { return m_key; }
    /// @brief The legend text.
    const std::string& name() const { return m_name; }
    /// @brief Whether the profile has a legend entry (it was created with a name).
    bool inLegend() const { return m_inLegend; }
    /// @brief Whether the profile is drawn; blinking switches it.
    bool shown() const { return m_shown.load(std::memory_order_relaxed) != 0; }
    /// @brief Shows or hides the profile; safe from the flashing worker.
    void setShown(bool shown) { m_shown.store(shown ? 1 : 0, std::memory_order_relaxed); }

    /// @brief The x values of the points.
    const std::vector<double>& x() const { return m_x; }
    /// @brief The y values of the points.
    const std::vector<double>& y() const { return m_y; }
    /// @brief Number of points.
    int count() const { return static_cast<int>(m_x.size()); }

    /// @brief Replaces the points by the first count values of x and y.
    void setData(const double* x, const double* y, int count);
    /// @brief Appends count points.
    void appendData(const double* x, const double* y, int count);
    /// @brief Point index as (x, y); fails on an empty profile or an index out of range.
    void point(int index, double& x, double& y) const;
    /// @brief Bounds of the points; x and y from 0 to 1 for an empty profile.
    DataBounds bounds() const;
    /// @brief GrapherAxis bits of the axes whose data range the points widen.
    int scaledAxes() const { return m_scaledAxes; }
    /// @brief Sets the axes whose data range the points widen.
    void setScaledAxes(int axes) { m_scaledAxes = axes; }

    /// @brief The line the profile is drawn with.
    LinePen& line() { return m_line; }
    const LinePen& line() const { return m_line; }

private:
    void extendBounds(std::size_t from);

    int m_key;
    std::string m_name;
    bool m_inLegend;
    std::atomic<int> m_shown{1};
    std::vector<double> m_x;
    std::vector<double> m_y;
    DataBounds m_bounds;
    int m_scaledAxes = GRAPHER_AXIS_X | GRAPHER_AXIS_Y;
    LinePen m_line;
};
