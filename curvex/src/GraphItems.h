#pragma once

#include <cstdint>
#include <string>

class Graph;

/// @brief The item operations: chart-wide settings addressed by GrapherItem numbers.
///
/// Each function returns false for an item number it does not accept (and for a value out
/// of range) and changes nothing then. None of them repaints.
class GraphItems {
public:
    /// @brief Title, axis titles (visible exactly when not empty) and number formats.
    static bool setString(Graph& graph, int item, const std::string& text);
    /// @brief A copy of the text of a string item.
    static bool string(Graph& graph, int item, std::string& text);
    /// @brief Colour of a text, the border, the background or the digits.
    static bool setColor(Graph& graph, int item, std::uint32_t color);
    /// @brief Reads the colour of an item.
    static bool color(Graph& graph, int item, std::uint32_t& color);
    /// @brief Stores the flag unchanged, whatever non-zero value it has.
    static bool enable(Graph& graph, int item, int flag);
    /// @brief Reads a flag; the axis titles have none to read.
    static bool isEnabled(Graph& graph, int item, int& flag);
    /// @brief Tick counts and lengths, grid line types, legend position.
    static bool setValue(Graph& graph, int item, int value);
    /// @brief Reads a value (tick lengths as the X axis has them).
    static bool value(Graph& graph, int item, int& value);

private:
    static int* flag(Graph& graph, int item);
};
