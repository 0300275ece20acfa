/*
 * Lays a chart out at a size given in chart pixels and paints it through a scaled painter,
 * borrowing the chart's total rectangle for that one call.
 */
#include "ChartPicture.h"

#include <QPaintDevice>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "Graph.h"
#include "LayoutRestorer.h"

bool ChartPicture::paint(Graph& graph, QPaintDevice& device, std::int32_t width,
                         std::int32_t height) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // One scale for both directions, so that texts keep their shape on any device.
    const double scale = std::min(double(device.width()) / width, double(device.height()) / height);
    // A 400 x 300 chart on an 800 x 900 device gets min(2, 3) = 2, so it covers 800 x 600.
    if (scale > 0) painter.scale(scale, scale);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    LayoutRestorer restorer(graph);
    graph.totalRect() = {0, 0, width, height};
    QWidget* host = graph.host();
    graph.paintPicture(painter, host ? host->font() : QFont());
    return painter.end();
}
