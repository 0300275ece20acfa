/*
 * Draws the chart from a freshly computed layout, either into a cached image that is then copied
 * to the target, or straight into the given painter as a vector picture. Both routes first pass
 * through paintNotice(), which stores the geometry in the graph and sets the background colour
 * that the later steps use. drawLayers() then works from back to front: curves and marker,
 * background strips around the plot, texts, border, frame, and last grid and ticks. For the curves
 * of the image, setProfilePen() must run before drawPolyline(), since it sets the m_segmented flag
 * that decides how the points are drawn.
 */
#include "ChartPainter.h"

#include <QLine>
#include <QPainter>
#include <QPainterPath>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <new>

#include "ChartLayout.h"
#include "ColorRef.h"
#include "Graph.h"
#include "Selection.h"

namespace {

const char* const kTooSmall = "window size is too small!";
// Up to this width a solid profile line is drawn segment by segment.
constexpr qreal kMaxSegmentedWidth = 3;

QString latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

// Writes text with its cell's top-left corner at (x, y) on a cell of background colour.
void drawCell(QPainter& p, int x, int y, const QString& text, const QFontMetrics& metrics,
              const QColor& background) {
    // The cell is measured with metrics but written in the painter's font, so the caller must set
    // the matching font first.
    p.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), background);
    // drawText() takes the baseline, not the top, hence the ascent is added.
    p.drawText(x, y + metrics.ascent(), text);
}

// Qt draws a rectangle's right and bottom lines at left + width and top + height. Taking 1 off
// keeps them on the last column and row: left 10 and width 100 put the lines at 10 and 109.
QRectF outline(const ChartRect& r) {
    return QRectF(r.left, r.top, r.width() - 1, r.height() - 1);
}

}  // namespace

QString ChartPainter::shortened(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width) return text;
    const QString dots = QStringLiteral("...");
    // Prefix widths grow with the prefix, so the longest fitting one is found by bisection.
    int fits = 0;
    // The whole text is already known to be too wide, so it serves as the upper bound. If 7 of 12
    // characters fit with the dots, the search tries 6, 9, 7 and 8 and ends at 7. When no prefix
    // fits, the dots are returned alone.
    int tooWide = static_cast<int>(text.size());
    while (tooWide - fits > 1) {
        const int middle = fits + (tooWide - fits) / 2;
        if (metrics.horizontalAdvance(text.left(middle) + dots) <= width)
            fits = middle;
        else
            tooWide = middle;
    }
    return text.left(fits) + dots;
}

bool ChartPainter::paintNotice(Graph& graph, QPainter& out, const QFont& defaultFont,
                               const ChartGeometry& g) {
    // Stored even when the plot is too small, so that clicks are always judged by the layout of
    // the latest paint.
    graph.setGeometry(g);
    // Set before the early return because the normal drawing needs it as well as the notice.
    m_background = colorFromRef(graph.background());
    if (!g.tooSmall) return false;
    out.fillRect(g.total.toQRect(), m_background);
    out.setFont(defaultFont);
    out.setPen(Qt::black);
    out.drawText(0, QFontMetrics(defaultFont).ascent(), QString::fromLatin1(kTooSmall));
    return true;
}

void ChartPainter::paint(Graph& graph, QPainter& out, const QFont& defaultFont) {
    const ChartGeometry g = ChartLayout::compute(graph);
    if (paintNotice(graph, out, defaultFont, g)) return;
    // Only the part of the chart that the target can show is drawn.
    QPaintDevice* device = out.device();
    // A chart 800 wide on a device 600 wide needs an image only 600 wide; a chart wholly outside
    // the device leaves nothing to draw.
    const QRect area = g.total.toQRect() & QRect(0, 0, device->width(), device->height());
    if (area.isEmpty()) return;
    const qreal ratio = device->devicePixelRatioF();
    // The image is sized in device pixels: an area of 300 by 200 at ratio 2 takes 600 by 400.
    // Setting the ratio on the image lets the drawing code go on using logical coordinates.
    const QSize pixels = area.size() * ratio;
    // The image is kept from paint to paint until its size or ratio changes. Its old content needs
    // no clearing, as drawLayers() begins by filling the chart's whole rectangle.
    if (m_image.size() != pixels || m_image.devicePixelRatioF() != ratio) {
        m_image = QImage(pixels, QImage::Format_RGB32);
        // QImage reports a failed allocation as a null image instead of throwing, so it is turned
        // into an exception before a painter is opened on it.
        if (m_image.isNull()) throw std::bad_alloc();
        m_image.setDevicePixelRatio(ratio);
    }
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is drawn to the target.
        QPainter p(&m_image);
        // Moves the visible area's corner to the image's origin, so the layers can use chart
        // coordinates unchanged.
        p.translate(-area.topLeft());
        drawLayers(p, graph, g, false);
    }
    out.drawImage(area.topLeft(), m_image);
}

