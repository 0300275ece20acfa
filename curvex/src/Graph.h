#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "AxisSettings.h"
#include "ChartGeometry.h"
#include "GroupTable.h"
#include "LegendSettings.h"
#include "LinePen.h"
#include "Profile.h"
#include "TextItem.h"
#include "curvex/IGrapher.h"

class ChartPainter;
class HostHook;
class QPainter;
class Selection;

/// @brief Everything one chart shows: its profiles and groups, the chart-wide elements, the
/// host window it paints, and the locks that keep the flashing worker and the host apart.
///
/// Failures are thrown as GraphException, ProfileException or GroupException with the text
/// the user is shown.
class Graph {
public:
    using ProfileMap = std::map<int, std::unique_ptr<Profile>>;

    /// @brief A chart with the default settings, no profiles and a stopped flashing worker.
    Graph();
    /// @brief Ends the flashing worker before anything it reads goes away.
    ~Graph();
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    /// @brief Takes host as the window to paint and its client area as the total rectangle.
    void setHost(QWidget* host);
    QWidget* host() const { return m_host.data(); }
    /// @brief Puts the chart in front of the host's own event handling.
    void hook();
    /// @brief Gives the host its events back; harmless when not hooked or the host is gone.
    void unhook();
    /// @brief Whether the chart stands in front of its host.
    bool hooked() const { return m_hook != nullptr; }

    /// @brief Repaints the host at once when redraw is enabled (host's thread only).
    void requestRepaint();
    /// @brief Has the host's thread repaint soon; callable from any thread.
    void requestRepaintAsync();
    /// @brief Non-zero while changes repaint the host.
    int redraw() const { return m_redraw; }
    /// @brief Enables (non-zero) or disables repainting after changes.
    void setRedraw(int redraw) { m_redraw = redraw; }

    /// @brief Lays the chart out and paints its total rectangle onto out.
    void paint(QPainter& out, const QFont& defaultFont);
    /// @brief Lays the chart out and paints it straight onto p, for pictures of any device.
    void paintPicture(QPainter& p, const QFont& defaultFont);
    /// @brief The layout of the last paint.
    const ChartGeometry& geometry() const { return m_geometry; }
    /// @brief Replaces the layout that clicks and keys are interpreted against.
    void setGeometry(const ChartGeometry& geometry) { m_geometry = geometry; }

    /// @name Chart-wide elements, read and changed in place by the item operations, the
    /// properties files and the painter.
    /// @{
    TextItem& title() { return m_title; }
    TextItem& xLabel() { return m_xLabel; }
    TextItem& yLabel() { return m_yLabel; }
    AxisSettings& xAxis() { return m_xAxis; }
    AxisSettings& yAxis() { return m_yAxis; }
    LegendSettings& legend() { return m_legend; }
    int& borderVisible() { return m_borderVisible; }
    LinePen& border() { return m_border; }
    std::uint32_t& background() { return m_background; }
    LinePen& markerLine() { return m_markerLine; }
    /// @brief The rectangle round the plot area.
    LinePen& frame() { return m_frame; }
    /// @brief The tick lines of both axes.
    LinePen& tickLine() { return m_tickLine; }
    int& dynamicAddData() { return m_dynamicAddData; }
    /// @brief The total rectangle; its address stays valid for the life of the chart.
    GrapherRect& totalRect() { return m_total; }
    /// @}

