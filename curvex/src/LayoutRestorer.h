#pragma once

#include "ChartGeometry.h"
#include "Graph.h"

/// @brief Puts a chart's total rectangle and layout back however a painting off the host ends,
/// so that clicks and keys keep working against what the host shows.
class LayoutRestorer {
public:
    /// @brief Remembers graph's rectangle and layout as they are now.
    explicit LayoutRestorer(Graph& graph)
        : m_graph(graph), m_total(graph.totalRect()), m_geometry(graph.geometry()) {}
    ~LayoutRestorer() {
        m_graph.totalRect() = m_total;
        m_graph.setGeometry(m_geometry);
    }
    LayoutRestorer(const LayoutRestorer&) = delete;
    LayoutRestorer& operator=(const LayoutRestorer&) = delete;

private:
    Graph& m_graph;
    GrapherRect m_total;
    ChartGeometry m_geometry;
};
