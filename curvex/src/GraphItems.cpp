/*
 * Translates item numbers into reads and writes of the chart's own fields, with one switch for
 * each kind of setting: text, colour, flag and value. The same number can name different fields in
 * different switches; GI_XMAJORTICKS is the visibility of the ticks as a flag and their number as
 * a value. An item that a switch does not list ends in its default branch, so nothing is written
 * and the caller gets false. Setters and getters list their items separately and must be extended
 * together, except for the flags, which share one lookup. No lock is taken here.
 */
#include "GraphItems.h"

#include "Graph.h"
#include "ValueLimits.h"

// Returns the address of the flag inside the chart, so that enable and isEnabled work from one
// table. The pointer is valid as long as the chart exists, and nullptr marks a number that is not
// a flag.
int* GraphItems::flag(Graph& graph, int item) {
    AxisSettings& x = graph.xAxis();
    AxisSettings& y = graph.yAxis();
    switch (item) {
        case GI_TITLE:
            return &graph.title().visible;
        // The axis titles are listed for enable; isEnabled turns them away before it gets here.
        case GI_XLABEL:
            return &graph.xLabel().visible;
        case GI_YLABEL:
            return &graph.yLabel().visible;
        case GI_BORDER:
            return &graph.borderVisible();
        // While this flag is non-zero, Graph::followData may overwrite the axis range, and
        // Graph::setRange clears it. Switching it on through enable does not move the axis by
        // itself.
        case GI_XAUTOSCALE:
            return &x.autoscale;
        case GI_YAUTOSCALE:
            return &y.autoscale;
        case GI_XMAJORTICKS:
            return &x.majorTicks;
        case GI_YMAJORTICKS:
            return &y.majorTicks;
        case GI_XMINORTICKS:
            return &x.minorTicks;
        case GI_YMINORTICKS:
            return &y.minorTicks;
        case GI_XMAJORLABELS:
            return &x.majorLabels;
        case GI_YMAJORLABELS:
            return &y.majorLabels;
        case GI_XMINORLABELS:
            return &x.minorLabels;
        case GI_YMINORLABELS:
            return &y.minorLabels;
        case GI_XMAJORGRID:
            return &x.majorGrid;
        case GI_YMAJORGRID:
            return &y.majorGrid;
        case GI_XMINORGRID:
            return &x.minorGrid;
        case GI_YMINORGRID:
            return &y.minorGrid;
        case GI_LEGEND:
            return &graph.legend().visible;
        default:
            return nullptr;
    }
}

bool GraphItems::setString(Graph& graph, int item, const std::string& text) {
    switch (item) {
        case GI_TITLE:
            // An empty title hides the title but keeps the last text for later.
            if (text.empty()) {
                // After "Load" and then an empty text, string still returns "Load", and enabling
                // GI_TITLE shows it again.
                graph.title().visible = 0;
            } else {
                graph.title().text = text;
                graph.title().visible = 1;
            }
            return true;
        case GI_XLABEL:
        case GI_YLABEL: {
            TextItem& label = item == GI_XLABEL ? graph.xLabel() : graph.yLabel();
            // Unlike the chart title, an axis title does store the empty text, so the earlier one
            // is lost.
            label.text = text;
            label.visible = text.empty() ? 0 : 1;
            return true;
        }
        case GI_XFORMAT:
            graph.xAxis().format = text;
            return true;
        case GI_YFORMAT:
            graph.yAxis().format = text;
            return true;
        default:
            return false;
    }
}

// Gives the stored text whether or not it is visible, which for a hidden title is the last one
// that was not empty. For an item that is not accepted, text keeps what the caller had in it.
bool GraphItems::string(Graph& graph, int item, std::string& text) {
    switch (item) {
        case GI_TITLE:
            text = graph.title().text;
            return true;
        case GI_XLABEL:
            text = graph.xLabel().text;
            return true;
        case GI_YLABEL:
            text = graph.yLabel().text;
            return true;
        case GI_XFORMAT:
            text = graph.xAxis().format;
            return true;
        case GI_YFORMAT:
            text = graph.yAxis().format;
            return true;
        default:
            return false;
    }
}

bool GraphItems::setColor(Graph& graph, int item, std::uint32_t color) {
    switch (item) {
        case GI_TITLE:
            graph.title().color = color;
            return true;
        case GI_XLABEL:
            graph.xLabel().color = color;
            return true;
        case GI_YLABEL:
            graph.yLabel().color = color;
            return true;
        // The same number stands for the border's visibility in flag; here it reaches the colour
        // held by the border pen.
        case GI_BORDER:
            graph.border().setColor(color);
            return true;
        case GI_BACKGROUND:
            graph.background() = color;
            return true;
        case GI_XDIGITS:
            graph.xAxis().digitsColor = color;
            return true;
        case GI_YDIGITS:
            graph.yAxis().digitsColor = color;
            return true;
        default:
            return false;
    }
}

