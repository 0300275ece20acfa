#pragma once

#include <atomic>

/// @brief What the user picked and how it is shown: the selection mode, the blinking curve or
/// group, and the marker.
///
/// The fields the flashing worker reads are atomic; the others belong to the host's thread.
struct SelectionState {
    /// @brief What the last pick asks of the blinking.
    enum Command { Stop = 0, Keep = 1, Start = 2 };

    /// @brief A GrapherSelectionMode.
    std::atomic<int> mode{0};
    /// @brief Key of the picked profile, 0 when none.
    std::atomic<int> selectedKey{0};
    int flashCommand = Stop;
    /// @brief Position in key order of the profile that blinks alone; -1 when none.
    int flashingIndex = -1;
    /// @brief A whole group blinks instead of one profile.
    std::atomic<int> groupFlashing{0};
    /// @brief Identifier of the blinking group; -1 when none.
    std::atomic<int> flashingGroup{-1};
    bool markerActive = false;
    /// @brief The marker sits on a data point and is drawn as a cross-hair with a circle.
    bool markerPointShown = false;
    double markerX = 0;
    double markerY = 0;
    int markerIndex = -1;
    /// @brief Milliseconds a blinking curve is shown, and hidden.
    std::atomic<int> showTime{700};
    std::atomic<int> delayTime{300};
};
