// The plots with many species, species of very different ranges and flat curves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "SampleFrameTest.h"
#include "app/MorvaneDoc.h"
#include "curvex/IGrapher.h"
#include "engine/SpeciesEntry.h"
#include "plots/EnthalpyView.h"
#include "plots/EntropyView.h"
#include "plots/GraphView.h"
#include "plots/HeatCapacityView.h"
#include "ui/ValuesView.h"

namespace {

class PlotLimits : public SampleFrameTest {
protected:
    std::vector<CGraphView*> PlotViews() {
        return {&m_child->EntropyPlot(), &m_child->EnthalpyPlot(), &m_child->HeatCapacityPlot()};
    }
    static int DrawnSpecies(const CGraphView& view) {
        std::set<const CSpecie*> species;
        for (const auto& [identifier, curve] : view.Curves()) species.insert(identifier);
        return static_cast<int>(species.size());
    }
    static std::vector<double> Ordinates(IGrapher& chart, std::int32_t key) {
        std::vector<double> x(20000), y(20000);
        int count = 0;  // GetData refuses a count above the profile's points
        while (count < 20000 && chart.GetData(key, count + 1, x.data(), y.data()) == S_OK) ++count;
        y.resize(count);
        return y;
    }
    // The labels the chart writes on an axis: its number format over its current range.
    static std::vector<std::string> Labels(IGrapher& chart, bool vertical) {
        std::string format;
        chart.GetString(vertical ? GI_YFORMAT : GI_XFORMAT, &format);
        double low = 0, high = 0;
        chart.GetAxisRange(vertical ? GI_YRANGE : GI_XRANGE, &low, &high);
        int major = 0, minor = 0;
        chart.GetValue(vertical ? GI_YMAJORTICKS : GI_XMAJORTICKS, &major);
        chart.GetValue(vertical ? GI_YMINORTICKS : GI_XMINORTICKS, &minor);
        const int parts = (major + 1) * (minor + 1);
        std::vector<std::string> labels;
        for (int i = 0; i <= parts; ++i) {
            char text[64];
            std::snprintf(text, sizeof text, format.c_str(), low + i * (high - low) / parts);
            labels.push_back(text);
        }
        return labels;
    }
};

// The columns of a picture of a plot that hold ink of the X number labels: the lower part of
// their line under the plot frame, below the lowest Y label and above the axis title.
std::vector<bool> XLabelInk(const QImage& image) {
    int frame = -1;  // the lowest row that is mostly dark: the bottom edge of the plot frame
    for (int y = 0; y < image.height(); ++y) {
        int dark = 0;
        for (int x = 0; x < image.width(); ++x) dark += image.pixelColor(x, y).lightness() < 128;
        if (dark > image.width() / 2) frame = y;
    }
    std::vector<bool> ink(image.width(), false);
    if (frame < 0) return ink;
    for (int y = frame + 9; y < std::min(image.height(), frame + 20); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 200) ink[x] = true;
    return ink;
}

// Runs of inked columns that lie closer together than @p join: the labels, when join is wider
// than the gaps inside a label and narrower than those between labels. Each is [first, last].
std::vector<std::pair<int, int>> InkGroups(const std::vector<bool>& ink, int join) {
    std::vector<std::pair<int, int>> groups;
    for (int x = 0; x < static_cast<int>(ink.size()); ++x) {
        if (!ink[x]) continue;
        if (!groups.empty() && x - groups.back().second <= join)
            groups.back().second = x;
        else
            groups.push_back({x, x});
    }
    return groups;
}

std::string ManySpecies(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "S%04d", i);
        text += ChemkinBlock(name, 300, 1000.0 + 10 * i, 500, 3.0 + i * 0.01);
    }
    return text + "END\n";
}

}  // namespace