// Accepts the same items as setColor and leaves color untouched for others.
bool GraphItems::color(Graph& graph, int item, std::uint32_t& color) {
    switch (item) {
        case GI_TITLE:
            color = graph.title().color;
            return true;
        case GI_XLABEL:
            color = graph.xLabel().color;
            return true;
        case GI_YLABEL:
            color = graph.yLabel().color;
            return true;
        case GI_BORDER:
            color = graph.border().color();
            return true;
        case GI_BACKGROUND:
            color = graph.background();
            return true;
        case GI_XDIGITS:
            color = graph.xAxis().digitsColor;
            return true;
        case GI_YDIGITS:
            color = graph.yAxis().digitsColor;
            return true;
        default:
            return false;
    }
}

bool GraphItems::enable(Graph& graph, int item, int value) {
    int* target = flag(graph, item);
    if (!target) return false;
    *target = value;
    return true;
}

bool GraphItems::isEnabled(Graph& graph, int item, int& value) {
    // The axis titles have no query: their visibility follows their text.
    if (item == GI_XLABEL || item == GI_YLABEL) return false;
    const int* source = flag(graph, item);
    if (!source) return false;
    value = *source;
    return true;
}

// Each limit is checked before the write, so a refused value leaves the old one in place.
bool GraphItems::setValue(Graph& graph, int item, int value) {
    AxisSettings& x = graph.xAxis();
    AxisSettings& y = graph.yAxis();
    using L = ValueLimits;
    switch (item) {
        case GI_XMAJORTICKS:
        // The conditional yields a reference to one of the two axes, not a copy, so the assignment
        // reaches the chart. The item number alone decides which axis that is.
        case GI_YMAJORTICKS:
            if (!L::inRange(value, 0, L::kMaxMajorCount)) return false;
            (item == GI_XMAJORTICKS ? x : y).majorCount = value;
            return true;
        case GI_XMINORTICKS:
        case GI_YMINORTICKS:
            if (!L::inRange(value, 0, L::kMaxMinorCount)) return false;
            (item == GI_XMINORTICKS ? x : y).minorCount = value;
            return true;
        case GI_MAJORTICKLENGTH:
            if (!L::inRange(value, 0, L::kMaxTickLength)) return false;
            // Tick lengths have no item for a single axis, so both axes get the same number.
            // Writing only one would make value, which reads the X axis, wrong for the other.
            x.majorLength = y.majorLength = value;
            return true;
        case GI_MINORTICKLENGTH:
            if (!L::inRange(value, 0, L::kMaxTickLength)) return false;
            x.minorLength = y.minorLength = value;
            return true;
        // Grid types, unlike tick lengths, are kept for each axis on its own.
        case GI_XGRIDTYPE:
            x.grid.setType(value);
            return true;
        case GI_YGRIDTYPE:
            y.grid.setType(value);
            return true;
        case GI_LEGENDPOSITION:
            // The check takes Bottom as the lowest position and Right as the highest; a position
            // added to LegendSettings outside these two would be refused here.
            if (!L::inRange(value, LegendSettings::Bottom, LegendSettings::Right)) return false;
            graph.legend().position = value;
            return true;
        default:
            return false;
    }
}

bool GraphItems::value(Graph& graph, int item, int& value) {
    switch (item) {
        case GI_XMAJORTICKS:
            value = graph.xAxis().majorCount;
            return true;
        case GI_YMAJORTICKS:
            value = graph.yAxis().majorCount;
            return true;
        case GI_XMINORTICKS:
            value = graph.xAxis().minorCount;
            return true;
        case GI_YMINORTICKS:
            value = graph.yAxis().minorCount;
            return true;
        // The X axis answers for both, since setValue gives the two axes equal lengths.
        case GI_MAJORTICKLENGTH:
            value = graph.xAxis().majorLength;
            return true;
        case GI_MINORTICKLENGTH:
            value = graph.xAxis().minorLength;
            return true;
        case GI_XGRIDTYPE:
            value = graph.xAxis().grid.type();
            return true;
        case GI_YGRIDTYPE:
            value = graph.yAxis().grid.type();
            return true;
        case GI_LEGENDPOSITION:
            value = graph.legend().position;
            return true;
        default:
            return false;
    }
}
