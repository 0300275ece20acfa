/*
 * Fills the dialog's working copy from a chart and finds the row of the copy that a profile key
 * belongs to. Data flows one way, from chart to copy. Axes, look and fonts are copied field by
 * field, while profiles are split in two lists: rows to edit, and followers that hold just the
 * index of their curve's row. The indexes refer to the list built in the same pass, so both lists
 * have to be rebuilt together.
 */
#include "PropertiesCopy.h"

#include <map>
#include <utility>

#include "Graph.h"
#include "Selection.h"

namespace {

// Turns the chart's logarithmic flag into its opposite, and leaves the tick counts and shown flags
// to loadTicks().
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

// The first named profile of the first group that holds key: the curve that an unnamed profile
// is a piece of. 0 when there is none.
int curveOf(Graph& graph, int key) {
    const int group = graph.groups().groupOf(key);
    if (group < 0) return 0;
    // The order of the group's keys decides which curve wins when a group holds several named
    // profiles.
    for (int member : graph.groups().keys(group)) {
        const Profile* profile = graph.profile(member);
        if (profile && !profile->name().empty()) return member;
    }
    return 0;
}

PropertiesCopy::FontCopy fontOf(const ChartFont& font, std::uint32_t color) {
    return {font.face(), font.height(), color};
}

// With keys 1 "A", 2 unnamed in A's group and 3 "B", the rows are A at 0 and B at 1, and the one
// follower is {2, 0}.
void loadProfiles(PropertiesCopy& copy, Graph& graph) {
    copy.profiles.clear();
    copy.followers.clear();
    std::map<int, int> positions;
    std::vector<std::pair<int, int>> pieces;  // (key, key of its curve)
    for (const auto& entry : graph.profiles()) {
        const Profile& profile = *entry.second;
        const int curve = profile.name().empty() ? curveOf(graph, profile.key()) : 0;
        if (curve != 0) {
            // The curve may come later in the loop than its piece and have no row yet, so the pair
            // waits until all rows are placed.
            pieces.emplace_back(profile.key(), curve);
            continue;
        }
        const LinePen& line = profile.line();
        positions[profile.key()] = static_cast<int>(copy.profiles.size());
        copy.profiles.push_back({profile.key(), profile.name(), line.width(), line.type(),
                                 line.color(), profile.shown() ? 1 : 0, line.pattern()});
    }
    // at() throws for a key without a row; it relies on each curve found by curveOf() being a
    // named profile that the loop above has listed.
    for (const auto& [key, curve] : pieces) copy.followers.push_back({key, positions.at(curve)});
    // The selection survives a reload by position, not by key: with 3 rows, 2 is kept and 3
    // becomes -1.
    if (copy.currentProfile >= static_cast<int>(copy.profiles.size())) copy.currentProfile = -1;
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
    // One grid style stands for both axes, taken from the x axis.
    gridType = graph.xAxis().grid.type();
    gridPattern = graph.xAxis().grid.pattern();

    fonts[Title] = fontOf(graph.title().font, graph.title().color);
    fonts[Legend] = fontOf(legend.font, legend.textColor);
    fonts[XLabel] = fontOf(graph.xLabel().font, graph.xLabel().color);
    fonts[YLabel] = fontOf(graph.yLabel().font, graph.yLabel().color);
    fonts[XDigits] = fontOf(graph.xAxis().digitsFont, graph.xAxis().digitsColor);
    fonts[YDigits] = fontOf(graph.yAxis().digitsFont, graph.yAxis().digitsColor);

    loadProfiles(*this, graph);
}

int PropertiesCopy::positionOf(int key) const {
    for (std::size_t i = 0; i < profiles.size(); ++i)
        if (profiles[i].key == key) return static_cast<int>(i);
    for (const Follower& follower : followers)
        if (follower.key == key) return follower.leader;
    return -1;
}

void PropertiesCopy::loadTicks(Graph& graph) {
    const AxisSettings& xa = graph.xAxis();
    const AxisSettings& ya = graph.yAxis();
    // The x axis supplies the lengths for both axes, and they must be set before the loop, which
    // tests them.
    majorLength = xa.majorLength;
    minorLength = xa.minorLength;
    for (auto [copy, axis] : {std::pair{&x, &xa}, std::pair{&y, &ya}}) {
        copy->majorCount = axis->majorCount;
        copy->minorCount = axis->minorCount;
        // A count of 4 with ticks switched on still gives 0 when the length is 0.
        copy->majorShown = axis->majorTicks && axis->majorCount != 0 && majorLength > 0 ? 1 : 0;
        copy->minorShown = axis->minorTicks && axis->minorCount != 0 && minorLength > 0 ? 1 : 0;
    }
}