void ChartPainter::paintPicture(Graph& graph, QPainter& p, const QFont& defaultFont) {
    const ChartGeometry g = ChartLayout::compute(graph);
    if (paintNotice(graph, p, defaultFont, g)) return;
    drawLayers(p, graph, g, true);
}

void ChartPainter::drawLayers(QPainter& p, Graph& graph, const ChartGeometry& g, bool vector) {
    const ChartRect& plot = g.plot;
    const ChartRect& t = g.total;
    p.fillRect(t.toQRect(), m_background);
    if (vector) {
        // A vector picture keeps what is painted over, so the curves are cut at the plot.
        p.save();
        p.setClipRect(plot.toQRect());
        drawProfilePaths(p, graph, g);
        drawMarker(p, graph, g);
        p.restore();
    } else {
        drawProfiles(p, graph, g);
        drawMarker(p, graph, g);
    }
    // These four strips cover what the curves and marker lines drew outside the plot, which is how
    // the image route cuts them. They must come after the curves and before the texts, which stand
    // on the strips.
    p.fillRect(ChartRect{t.left, t.top, t.right, plot.top}.toQRect(), m_background);
    p.fillRect(ChartRect{t.left, plot.bottom, t.right, t.bottom}.toQRect(), m_background);
    p.fillRect(ChartRect{t.left, plot.top, plot.left, plot.bottom}.toQRect(), m_background);
    p.fillRect(ChartRect{plot.right, plot.top, t.right, plot.bottom}.toQRect(), m_background);
    drawTexts(p, graph, g);
    if (graph.borderVisible()) {
        p.setPen(graph.border().pen());
        p.drawRect(outline(g.border));
    }
    // Drawn after the strips, which would otherwise paint over the parts of the line that lie
    // outside the plot.
    p.setPen(graph.frame().pen());
    p.drawRect(outline(plot));
    drawTicks(p, graph, g);
}

void ChartPainter::drawProfilePaths(QPainter& p, Graph& graph, const ChartGeometry& g) {
    const AxisMap mapX(graph.xAxis(), g.plot.left, g.plot.right, false);
    const AxisMap mapY(graph.yAxis(), g.plot.top, g.plot.bottom, true);
    // drawPath() also fills with the current brush, which would turn an open curve into an area.
    p.setBrush(Qt::NoBrush);
    for (const auto& item : graph.profiles()) {
        const Profile& profile = *item.second;
        if (!profile.shown() || profile.count() == 0) continue;
        p.setPen(profile.line().pen());
        const double* xs = profile.x().data();
        const double* ys = profile.y().data();
        QPainterPath piece;
        int points = 0;
        // Draws the piece gathered so far and starts an empty one. A piece of one point has no
        // line and is dropped.
        auto flush = [&] {
            if (points >= 2) p.drawPath(piece);
            piece = QPainterPath();
            points = 0;
        };
        for (int i = 0; i < profile.count(); ++i) {
            // A value that is not a number ends the piece: with the third of five points missing,
            // the result is two paths, 1 to 2 and 4 to 5.
            if (std::isnan(xs[i]) || std::isnan(ys[i])) {
                flush();
                continue;
            }
            // Floating-point positions are kept here, and no points are merged, unlike in
            // drawProfiles(), which works on whole pixels.
            const QPointF point(mapX.exact(xs[i]), mapY.exact(ys[i]));
            if (points++ == 0)
                piece.moveTo(point);
            else
                piece.lineTo(point);
        }
        flush();
    }
}

