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
    static bool setString(Graph& graph, int item, const std::string& text);
    static bool string(Graph& graph, int item, std::string& text);
    static bool setColor(Graph& graph, int item, std::uint32_t color);
    static bool color(Graph& graph, int item, std::uint32_t& color);
    /// @brief Stores the flag unchanged, whatever non-zero value it has.
    static bool enable(Graph& graph, int item, int flag);
    static bool isEnabled(Graph& graph, int item, int& flag);
    static bool setValue(Graph& graph, int item, int value);
    static bool value(Graph& graph, int item, int& value);

private:
    static int* flag(Graph& graph, int item);
};
