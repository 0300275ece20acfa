#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "curvex/IGrapher.h"

class Graph;

/// @brief The properties dialog's working copy of a chart's settings.
///
/// The pages show and change the copy while the user works; the chart changes only when a page
/// applies. Flags are ints, as the chart keeps them.
struct PropertiesCopy {
    /// @brief What the copy holds about one axis.
    struct AxisCopy {
        int linear = 1;
        int autoscale = 1;
        double minimum = 0;
        double maximum = 1;
        int majorShown = 1;
        int minorShown = 1;
        int majorCount = 4;
        int minorCount = 1;
        int majorLabels = 1;
        int minorLabels = 1;
        int majorGrid = 1;
        int minorGrid = 1;
        std::string label;
        std::string format;
    };
    /// @brief The text elements of the Fonts page, in the order of its list.
    enum FontItem { Title, Legend, XLabel, YLabel, XDigits, YDigits, FontItemCount };
    /// @brief Face, logical height and colour of one text element.
    struct FontCopy {
        std::string face;
        int height = 0;
        std::uint32_t color = 0;
    };
    /// @brief The look of one profile, in key order.
    struct ProfileCopy {
        int key = 0;
        std::string name;
        int width = 1;
        int type = LT_SOLID;
        std::uint32_t color = 0;
        int shown = 1;
        std::string pattern;
    };

    AxisCopy x;
    AxisCopy y;
    int selectionMode = 0;
    LineTemplate markerLine;
    int showTime = 700;
    int delayTime = 300;

    int majorLength = 8;
    int minorLength = 5;

    int borderVisible = 1;
    std::uint32_t borderColor = 0;
    std::uint32_t background = 0xFFFFFF;
    std::uint32_t frameColor = 0;
    int legendVisible = 0;
    int legendPosition = 1;
    int sampleLength = 30;
    int titleVisible = 1;
    std::string title;
    int gridType = LT_SOLID;
    std::string gridPattern;

    std::array<FontCopy, FontItemCount> fonts;

    /// @brief An unnamed profile that shares a group with a named one: a piece of that curve,
    /// such as a continuation drawn dashed beside it.
    struct Follower {
        int key = 0;
        /// Position in profiles of the curve it belongs to.
        int leader = 0;
    };

    /// @brief The profiles the user edits, in key order: those with a name, and unnamed ones that
    /// belong to no named curve. The pieces of a named curve are not among them.
    std::vector<ProfileCopy> profiles;
    /// @brief The pieces of the named curves; they take their curve's colour and visibility.
    std::vector<Follower> followers;
    /// @brief Position in profiles of the profile the Profiles page shows; -1 when none.
    int currentProfile = -1;

    /// @brief Reads every field from graph.
    void load(Graph& graph);
    /// @brief Reads the tick flags, counts and lengths again; a kind of ticks counts as shown
    /// only when the chart shows it with a count and a length above 0.
    void loadTicks(Graph& graph);
    /// @brief Position in profiles of the profile with this key, or of the curve it is a piece
    /// of; -1 when none.
    int positionOf(int key) const;
};