void ChartPainter::drawProfiles(QPainter& p, Graph& graph, const ChartGeometry& g) {
    const AxisMap mapX(graph.xAxis(), g.plot.left, g.plot.right, false);
    const AxisMap mapY(graph.yAxis(), g.plot.top, g.plot.bottom, true);
    for (const auto& item : graph.profiles()) {
        const Profile& profile = *item.second;
        if (!profile.shown() || profile.count() == 0) continue;
        const double* xs = profile.x().data();
        const double* ys = profile.y().data();
        const int count = profile.count();
        // count is the most that can be needed. Only the first used entries are valid; the rest
        // may be left from another piece or profile.
        m_points.resize(count);
        int used = 0;
        // Must come before the loop, because drawPolyline() depends on the flag set here.
        setProfilePen(p, profile.line().pen());
        for (int i = 0; i < count; ++i) {
            // A point that is not a number breaks the line instead of pulling it off the plot.
            if (std::isnan(xs[i]) || std::isnan(ys[i])) {
                drawPolyline(p, used);
                used = 0;
                continue;
            }
            const QPoint point(mapX(xs[i]), mapY(ys[i]));
            // Points that land on the same pixel add nothing to the line but work.
            if (used == 0 || point != m_points[used - 1]) m_points[used++] = point;
        }
        drawPolyline(p, used);
    }
}

void ChartPainter::setProfilePen(QPainter& p, const QPen& pen) {
    // A thin solid line looks the same drawn as separate segments with square ends, which Qt
    // rasterises directly instead of stroking a path with joins: several times faster.
    m_segmented = pen.style() == Qt::SolidLine && pen.widthF() <= kMaxSegmentedWidth;
    // Wide or patterned lines are stroked as one polyline; separate segments would restart a dash
    // pattern at each point.
    if (!m_segmented) {
        p.setPen(pen);
        return;
    }
    QPen square(pen);
    // A square cap extends the line by half its width at both ends, which closes the notches where
    // separate segments meet.
    square.setCapStyle(Qt::SquareCap);
    p.setPen(square);
}

void ChartPainter::drawPolyline(QPainter& p, int count) {
    // A piece needs two points to make a line, so a lone point between two breaks draws nothing.
    if (count < 2) return;
    if (!m_segmented) {
        // The length is passed on its own because m_points is usually larger than the piece.
        p.drawPolyline(m_points.constData(), count);
        return;
    }
    // A piece of n points has n - 1 segments: 4 points give 3 lines.
    m_segments.resize(count - 1);
    for (int i = 1; i < count; ++i) m_segments[i - 1] = QLine(m_points[i - 1], m_points[i]);
    p.drawLines(m_segments);
}

void ChartPainter::drawMarker(QPainter& p, Graph& graph, const ChartGeometry& g) {
    const SelectionState& s = graph.selection().state();
    // Nothing is drawn in flash mode, without profiles, or before the marker has been placed.
    if (s.mode == SM_FLASH || graph.profiles().empty() || !s.markerActive) return;
    // The marker is stored in data values and mapped at each paint, so it keeps its place in the
    // data when the range or the window changes.
    const int x = AxisMap(graph.xAxis(), g.plot.left, g.plot.right, false)(s.markerX);
    const int y = AxisMap(graph.yAxis(), g.plot.top, g.plot.bottom, true)(s.markerY);
    p.setPen(graph.markerLine().pen());
    // Each marker mode draws its own line. When the marker sits on a curve point both are drawn,
    // and a small circle marks the crossing.
    const bool vertical = s.mode == SM_VERTICAL || s.markerPointShown;
    const bool horizontal = s.mode == SM_HORIZONTAL || s.markerPointShown;
    if (vertical) p.drawLine(x, g.plot.top, x, g.plot.bottom);
    if (horizontal) p.drawLine(g.plot.left, y, g.plot.right, y);
    if (vertical && horizontal) {
        p.setBrush(Qt::white);
        p.drawEllipse(QPoint(x, y), 2, 2);
        // The brush must be cleared again: the border and frame are drawn later with drawRect(),
        // which would fill them in white and hide the curves.
        p.setBrush(Qt::NoBrush);
    }
}

