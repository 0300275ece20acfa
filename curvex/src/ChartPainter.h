#pragma once

#include <QImage>
#include <QLine>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <QVector>
#include <vector>

#include "ChartGeometry.h"

struct AxisSettings;
class Graph;
class QFont;
class QFontMetrics;
class QPainter;
class QPen;

/// @brief Paints a chart: lays it out, draws it into an off-screen image and copies the image
/// to the target in one step, so the host never shows a half-drawn chart.
///
/// Layers, each over the one before: background, curves, marker, the margin cleared around
/// the plot (which cuts the curves off at the plot's edges), title, legend, axis titles,
/// number labels, border, plot frame, ticks and grid lines.
class ChartPainter {
public:
    /// @brief Paints graph's total rectangle onto out; defaultFont writes the "too small" note.
    void paint(Graph& graph, QPainter& out, const QFont& defaultFont);
    /// @brief Paints graph's total rectangle straight onto p, whatever device p paints on:
    /// curves become one path per unbroken piece and texts stay texts.
    void paintPicture(Graph& graph, QPainter& p, const QFont& defaultFont);
    /// @brief text when it fits width, else its longest beginning followed by "..." that fits
    /// (just "..." when none does).
    static QString shortened(const QString& text, const QFontMetrics& metrics, int width);

    /// @brief One number label as it is drawn: its text and its cell.
    struct DigitCell {
        QString text;
        QRect cell;
    };
    /// @brief The number labels of one axis that are drawn, in the order of their positions.
    /// A label whose cell would overlap the one drawn before it, or come within a blank of it,
    /// is left out, on either axis, so that crowded labels stay readable; the labels and tick
    /// positions themselves stay as computed.
    static std::vector<DigitCell> digitCells(const AxisSettings& axis, const AxisLabels& labels,
                                             const ChartRect& digits, bool vertical);

private:
    bool paintNotice(Graph& graph, QPainter& out, const QFont& defaultFont, const ChartGeometry& g);
    void drawLayers(QPainter& p, Graph& graph, const ChartGeometry& g, bool vector);
    void drawProfilePaths(QPainter& p, Graph& graph, const ChartGeometry& g);
    void drawProfiles(QPainter& p, Graph& graph, const ChartGeometry& g);
    void setProfilePen(QPainter& p, const QPen& pen);
    void drawPolyline(QPainter& p, int count);
    void drawMarker(QPainter& p, Graph& graph, const ChartGeometry& g);
    void drawTexts(QPainter& p, Graph& graph, const ChartGeometry& g);
    void drawLegend(QPainter& p, Graph& graph, const ChartGeometry& g);
    void drawDigits(QPainter& p, Graph& graph, const ChartGeometry& g);
    void drawTicks(QPainter& p, Graph& graph, const ChartGeometry& g);

    QImage m_image;
    QPolygon m_points;
    QVector<QLine> m_segments;
    bool m_segmented = false;
    QColor m_background;
};
