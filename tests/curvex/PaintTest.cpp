/*
 * Paints the chart by grabbing its host into an image and checks single pixels, or the geometry
 * that the painting worked out. The layout is computed during painting, so a test calls image()
 * before it reads graph().geometry() or uses freeColumn() and rowOf(), which turn chart positions
 * into pixels. With both axes fixed at 0 to 10, grid lines fall on whole numbers, and values such
 * as 3.7 and 6.3 lie clear of them. The number label tests ask ChartPainter::digitCells for the
 * label rectangles instead of reading pixels.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QResizeEvent>

#include "Axis.h"
#include "ChartPainter.h"
#include "Graph.h"
#include "TestSupport.h"

namespace {

// The chart's colour numbers hold red in the lowest byte, so the 0x0000FF given to addLine appears
// as this colour.
const QColor kRed(255, 0, 0);

class PaintTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        const double low = 0;
        const double high = 10;
        m_chart->SetAxisRange(GI_XRANGE, &low, &high);
        m_chart->SetAxisRange(GI_YRANGE, &low, &high);
    }
    // Adds a horizontal red line at height y over the whole X range.
    std::int32_t addLine(const char* name, double y) {
        const std::int32_t key = addProfile(name, {0, 10}, {y, y}, 0x0000FF);
        const double low = 0;
        // The ranges are set again because new data moves them; without this the rows computed by
        // rowOf would no longer stand for 0 to 10.
        const double high = 10;
        m_chart->SetAxisRange(GI_XRANGE, &low, &high);
        m_chart->SetAxisRange(GI_YRANGE, &low, &high);
        return key;
    }
    QImage image() { return m_host->grab().toImage(); }
    // A column inside the plot that no vertical grid line or tick uses.
    int freeColumn() const {
        // graph() is not const, hence the cast. 37 percent of the width lies between the grid
        // lines at 30 and 40 percent: a plot 500 wide gives left + 185.
        const ChartRect& plot = const_cast<PaintTest*>(this)->graph().geometry().plot;
        return plot.left + plot.width() * 37 / 100;
    }
    int rowOf(double y) {
        const ChartRect& plot = graph().geometry().plot;
        // On a 0 to 10 axis the value 3.7 lands 37 percent of the plot height above its bottom
        // edge. The result holds for the latest layout, so it must be computed again after a
        // change of size.
        return AxisMap(graph().yAxis(), plot.top, plot.bottom, true)(y);
    }
    static bool redNear(const QImage& image, int x, int y) {
        // Accepts the computed row or the one above it, which allows for one pixel of rounding
        // between the axis map and the drawn line.
        return image.pixelColor(x, y) == kRed || image.pixelColor(x, y - 1) == kRed;
    }
};

TEST_F(PaintTest, CurveFrameAndBackground) {
    addLine("line", 3.7);
    const QImage shot = image();
    const ChartGeometry& g = graph().geometry();
    ASSERT_FALSE(g.tooSmall);
    const int x = freeColumn();
    EXPECT_TRUE(redNear(shot, x, rowOf(3.7)));
    // No curve and no grid line passes 6.3, so the plain background must show here.
    EXPECT_EQ(shot.pixelColor(x, rowOf(6.3)), Qt::white);
    EXPECT_EQ(shot.pixelColor(g.plot.left, g.plot.top + 7), Qt::black);  // plot frame
    EXPECT_EQ(shot.pixelColor(1, 200), Qt::black);                       // border
}

TEST_F(PaintTest, HiddenProfilesAreNotDrawn) {
    const std::int32_t key = addLine("line", 3.7);
    // Paints once with the curve visible, so that the next grab has to get rid of it.
    image();
    graph().findProfile(key).setShown(false);
    EXPECT_EQ(image().pixelColor(freeColumn(), rowOf(3.7)), Qt::white);
}

TEST_F(PaintTest, BackgroundColourFillsTheChart) {
    m_chart->SetColor(GI_BACKGROUND, 0x00FFFF);  // yellow
    // The pixel at (1, 200) belongs to the border while that is enabled; it must be off for the
    // background to show there.
    m_chart->EnableItem(GI_BORDER, 0);
    const QImage shot = image();
    EXPECT_EQ(shot.pixelColor(1, 200), QColor(255, 255, 0));
    EXPECT_EQ(shot.pixelColor(freeColumn(), rowOf(6.3)), QColor(255, 255, 0));
}

TEST_F(PaintTest, YGridGoesWithTheYTicks) {
    image();
    const int x = freeColumn();
    // A copy, because the later grabs compute the geometry again and the rows to scan should stay
    // the same.
    const ChartRect plot = graph().geometry().plot;
    auto blackRows = [&](const QImage& shot) {
        int count = 0;
        // Keeps 3 pixels away from both ends so that the plot frame is not counted. Ten divisions
        // have 11 lines, and without the two at the ends 9 remain.
        for (int y = plot.top + 3; y < plot.bottom - 3; ++y)
            count += shot.pixelColor(x, y) == Qt::black;
        return count;
    };
    EXPECT_EQ(blackRows(image()), 9);  // one grid line at every division but the ends
    m_chart->EnableItem(GI_YMAJORTICKS, 0);
    m_chart->EnableItem(GI_YMINORTICKS, 0);
    EXPECT_EQ(blackRows(image()), 0);
}

TEST_F(PaintTest, MarkerLineInVerticalMode) {
    addLine("line", 3.7);
    // 5.55 lies between two vertical grid lines, and the row of 6.3 is clear of the curve at 3.7,
    // so blue at their crossing can come from the marker alone.
    m_chart->SetMarkerPos(0, 5.55, 5);
    image();
    const ChartRect& plot = graph().geometry().plot;
    const int x = AxisMap(graph().xAxis(), plot.left, plot.right, false)(5.55);
    EXPECT_EQ(image().pixelColor(x, rowOf(6.3)), QColor(0, 0, 255));
}

// A chart in a host of 120 x 60 has no room for a plot. Dark pixels in the top left strip stand
// for the text of the notice, and the white pixel near the far corner shows that no border is
// drawn.
TEST_F(PaintTest, SmallHostShowsOnlyANotice) {
    QWidget host;
    host.resize(120, 60);
    IGrapher* chart = CurvexCreateGrapher();
    chart->Init(host.winId());
    chart->Run();
    const QImage shot = host.grab().toImage();
    int dark = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 100; ++x) dark += shot.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(dark, 20);
    EXPECT_EQ(shot.pixelColor(115, 50), Qt::white);
    chart->Shutdown();
}

TEST_F(PaintTest, TotalRectangleFollowsOnlyHostsOverAHundredPixels) {
    // The sides are judged separately: 80 x 300 leaves the right edge at 600 but moves the bottom
    // to 300, and 300 x 90 then moves the right edge and leaves the bottom.
    QResizeEvent narrow(QSize(80, 300), QSize(600, 400));
    QApplication::sendEvent(m_host.get(), &narrow);
    EXPECT_EQ(graph().totalRect().right, 600);
    EXPECT_EQ(graph().totalRect().bottom, 300);
    QResizeEvent wide(QSize(300, 90), QSize(80, 300));
    QApplication::sendEvent(m_host.get(), &wide);
    EXPECT_EQ(graph().totalRect().right, 300);
    EXPECT_EQ(graph().totalRect().bottom, 300);
}

TEST_F(PaintTest, LongTitlesEndInDots) {
    const QFontMetrics& metrics = graph().title().font.metrics();
    const QString title(200, QLatin1Char('W'));
    const QString fitted = ChartPainter::shortened(title, metrics, 300);
    EXPECT_TRUE(fitted.endsWith(QLatin1String("...")));
    EXPECT_LE(metrics.horizontalAdvance(fitted), 300);
    // The shortened title must also be as long as possible. It consists of the same letter
    // throughout, so putting one more in front has the width of having cut one letter less.
    EXPECT_GT(metrics.horizontalAdvance(QString(fitted).insert(0, QLatin1Char('W'))), 300);
    EXPECT_EQ(ChartPainter::shortened(QStringLiteral("short"), metrics, 300), "short");
    // The dots remain even where they are wider than the limit.
    EXPECT_EQ(ChartPainter::shortened(title, metrics, 1), "...");
}

// Crowded number labels: each one drawn keeps clear of the one before it, while the labels
// themselves (the tick values) stay as the axis computed them.
TEST_F(PaintTest, CrowdedNumberLabelsLeaveOutThoseThatWouldOverlap) {
    // The format pads a number to at least 14 characters, which crowds the X axis; 19 major ticks
    // do the same to the Y axis.
    m_chart->SetString(GI_XFORMAT, "%14.6f");
    m_chart->SetValue(GI_YMAJORTICKS, 19);
    image();
    const ChartGeometry& g = graph().geometry();
    ASSERT_FALSE(g.tooSmall);
    for (const bool vertical : {false, true}) {
        const AxisLabels& labels = vertical ? g.yLabels : g.xLabels;
        const auto cells =
            ChartPainter::digitCells(vertical ? graph().yAxis() : graph().xAxis(), labels,
                                     vertical ? g.yDigits : g.xDigits, vertical);
        SCOPED_TRACE(vertical ? "Y" : "X");
        // An axis with a given number of parts has one label more than parts. The full count shows
        // that labels are left out while drawing and not from the computed list.
        EXPECT_EQ(labels.major.size() + labels.minor.size(),
                  static_cast<std::size_t>(labels.parts) + 1);
        ASSERT_GE(cells.size(), 2u);
        EXPECT_LT(cells.size(), labels.major.size() + labels.minor.size());
        // The first label is kept, and the later ones give way to those already placed.
        EXPECT_EQ(cells.front().text.toStdString(), labels.major.front());
        for (std::size_t i = 1; i < cells.size(); ++i)
            EXPECT_FALSE(cells[i].cell.intersects(cells[i - 1].cell)) << i;
    }
}

// Labels that would touch read as one number ("8601190"): at any width of the chart, two labels
// drawn side by side keep at least a blank between them, and labels one above the other do not
// meet.
TEST_F(PaintTest, NeighbouringNumberLabelsKeepABlankApart) {
    // From 300 to 5000 the labels change from three digits to four, so the room needed differs
    // along the axis.
    const double low = 300;
    const double high = 5000;
    m_chart->SetAxisRange(GI_XRANGE, &low, &high);
    m_chart->SetString(GI_XFORMAT, "%.0f");
    m_chart->SetString(GI_YFORMAT, "%.0f");
    m_chart->SetValue(GI_YMAJORTICKS, 9);
    const QFontMetrics& metrics = graph().xAxis().digitsFont.metrics();
    const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
    ASSERT_GT(blank, 0);
    // The height grows along with the width, from 153 at 160 to 253 at 460, so both axes meet many
    // different spacings.
    for (int width = 160; width <= 460; width += 2) {
        SCOPED_TRACE(width);
        const QSize size(width, 100 + width / 3);
        // Built before the resize, while m_host->size() still returns the old size that the event
        // has to carry.
        QResizeEvent resized(size, m_host->size());
        m_host->resize(size);
        QApplication::sendEvent(m_host.get(), &resized);
        image();
        const ChartGeometry& g = graph().geometry();
        ASSERT_FALSE(g.tooSmall);
        for (const bool vertical : {false, true}) {
            const auto cells = ChartPainter::digitCells(
                vertical ? graph().yAxis() : graph().xAxis(), vertical ? g.yLabels : g.xLabels,
                vertical ? g.yDigits : g.xDigits, vertical);
            ASSERT_GE(cells.size(), 2u);
            for (std::size_t i = 1; i < cells.size(); ++i) {
                const QRect& before = cells[i - 1].cell;
                const QRect& after = cells[i].cell;
                // Y labels run upwards, so the next one must end above the top of the one before.
                // For X, QRect::right() is the last column inside: if one cell ends at 40 and the
                // next starts at 45, 45 - 40 - 1 = 4 columns are free.
                if (vertical)
                    EXPECT_LT(after.bottom(), before.top()) << i;
                else
                    EXPECT_GE(after.left() - before.right() - 1, blank) << i;
            }
        }
    }
}

// Labels with room to spare are all drawn.
TEST_F(PaintTest, NumberLabelsWithRoomAreAllDrawn) {
    image();
    const ChartGeometry& g = graph().geometry();
    const auto cells = ChartPainter::digitCells(graph().xAxis(), g.xLabels, g.xDigits, false);
    EXPECT_EQ(cells.size(), static_cast<std::size_t>(g.xLabels.parts) + 1);
}

// Painting with the legend hidden changes the stored position from Left to Bottom, so a position
// set before such a painting is lost.
TEST_F(PaintTest, HiddenLegendReturnsAtTheBottom) {
    EXPECT_EQ(graph().legend().position, LegendSettings::Left);
    image();
    EXPECT_EQ(graph().legend().position, LegendSettings::Bottom);
}

TEST_F(PaintTest, BottomLegendWrapsIntoRows) {
    // The remainder keeps the twelve lines between 0 and 9, inside the fixed Y range.
    for (int i = 0; i < 12; ++i) addLine(("profile " + std::to_string(i)).c_str(), i % 10);
    m_chart->EnableItem(GI_LEGEND, 1);
    m_chart->SetValue(GI_LEGENDPOSITION, LegendSettings::Bottom);
    image();
    const ChartGeometry& g = graph().geometry();
    ASSERT_TRUE(g.legendShown);
    // A row takes the entry height plus one pixel. The division drops a remainder, so the check on
    // the height below proves that the legend consists of whole rows.
    const int rows = g.legend.height() / (g.entryHeight + 1);
    EXPECT_GT(rows, 1);
    EXPECT_EQ(g.legend.height(), rows * (g.entryHeight + 1));
    EXPECT_EQ(g.legend.bottom, g.total.bottom);
    EXPECT_EQ(g.remaining.bottom, g.legend.top);
}

TEST_F(PaintTest, LegendWiderThanHalfTheChartIsLeftOut) {
    // Eighty wide letters need more than half of the 600 pixels. The legend is then dropped and
    // the plot area keeps the full width, 0 to 600, at the three positions tried.
    addLine(std::string(80, 'W').c_str(), 3);
    m_chart->EnableItem(GI_LEGEND, 1);
    for (int position : {1, 2, 3}) {
        m_chart->SetValue(GI_LEGENDPOSITION, position);
        image();
        EXPECT_FALSE(graph().geometry().legendShown) << position;
        EXPECT_EQ(graph().geometry().remaining.right, 600) << position;
        EXPECT_EQ(graph().geometry().remaining.left, 0) << position;
    }
}

TEST_F(PaintTest, UnnamedProfilesTakeNoLegendSpace) {
    addLine("", 3);
    addLine("", 6);
    m_chart->EnableItem(GI_LEGEND, 1);
    m_chart->SetValue(GI_LEGENDPOSITION, LegendSettings::Left);
    // Without names the legend shrinks to width 0, but the curves themselves must still be
    // painted.
    const QImage shot = image();
    EXPECT_EQ(graph().geometry().legend.width(), 0);
    EXPECT_EQ(graph().geometry().remaining.left, 0);
    EXPECT_TRUE(redNear(shot, freeColumn(), rowOf(3)));
}

}  // namespace