void ChartPainter::drawTexts(QPainter& p, Graph& graph, const ChartGeometry& g) {
    const TextItem& title = graph.title();
    if (title.visible) {
        const QFontMetrics& metrics = title.font.metrics();
        // Shortened before it is centred, since the position depends on the width of the text
        // actually drawn.
        const QString text = shortened(latin1(title.text), metrics, g.title.width());
        p.setFont(title.font.font());
        p.setPen(colorFromRef(title.color));
        const int x = g.title.left + (g.title.width() - metrics.horizontalAdvance(text)) / 2;
        drawCell(p, x, g.title.top, text, metrics, m_background);
    }
    drawLegend(p, graph, g);
    const TextItem& xLabel = graph.xLabel();
    if (xLabel.visible) {
        const QFontMetrics& metrics = xLabel.font.metrics();
        const QString text = latin1(xLabel.text);
        p.setFont(xLabel.font.font());
        p.setPen(colorFromRef(xLabel.color));
        const int x = g.xLabel.left + (g.xLabel.width() - metrics.horizontalAdvance(text)) / 2;
        drawCell(p, x, g.xLabel.top, text, metrics, m_background);
    }
    const TextItem& yLabel = graph.yLabel();
    if (yLabel.visible) {
        const QFontMetrics& metrics = yLabel.font.metrics();
        // The text runs upwards, so the rectangle's height, not its width, limits its length.
        const QString text = shortened(latin1(yLabel.text), metrics, g.yLabel.height());
        p.setFont(yLabel.font.font());
        p.setPen(colorFromRef(yLabel.color));
        p.save();
        // Written upwards: the top of the text faces the left edge, centred on the height.
        p.translate(g.yLabel.left + 1, g.yLabel.top + g.yLabel.height() / 2);
        // After this turn the painter's x axis points up the screen. The text is therefore centred
        // along x, and its cell grows to the right from the translated origin.
        p.rotate(-90);
        drawCell(p, -metrics.horizontalAdvance(text) / 2, 0, text, metrics, m_background);
        p.restore();
    }
    drawDigits(p, graph, g);
}

void ChartPainter::drawLegend(QPainter& p, Graph& graph, const ChartGeometry& g) {
    if (!g.legendShown) return;
    const LegendSettings& legend = graph.legend();
    const QFontMetrics& metrics = legend.font.metrics();
    const int w = g.entryWidth;
    const int h = g.entryHeight;
    const bool bottom = legend.position == LegendSettings::Bottom;
    p.setFont(legend.font.font());
    int offset = 0;
    int row = 0;
    for (const auto& item : graph.profiles()) {
        const Profile& profile = *item.second;
        if (!profile.inLegend()) continue;
        if (bottom) {
            // Starts a new row when the next entry would pass the right edge: at width 400 and w =
            // 120, an offset of 360 would need 480.
            if (g.legend.width() < w + offset) {
                offset = 0;
                ++row;
            }
        } else if (g.legend.height() < (row + 1) * h) {
            row = 0;
            if (g.legend.width() / 2 < w + offset) break;
            offset += w;
        }
        const int left = g.legend.left + offset;
        const int top = g.legend.top + row * h;
        p.setPen(colorFromRef(legend.textColor));
        // The name follows a gap, the line sample and a second gap: with a gap of 5 and a sample
        // of 20, the sample runs from 5 to 25 and the name starts at 30.
        drawCell(p, left + legend.sampleLength + 2 * legend.gap, top, latin1(profile.name()),
                 metrics, m_background);
        p.setPen(profile.line().pen());
        p.drawLine(left + legend.gap, top + h / 2, left + legend.gap + legend.sampleLength,
                   top + h / 2);
        if (bottom)
            offset += w;
        else
            ++row;
    }
}

