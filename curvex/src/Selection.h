#pragma once

#include "FlashWorker.h"
#include "SelectionState.h"
#include "curvex/IGrapher.h"

class Graph;
class Profile;

/// @brief Picking curves, making them blink and placing the marker.
///
/// Owns the chart's flashing worker. Everything but flashStep() runs on the host's thread;
/// flashStep() runs on the worker and touches only shown flags, under the data lock.
class Selection {
public:
    /// @brief How StartFlashGroup ended.
    enum class GroupStart { Started, AlreadyFlashing, NotFound };

    /// @brief The selection of graph, with its worker started and stopped.
    explicit Selection(Graph& graph);
    ~Selection();

    /// @brief What is picked and how it is shown.
    SelectionState& state() { return m_state; }
    /// @brief Whether a marker line mode is on (not blinking).
    bool isMarkerMode() const { return m_state.mode != 0; }
    /// @brief Whether the flashing worker is stopped.
    bool workerStopped() const { return m_worker.stopped(); }

    /// @brief Stops the worker, forgets the blinking group, shows every profile, repaints.
    void stopFlashing();
    /// @brief Lets a stopped worker run, starting with the hidden phase.
    void startWorker();
    /// @brief Sets the shown flag of every profile of a group.
    void showGroup(int id, bool shown, bool repaint = true);
    /// @brief Puts the marker on point index of profile.
    void takePoint(const Profile& profile, int index);
    /// @brief Records a hit on the curve at position (key order) with this key and point.
    void selectOnCurve(int position, int key, int point, bool control);
    /// @brief Applies the flash command of the last pick.
    void afterPick();
    /// @brief One blink: toggles the blinking curve or group and returns the pause in ms.
    int flashStep();

    /// @brief Blinks one profile (key 0 stops blinking).
    void flashProfile(int key);
    /// @brief Puts the marker on a profile's point at x, or at (x, y) for key 0.
    void setMarkerPos(int key, double x, double y);
    /// @brief Makes a whole group blink.
    GroupStart startFlashGroup(int id);
    /// @brief Ends the blinking of a group.
    void stopFlashGroup(int id);
    /// @brief Stops blinking, then sets the mode; false for a mode that does not exist.
    bool setSelectionMode(int mode, const LineTemplate* markerLine);
    /// @brief Takes each duration that lies in 200 to 1000 ms.
    void setFlashDuration(int showTime, int delayTime);

private:
    Graph& m_graph;
    SelectionState m_state;
    // Phases belong to the worker; start() resets them only while it is stopped.
    int m_groupPhase = 0;
    int m_singlePhase = 0;
    // Last member: the thread ends before the state it reads goes away.
    FlashWorker m_worker;
};