    /// @brief Adds an empty profile and returns its key.
    int addProfile(const std::string& name, std::uint32_t color);
    /// @brief The profile with this key; throws "FindProfile: requested profile not found!".
    Profile& findProfile(int key);
    /// @brief The profile with this key or nullptr.
    Profile* profile(int key) const;
    /// @brief Position of key among all profiles in key order; -1 when unknown.
    int position(int key) const;
    /// @brief Deletes one profile, or every profile for key 0; an autoscaled axis takes the
    /// data range of the profiles left.
    void deleteProfile(int key);
    /// @brief Every profile by ascending key, the order of drawing and of the legend.
    const ProfileMap& profiles() const { return m_profiles; }
    /// @brief Smallest and largest x and y over every point of every profile, each axis over
    /// the profiles that widen it (see setProfileScaling).
    ///
    /// Kept up to date as points arrive, so that adding many profiles costs no rescan of the
    /// ones already there; only a profile that loses points has the range computed afresh.
    DataBounds dataRange() const;
    /// @brief Lets a profile's points widen the data range of the axes of the GrapherAxis bits
    /// axes only, so that a curve the host draws beside the others can run off the plot
    /// instead of stretching an autoscaled axis. Throws for an unknown key.
    void setProfileScaling(int key, int axes);

    /// @brief Replaces a profile's points (appends them with dynamic add data) and sets both
    /// axis ranges to the data range.
    void setData(int key, const double* x, const double* y, int count);
    /// @brief Appends points; with dynamic add data the axes follow every point.
    void appendData(int key, const double* x, const double* y, int count);
    /// @brief Stores a range of GI_XRANGE or GI_YRANGE; throws when minimum > maximum.
    void setRange(int item, double minimum, double maximum);
    /// @brief Sets the mode of X and/or Y; logarithmic is refused for a range with a negative
    /// end.
    void setAxisModes(bool x, bool y, bool logarithmic);

    /// @brief The groups; changed only under the data lock, read by the flashing worker.
    GroupTable& groups() { return m_groups; }
    /// @brief Picking, blinking and the marker.
    Selection& selection() { return *m_selection; }

    /// @brief Guards the profile map, the points and the groups against the flashing worker.
    std::mutex& dataMutex() { return m_dataMutex; }
    /// @brief Serialises the mouse and key handling and the selection mode.
    std::mutex& selectionMutex() { return m_selectionMutex; }
    /// @brief Serialises saving and loading of properties and archives.
    std::mutex& propertiesMutex() { return m_propertiesMutex; }

private:
    Profile& lookUpForData(int key);
    void setRangesToData();
    // An autoscaled axis reports the range of the data left as soon as points go, as it does
    // when points come, not only from the next paint on.
    void followData();
    void widenRange(const DataBounds& bounds, int axes) const;
    void recomputeRange() const;

    QPointer<QWidget> m_host;
    std::unique_ptr<HostHook> m_hook;
    // Queued repaints from the worker are addressed to this object, so they die with the chart.
    std::unique_ptr<QObject> m_repaintContext;
    int m_redraw = 1;
    GrapherRect m_total;

    TextItem m_title{"title", 0, 1, ChartFont("Tahoma", 28)};
    TextItem m_xLabel{"", 0, 0, ChartFont("Tahoma", 24)};
    TextItem m_yLabel{"", 0, 0, ChartFont("Tahoma", 24)};
    AxisSettings m_xAxis;
    AxisSettings m_yAxis;
    LegendSettings m_legend;
    int m_borderVisible = 1;
    LinePen m_border{2, 0};
    std::uint32_t m_background = 0xFFFFFF;
    LinePen m_markerLine{1, 0xFF0000};
    LinePen m_frame{2, 0};
    LinePen m_tickLine{2, 0};
    int m_dynamicAddData = 0;
    ChartGeometry m_geometry;
    std::unique_ptr<ChartPainter> m_painter;

    std::mutex m_dataMutex;
    std::mutex m_selectionMutex;
    std::mutex m_propertiesMutex;
    ProfileMap m_profiles;
    int m_lastKey = 0;
    // The data range of all profiles; stale after a profile lost points.
    mutable DataBounds m_range;
    mutable bool m_rangeXSet = false;
    mutable bool m_rangeYSet = false;
    mutable bool m_rangeStale = false;
    GroupTable m_groups;
    // Last member: destroyed first, which ends the worker while the profiles still exist.
    std::unique_ptr<Selection> m_selection;
};
