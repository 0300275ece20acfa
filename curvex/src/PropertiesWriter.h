#pragma once

#include <cstdint>
#include <string>

class Graph;

/// @brief Writes a chart's appearance in the properties format: bracketed text tokens,
/// little-endian 32-bit ints and 64-bit IEEE doubles, in a fixed order, without separators.
class PropertiesWriter {
public:
    /// @brief The properties content of graph.
    static std::string write(Graph& graph);

private:
    explicit PropertiesWriter(std::string& out) : m_out(out) {}
    void token(const std::string& text);
    void integer(std::int32_t value);
    void real(double value);

    std::string& m_out;
};
