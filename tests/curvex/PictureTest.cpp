/*
 * Paints the chart with PaintPicture onto devices other than its host, images and SVG, and checks
 * the result together with the host's own layout. The size given to PaintPicture is the layout
 * size, and the device may have more pixels than that, in which case the chart is scaled. Plot
 * coordinates are read from graph().geometry() after a grab of the host, which computes the
 * layout. The last test checks how font heights decide the top and bottom of the plot.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDomDocument>
#include <QImage>
#include <QSvgGenerator>
#include <cmath>
#include <limits>

#include "Graph.h"
#include "TestSupport.h"

namespace {

class PictureTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        addProfile("line", {0, 10}, {3.7, 3.7}, 0x0000FF);
        // Comes after the profile, because adding data moves the ranges.
        fixRanges();
    }
    void fixRanges() {
        const double low = 0;
        const double high = 10;
        m_chart->SetAxisRange(GI_XRANGE, &low, &high);
        m_chart->SetAxisRange(GI_YRANGE, &low, &high);
    }
    QByteArray svg(int width, int height) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(QSize(width, height));
        // The view box equals the size, so one unit in the SVG is one unit of the chart's layout.
        generator.setViewBox(QRect(0, 0, width, height));
        // An ASSERT macro returns without a value and would not compile in a function that returns
        // data, hence EXPECT.
        EXPECT_EQ(m_chart->PaintPicture(&generator, width, height), S_OK);
        return buffer.data();
    }
    static int count(const QDomDocument& document, const char* tag) {
        return document.elementsByTagName(QString::fromLatin1(tag)).count();
    }
};

TEST_F(PictureTest, ImageAtTwiceTheSizeShowsTheSameChartScaled) {
    m_host->grab();  // the host's layout is the picture's: both are 600 x 400
    QImage small(600, 400, QImage::Format_RGB32);
    QImage large(1200, 800, QImage::Format_RGB32);
    ASSERT_EQ(m_chart->PaintPicture(&small, 600, 400), S_OK);
    ASSERT_EQ(m_chart->PaintPicture(&large, 600, 400), S_OK);
    // The plot frame and the curve land at twice the coordinates.
    const ChartRect plot = graph().geometry().plot;
    int redSmall = -1;
    int redLarge = -1;
    const int x = plot.left + plot.width() * 37 / 100;
    // Searches downwards and stops at the first reddish pixel. The limits 200 and 80 accept a red
    // softened by smoothing but neither the white background nor black lines.
    for (int y = plot.top + 3; y < plot.bottom - 3 && redSmall < 0; ++y)
        if (small.pixelColor(x, y).red() > 200 && small.pixelColor(x, y).green() < 80) redSmall = y;
    // Positions and margins are doubled as well: column 2 * x, and 6 pixels instead of 3 to stay
    // off the frame.
    for (int y = 2 * plot.top + 6; y < 2 * plot.bottom - 6 && redLarge < 0; ++y)
        if (large.pixelColor(2 * x, y).red() > 200 && large.pixelColor(2 * x, y).green() < 80)
            redLarge = y;
    ASSERT_GT(redSmall, 0);
    // Scaling and rounding may shift the line a little: a curve at row 200 may be found from 397
    // to 403.
    EXPECT_NEAR(redLarge, 2 * redSmall, 3);
}

TEST_F(PictureTest, HostKeepsItsLayout) {
    m_host->grab();
    // A copy, since painting the picture computes a layout for 300 x 200 before the host's own is
    // put back.
    const ChartRect before = graph().geometry().plot;
    QImage image(300, 200, QImage::Format_RGB32);
    ASSERT_EQ(m_chart->PaintPicture(&image, 300, 200), S_OK);
    EXPECT_EQ(graph().totalRect().right, 600);
    EXPECT_EQ(graph().geometry().plot.right, before.right);
}

TEST_F(PictureTest, RefusesWhatCannotBePainted) {
    QImage image(10, 10, QImage::Format_RGB32);
    EXPECT_EQ(m_chart->PaintPicture(nullptr, 100, 100), E_POINTER);
    EXPECT_EQ(m_chart->PaintPicture(&image, 0, 100), E_INVALIDARG);
    EXPECT_EQ(m_chart->PaintPicture(&image, 100, 1 << 20), E_INVALIDARG);
    QImage null;
    // An image without pixels passes the argument checks, but no painter can start on it, so the
    // failure comes later and as E_ABORT.
    EXPECT_EQ(m_chart->PaintPicture(&null, 100, 100), E_ABORT);
}

TEST_F(PictureTest, SvgKeepsTextsAndOnePathPerCurvePiece) {
    // A point that is not a number breaks the second curve into two pieces.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    addProfile("broken", {1, 2, 3, 4, 5, 6}, {5, 6, 7, nan, 8, 9});
    // The second profile has moved the ranges, so they are fixed again before painting.
    fixRanges();
    m_chart->SetString(GI_XLABEL, "T, K");
    QDomDocument document;
    ASSERT_TRUE(document.setContent(svg(600, 400)));
    // One path for the straight line and two for the broken curve, points 1 to 3 and 5 to 6. Grid
    // and frame must not be written as paths, or this count changes.
    EXPECT_EQ(count(document, "path"), 3);
    EXPECT_EQ(count(document, "image"), 0);
    QStringList texts;
    const QDomNodeList nodes = document.elementsByTagName("text");
    for (int i = 0; i < nodes.count(); ++i) texts << nodes.at(i).toElement().text().trimmed();
    EXPECT_TRUE(texts.contains("title"));
    EXPECT_TRUE(texts.contains("T, K"));
    EXPECT_TRUE(texts.contains("10.0"));  // a number label of the axes
}

// One font height and the plot edges expected from it.
struct FontCase {
    int height;
    int top;     // plot top with the title in this height
    int bottom;  // plot bottom with the X digits in this height
};

TEST_F(PictureTest, LayoutUsesTheLogicalFontHeights) {
    // Host 600 x 400; the title's height plus 5 above the plot, 5 + digits + 2 below it.
    const FontCase cases[] = {{28, 33, 377}, {20, 25, 373}, {16, 21, 377},
                              {24, 29, 369}, {40, 45, 353}, {13, 18, 380}};
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.height);
        graph().title().font.setHeight(c.height);
        // The first case gives the digits a height of their own, 16, so its bottom is 400 - (5 +
        // 16 + 2) = 377 while its top is 28 + 5 = 33. In the other cases both fonts share one
        // height.
        graph().xAxis().digitsFont.setHeight(c.height == 28 ? 16 : c.height);
        m_host->grab();
        EXPECT_EQ(graph().geometry().plot.top, c.top);
        EXPECT_EQ(graph().geometry().plot.bottom, c.bottom);
        for (const ChartFont* font : {&graph().title().font, &graph().xAxis().digitsFont}) {
            // The closest font whose line fits: one pixel larger would not.
            EXPECT_LE(font->metrics().height(), font->height());
            QFont larger = font->font();
            // At a pixel size equal to the wanted height there is no larger candidate to compare
            // with, so the check is left out.
            if (larger.pixelSize() < font->height()) {
                larger.setPixelSize(larger.pixelSize() + 1);
                EXPECT_GT(QFontMetrics(larger).height(), font->height());
            }
        }
    }
}

}  // namespace
