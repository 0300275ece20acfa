#include "PropertiesCopy.h"

#include <utility>

#include "Graph.h"
#include "Selection.h"

namespace {

void loadAxis(PropertiesCopy::AxisCopy& copy, const AxisSettings& axis, const TextItem& label) {
    copy.linear = axis.logarithmic ? 0 : 1;
    copy.autoscale = axis.autoscale;
    copy.minimum = axis.minimum;
    copy.maximum = axis.maximum;
    copy.majorLabels = axis.majorLabels;
    copy.minorLabels = axis.minorLabels;
    copy.majorGrid = axis.majorGrid;
    copy.minorGrid = axis.minorGrid;
    copy.label = label.text;
    copy.format = axis.format;
}

PropertiesCopy::FontCopy fontOf(const ChartFont& font, std::uint32_t color) {
    return {font.face(), font.height(), color};
}

}  // namespace

void PropertiesCopy::load(Graph& graph) {
    loadAxis(x, graph.xAxis(), graph.xLabel());
    loadAxis(y, graph.yAxis(), graph.yLabel());
    const SelectionState& state = graph.selection().state();
    selectionMode = state.mode;
    markerLine = graph.markerLine().lineTemplate();
    showTime = state.showTime;
    delayTime = state.delayTime;
    loadTicks(graph);

    borderVisible = graph.borderVisible();
    borderColor = graph.border().color();
    background = graph.background();
    frameColor = graph.frame().color();
    const LegendSettings& legend = graph.legend();
    legendVisible = legend.visible;
    legendPosition = legend.position;
    sampleLength = legend.sampleLength;
    titleVisible = graph.title().visible;
    title = graph.title().text;
    gridType = graph.xAxis().grid.type();
    gridPattern = graph.xAxis().grid.pattern();

    fonts[Title] = fontOf(graph.title().font, graph.title().color);
    fonts[Legend] = fontOf(legend.font, legend.textColor);
    fonts[XLabel] = fontOf(graph.xLabel().font, graph.xLabel().color);
    fonts[YLabel] = fontOf(graph.yLabel().font, graph.yLabel().color);
    fonts[XDigits] = fontOf(graph.xAxis().digitsFont, graph.xAxis().digitsColor);
    fonts[YDigits] = fontOf(graph.yAxis().digitsFont, graph.yAxis().digitsColor);

    profiles.clear();
    for (const auto& entry : graph.profiles()) {
        const Profile& profile = *entry.second;
        const LinePen& line = profile.line();
        profiles.push_back({profile.key(), profile.name(), line.width(), line.type(), line.color(),
                            profile.shown() ? 1 : 0, line.pattern()});
    }
    if (currentProfile >= static_cast<int>(profiles.size())) currentProfile = -1;
}

void PropertiesCopy::loadTicks(Graph& graph) {
    const AxisSettings& xa = graph.xAxis();
    const AxisSettings& ya = graph.yAxis();
    majorLength = xa.majorLength;
    minorLength = xa.minorLength;
    for (auto [copy, axis] : {std::pair{&x, &xa}, std::pair{&y, &ya}}) {
        copy->majorCount = axis->majorCount;
        copy->minorCount = axis->minorCount;
        copy->majorShown = axis->majorTicks && axis->majorCount != 0 && majorLength > 0 ? 1 : 0;
        copy->minorShown = axis->minorTicks && axis->minorCount != 0 && minorLength > 0 ? 1 : 0;
    }
}
