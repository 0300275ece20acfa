#pragma once

#include <cstdint>
#include <string>

class Graph;

/// @brief Reads properties content and applies it to a chart, field by field.
///
/// A content that ends early, has a token without its "]", a token longer than a properties
/// file can hold, or a value no chart can show fails with "Graph: unexpected format!"; the
/// fields before the bad one stay applied, as they were read.
class PropertiesReader {
public:
    /// @brief Applies bytes to graph; throws GraphException on bad content.
    static void apply(Graph& graph, const std::string& bytes);

private:
    explicit PropertiesReader(const std::string& bytes) : m_bytes(bytes) {}
    std::string token();
    std::int32_t integer();
    std::int32_t integer(int low, int high);
    std::int32_t fontHeight();
    double real();
    [[noreturn]] static void fail();

    const std::string& m_bytes;
    std::size_t m_pos = 0;
};
