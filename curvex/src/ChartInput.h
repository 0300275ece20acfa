#pragma once

class Graph;

/// @brief The chart's handling of the host's mouse clicks and keys.
///
/// Both run under the selection lock on the host's thread and interpret positions against the
/// layout of the last paint. The host sees every event afterwards, except the Tab keys that
/// the chart uses to walk its profiles.
class ChartInput {
public:
    /// @brief Left button pressed at (x, y) in host client pixels.
    static void leftButton(Graph& graph, int x, int y, bool control);
    /// @brief A key pressed (a Qt::Key); true when the chart used it up.
    static bool keyPress(Graph& graph, int key, bool shift);

private:
    static void legendClick(Graph& graph, int x, int y);
    static void plotClick(Graph& graph, int x, int y, bool control);
    static void tab(Graph& graph, bool backwards);
    static bool moveOnProfile(Graph& graph, int key);
    static bool moveFree(Graph& graph, int key);
};