// Select all: each plot draws the first 200 and says how many of the selection it shows, while
// the values view and the status bar keep the whole selection; a deselected species gives its
// place to the next one waiting.
TEST_F(PlotLimits, EachPlotDrawsAtMostItsShareAndSaysSo) {
    Open(ManySpecies(230), 230);
    List().selectAll();
    QApplication::processEvents();
    for (CGraphView* view : PlotViews()) {
        EXPECT_EQ(view->MaxSpecies(), 200);
        EXPECT_EQ(DrawnSpecies(*view), 200);
        EXPECT_EQ(view->NoteText(), "200 of 230 selected species shown");
        EXPECT_TRUE(view->findChild<QLabel*>("plotNote")->isVisible());
    }
    EXPECT_EQ(m_child->Values().RowCount(), 230);
    EXPECT_EQ(m_child->Document().GetSelection().size(), 230u);
    m_frame->UpdateCommands();
    EXPECT_TRUE(m_frame->SpeciesPane().text().endsWith("Selected: 230"))
        << m_frame->SpeciesPane().text().toStdString();

    Select("S0000", false);
    for (CGraphView* view : PlotViews()) {
        EXPECT_EQ(DrawnSpecies(*view), 200);
        EXPECT_EQ(view->NoteText(), "200 of 229 selected species shown");
    }
    EXPECT_EQ(m_child->Values().RowCount(), 229);

    List().clearSelection();
    QApplication::processEvents();
    for (CGraphView* view : PlotViews()) {
        EXPECT_EQ(DrawnSpecies(*view), 0);
        EXPECT_EQ(view->NoteText(), "");
    }
    EXPECT_EQ(m_child->Values().RowCount(), 0);
}

// A selection made at once is drawn at once: the continuations of every species in it reach
// the ends of the X axis that the whole selection spans.
TEST_F(PlotLimits, SpeciesSelectedTogetherShareOneXRange) {
    Open(ChemkinBlock("NARROW", 300, 1000, 500, 3.0) + ChemkinBlock("WIDE", 300, 5000, 1000, 4.0) +
             "END\n",
         2);
    List().selectAll();
    QApplication::processEvents();
    const SpeciesEntry* narrow = List().Model().EntryAt(RowNamed("NARROW"));
    ASSERT_NE(narrow, nullptr);
    for (CGraphView* view : PlotViews()) {
        int above = 0;
        for (const CGraphView::Curve& curve : view->CurvesOf(narrow->identifier))
            above += curve.segment == CGraphView::SEGMENT_ABOVE;
        EXPECT_EQ(above, 1);
    }
}

// The setting caps what a plot draws.
TEST_F(PlotLimits, TheCapIsASetting) {
    const DocumentSettings kept = CMorvaneDoc::Settings();
    DocumentSettings capped = kept;
    capped.maxPlotSpecies = 3;
    CMorvaneDoc::SetSettings(capped);
    Open(ManySpecies(8), 8);
    List().selectAll();
    CMorvaneDoc::SetSettings(kept);
    QApplication::processEvents();
    for (CGraphView* view : PlotViews()) {
        EXPECT_EQ(DrawnSpecies(*view), 3);
        EXPECT_EQ(view->NoteText(), "3 of 8 selected species shown");
    }
}

// A species far outside its own range gives huge extrapolated values: they run off the plot,
// whose Y axis spans the solid curves only.
TEST_F(PlotLimits, YRangeFollowsTheSolidCurvesOnly) {
    Open(ChemkinBlock("SHORT", 300, 1000, 500, 3.5, 1e-12) +
             ChemkinBlock("LONG", 300, 5000, 1000, 4.0) + "END\n",
         2);
    Select("LONG");
    Select("SHORT");
    for (CGraphView* view : PlotViews()) {
        IGrapher& chart = *view->Chart();
        double low = 0, high = 0;
        chart.GetAxisRange(GI_YRANGE, &low, &high);
        double solidLow = 1e300, solidHigh = -1e300, dashedHigh = -1e300;
        for (const auto& [identifier, curve] : view->Curves()) {
            for (double y : Ordinates(chart, curve.key)) {
                if (curve.segment == CGraphView::SEGMENT_WITHIN) {
                    solidLow = std::min(solidLow, y);
                    solidHigh = std::max(solidHigh, y);
                } else {
                    dashedHigh = std::max(dashedHigh, y);
                }
            }
        }
        EXPECT_LE(low, solidLow);
        EXPECT_GE(high, solidHigh);
        EXPECT_LT(high - low, 2 * (solidHigh - solidLow) + 1);
        EXPECT_GT(dashedHigh, high);  // the extrapolation leaves the plot
    }

    // The continuation above SHORT's range still reaches the end of the X axis.
    Select("LONG", false);
    for (CGraphView* view : PlotViews()) {
        double low = 0, high = 0;
        view->Chart()->GetAxisRange(GI_XRANGE, &low, &high);
        EXPECT_EQ(high, 5000);
    }
}

