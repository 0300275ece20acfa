/*
 * Computes where the parts of a chart go, working from the outside in. The axis ranges are settled
 * first, because the label widths depend on them; then the legend takes its side, and the plot
 * gets what the titles and number labels leave. The run is no pure query: it changes the graph
 * through Axis::prepare() and placeLegend(). When the plot comes out too small, the geometry is
 * returned early with tooSmall still true and the text rectangles and axis labels unset.
 */
#include "ChartLayout.h"

#include <QString>
#include <algorithm>

#include "Graph.h"

namespace {

constexpr int kMinimumPlotSize = 50;

int textWidth(const QFontMetrics& metrics, const std::string& text) {
    return metrics.horizontalAdvance(
        QString::fromLatin1(text.data(), static_cast<int>(text.size())));
}

// Wider of the labels of the two ends, in the digits' font.
int labelWidth(const AxisSettings& axis) {
    // Needs the prepared range, since the texts measured are those of the final minimum and
    // maximum.
    const QFontMetrics& metrics = axis.digitsFont.metrics();
    return std::max(textWidth(metrics, Axis::labelText(axis, axis.minimum)),
                    textWidth(metrics, Axis::labelText(axis, axis.maximum)));
}

}  // namespace

ChartGeometry ChartLayout::compute(Graph& graph) {
    ChartGeometry g;
    const GrapherRect& t = graph.totalRect();
    g.total = {t.left, t.top, t.right, t.bottom};

    const DataBounds data = graph.dataRange();
    AxisSettings& xa = graph.xAxis();
    AxisSettings& ya = graph.yAxis();
    Axis::prepare(xa, data.xMin, data.xMax);
    Axis::prepare(ya, data.yMin, data.yMax);

    // Moves the border in by half its pen width, so that a thick line stays inside the total
    // rectangle: width 5 gives 2 pixels.
    const int inset = std::max(1, graph.border().width() / 2);
    g.border = {g.total.left + inset, g.total.top + inset, g.total.right - inset,
                g.total.bottom - inset};

    placeLegend(graph, g);
    g.remaining = g.total;
    if (g.legendShown) {
        switch (graph.legend().position) {
            case LegendSettings::Bottom:
                g.remaining.bottom = g.legend.top;
                break;
            case LegendSettings::Left:
                g.remaining.left = g.legend.right;
                break;
            case LegendSettings::Right:
                g.remaining.right = g.legend.left;
                break;
            default:
                break;
        }
    }
    const ChartRect& r = g.remaining;
    const TextItem& title = graph.title();
    const TextItem& xLabel = graph.xLabel();
    const TextItem& yLabel = graph.yLabel();

    ChartRect& plot = g.plot;
    const int hY = ya.digitsFont.cellHeight();
    // Without a title, about half a line of digits stays free above the plot, because the top y
    // label is centred on the plot's edge: a cell height of 16 gives 10 pixels.
    plot.top = title.visible ? r.top + title.font.cellHeight() + 5 : r.top + (hY + 5) / 2;
    plot.bottom = r.bottom - 5;
    if (xLabel.visible) plot.bottom -= xLabel.font.cellHeight();
    if (xa.majorLabels || xa.minorLabels) plot.bottom -= xa.digitsFont.cellHeight() + 2;
    plot.left = r.left + 5;
    if (yLabel.visible) plot.left += yLabel.font.cellHeight() + 2;
    plot.right = r.right - 10;
    const int wX = labelWidth(xa);
    // The x labels are centred on their ticks, so those at the ends reach half their width past
    // the plot; wX / 2 is kept for that on both sides.
    if (ya.majorLabels || ya.minorLabels) {
        plot.left += labelWidth(ya) + wX / 2;
        plot.right -= wX / 2;
    }
    if (plot.width() < kMinimumPlotSize || plot.height() < kMinimumPlotSize) return g;

    g.tooSmall = false;
    g.title = {plot.left, r.top, plot.right, plot.top};
    g.yLabel = {r.left, plot.top, r.left + yLabel.font.cellHeight() + 2, plot.bottom};
    g.yDigits = {g.yLabel.right, plot.top, plot.left - wX / 2, plot.bottom};
    g.xLabel = {plot.left, r.bottom - xLabel.font.cellHeight() - 2, plot.right, r.bottom};
    g.xDigits = {plot.left, plot.bottom + 2, plot.right, g.xLabel.top};
    g.xLabels = Axis::labels(xa);
    g.yLabels = Axis::labels(ya);
    // The plot is at least 50 by 50 pixels here, so neither division is by zero. The marker keys
    // use these values as their step.
    g.pixelX = (xa.maximum - xa.minimum) / plot.width();
    g.pixelY = (ya.maximum - ya.minimum) / plot.height();
    return g;
}

void ChartLayout::placeLegend(Graph& graph, ChartGeometry& g) {
    LegendSettings& legend = graph.legend();
    const ChartRect& total = g.total;
    if (!legend.visible) {
        // A hidden legend forgets its side: shown again, it starts at the bottom.
        legend.position = LegendSettings::Bottom;
        g.legend = {total.left, total.bottom, total.right, total.bottom};
        return;
    }
    const QFontMetrics& metrics = legend.font.metrics();
    int w = 0;
    int h = 0;
    int entries = 0;
    for (const auto& item : graph.profiles()) {
        if (!item.second->inLegend()) continue;
        ++entries;
        // The entries share one size, that of the widest name plus its line sample and a gap on
        // both sides of the sample.
        w = std::max(
            w, textWidth(metrics, item.second->name()) + legend.sampleLength + 2 * legend.gap);
        h = std::max(h, metrics.height());
    }
    g.entryWidth = w;
    g.entryHeight = h;
    // With an entry wider than half the chart, legendShown stays false and compute() leaves the
    // whole area to the rest.
    if (total.width() / 2 < w) return;
    g.legendShown = true;
    if (legend.position == LegendSettings::Bottom) {
        int rows = 1;
        int running = 0;
        // Counts rows by laying the entries side by side: at a total width of 400 and w = 120 the
        // fourth brings running to 480, so it opens row 2 and running restarts at 120. An exact
        // fit counts as full.
        for (int i = 0; i < entries; ++i) {
            running += w;
            if (running >= total.width()) {
                ++rows;
                running = w;
            }
        }
        g.legend = {total.left, total.bottom - (h + 1) * rows, total.right, total.bottom};
        return;
    }
    int width = w;
    int count = 0;
    // Fills columns from the top: with height 100 and h = 15 the sixth entry still fits, as 16 * 5
    // + 15 = 95, and the seventh opens a column. Columns are added only while their total width
    // stays within half the chart.
    for (int i = 0; i < entries; ++i) {
        if ((h + 1) * count + h < total.height()) {
            ++count;
        } else {
            if (total.width() / 2 < width + w) break;
            count = 1;
            width += w;
        }
    }
    if (legend.position == LegendSettings::Right)
        g.legend = {total.right - width, total.top, total.right, total.bottom};
    else
        g.legend = {total.left, total.top, total.left + width, total.bottom};
}