std::vector<ChartPainter::DigitCell> ChartPainter::digitCells(const AxisSettings& axis,
                                                              const AxisLabels& labels,
                                                              const ChartRect& r, bool vertical) {
    // Cells are collected first and drawn by the caller, so a label can be tested against the one
    // before it.
    std::vector<DigitCell> cells;
    const QFontMetrics& metrics = axis.digitsFont.metrics();
    // Labels that touch read as one number ("8601190"): each keeps a blank's width free on
    // either side. Y labels share their right edge, so for them only the heights count.
    const int blank = std::max(1, metrics.horizontalAdvance(QLatin1Char(' ')));
    // Every step-th division is a major one: with minorCount 1 the step is 2, so 0, 2 and 4 are
    // major and 1 and 3 minor. The floor of 0 keeps the modulo away from zero, and adding in long
    // long cannot overflow even for the largest int.
    const long long step = std::max(0, axis.minorCount) + 1LL;
    std::size_t nextMajor = 0;
    std::size_t nextMinor = 0;
    for (int i = 0; i <= labels.parts; ++i) {
        const bool major = i % step == 0;
        const std::vector<std::string>& list = major ? labels.major : labels.minor;
        // The two lists have their own cursors, because each holds just the texts of its own kind.
        std::size_t& next = major ? nextMajor : nextMinor;
        const int enabled = major ? axis.majorLabels : axis.minorLabels;
        if (!enabled || next >= list.size()) continue;
        // The cursor moves on before the crowding test, so a label that is left out still uses up
        // its text and the later ones stay at their own divisions.
        const QString text = latin1(list[next++]);
        const int width = metrics.horizontalAdvance(text);
        QRect cell;
        if (vertical) {
            // Y values grow upwards while rows count down, so the distance is taken off the
            // bottom. The cell is centred on that row and ends at the right edge.
            const int y = r.bottom - Axis::division(r.height(), i, labels.parts);
            cell = QRect(r.right - width, y - metrics.height() / 2, width, metrics.height());
        } else {
            const int x = r.left + Axis::division(r.width(), i, labels.parts);
            cell = QRect(x - width / 2, r.top + 1, width, metrics.height());
        }
        // A label that would crowd the one drawn before it is left out.
        if (!cells.empty() && cells.back().cell.adjusted(-blank, 0, blank, 0).intersects(cell))
            continue;
        // The cells come in order along the axis, so testing against the last one kept is enough
        // to space the row.
        cells.push_back({text, cell});
    }
    return cells;
}

void ChartPainter::drawDigits(QPainter& p, Graph& graph, const ChartGeometry& g) {
    for (const bool vertical : {false, true}) {
        const AxisSettings& axis = vertical ? graph.yAxis() : graph.xAxis();
        const QFontMetrics& metrics = axis.digitsFont.metrics();
        p.setFont(axis.digitsFont.font());
        p.setPen(colorFromRef(axis.digitsColor));
        for (const DigitCell& digit : digitCells(axis, vertical ? g.yLabels : g.xLabels,
                                                 vertical ? g.yDigits : g.xDigits, vertical))
            drawCell(p, digit.cell.left(), digit.cell.top(), digit.text, metrics, m_background);
    }
}

void ChartPainter::drawTicks(QPainter& p, Graph& graph, const ChartGeometry& g) {
    const ChartRect& plot = g.plot;
    QVector<QLine> ticks;
    QVector<QLine> grid;
    for (const bool vertical : {false, true}) {
        const AxisSettings& axis = vertical ? graph.yAxis() : graph.xAxis();
        ticks.clear();
        grid.clear();
        for (const AxisTick& tick : Axis::ticks(axis, vertical ? plot.height() : plot.width())) {
            const bool major = tick.kind == AxisTick::Major;
            // The minor ticks of a logarithmic axis are drawn whatever minorTicks says; their grid
            // lines still follow minorGrid.
            const bool showTick =
                major ? axis.majorTicks : tick.kind == AxisTick::LogMinor || axis.minorTicks;
            const bool showGrid = major ? axis.majorGrid : axis.minorGrid;
            const int length = major ? axis.majorLength : axis.minorLength;
            if (vertical) {
                // Tick offsets count from the axis origin, which is the bottom edge for y and the
                // left edge for x.
                const int y = plot.bottom - tick.offset;
                if (showTick) ticks.append(QLine(plot.left, y, plot.left + length, y));
                if (showGrid) grid.append(QLine(plot.left, y, plot.right, y));
            } else {
                const int x = plot.left + tick.offset;
                if (showTick) ticks.append(QLine(x, plot.bottom, x, plot.bottom - length));
                // The vertical grid line starts where a tick of this length ends, while the
                // horizontal one above runs across the whole plot.
                if (showGrid) grid.append(QLine(x, plot.bottom - length, x, plot.top));
            }
        }
        // The grid goes first, so that the ticks stay visible where a horizontal grid line runs
        // beneath them.
        p.setPen(axis.grid.pen());
        p.drawLines(grid);
        p.setPen(graph.tickLine().pen());
        p.drawLines(ticks);
    }
}