// A constant heat capacity, a narrow temperature span and an empty chart (before the first
// selection and after the last) still get labels that differ.
TEST_F(PlotLimits, NeighbouringAxisLabelsDiffer) {
    Open(ChemkinBlock("FLAT", 300, 5000, 1000, 2.5) +
             ChemkinBlock("SPAN", 300.0, 300.5, 300.2, 3.0) + "END\n",
         2);
    for (const char* name : {"", "FLAT", "SPAN", ""}) {
        List().clearSelection();
        QApplication::processEvents();
        if (*name) Select(name);
        SCOPED_TRACE(name);
        for (CGraphView* view : PlotViews())
            for (const bool vertical : {false, true}) {
                const std::vector<std::string> labels = Labels(*view->Chart(), vertical);
                for (std::size_t i = 1; i < labels.size(); ++i)
                    EXPECT_NE(labels[i], labels[i - 1]) << (vertical ? "Y " : "X ") << i;
            }
    }
}

// A curve that goes takes its share of the axes with it: the labels drawn next are written for
// the range of the curves left (a constant heat capacity needs more digits than two of them).
TEST_F(PlotLimits, LabelsFitTheCurvesLeftWhenOneGoes) {
    Open(ChemkinBlock("FLAT", 300, 5000, 1000, 2.5) + ChemkinBlock("HIGH", 300, 5000, 1000, 4.0) +
             "END\n",
         2);
    Select("FLAT");
    Select("HIGH");
    Select("HIGH", false);
    for (CGraphView* view : PlotViews()) {
        view->grab();  // drawn as the user sees it, with the range the chart then scaled
        for (const bool vertical : {false, true}) {
            const std::vector<std::string> labels = Labels(*view->Chart(), vertical);
            for (std::size_t i = 1; i < labels.size(); ++i)
                EXPECT_NE(labels[i], labels[i - 1]) << (vertical ? "Y " : "X ") << i;
        }
    }
}

// A small plot leaves out the X labels that would crowd their neighbours: whatever the size of
// the window, the labels drawn stand apart, none running into the next ("8601190").
TEST_F(PlotLimits, XLabelsOfASmallPlotStandApart) {
    Open(ChemkinBlock("WIDE", 300, 5000, 1000, 4.0) + "END\n", 1);
    Select("WIDE");
    CGraphView& plot = m_child->HeatCapacityPlot();
    // Roomy: every label drawn, well apart. Their widths, and the widest gap inside one.
    m_frame->resize(1600, 900);
    QApplication::processEvents();
    const std::vector<bool> roomyInk = XLabelInk(plot.grab().toImage());
    const std::vector<std::pair<int, int>> roomy = InkGroups(roomyInk, 12);
    ASSERT_GE(roomy.size(), 5u);
    int widest = 0, inner = 1;
    for (const auto& [first, last] : roomy) {
        widest = std::max(widest, last - first + 1);
        for (int x = first, gap = 0; x <= last; ++x) {
            gap = roomyInk[x] ? 0 : gap + 1;
            inner = std::max(inner, gap);
        }
    }
    for (int width = 900; width >= 420; width -= 6) {
        SCOPED_TRACE(width);
        m_frame->resize(width, 520);
        QApplication::processEvents();
        const std::vector<std::pair<int, int>> labels =
            InkGroups(XLabelInk(plot.grab().toImage()), inner + 1);
        ASSERT_GE(labels.size(), 2u) << plot.width();
        for (const auto& [first, last] : labels)
            EXPECT_LE(last - first + 1, widest) << "at x " << first << ", plot " << plot.width();
    }
}
