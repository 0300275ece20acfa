#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <vector>

#include "ChartLibrary.h"
#include "FixtureFrameTest.h"
#include "app/MorvaneDoc.h"
#include "curvex/IGrapher.h"
#include "engine/SpeciesEntry.h"
#include "plots/CurvexLibrary.h"
#include "plots/EnthalpyView.h"
#include "plots/EntropyView.h"
#include "plots/GraphicWnd.h"
#include "plots/HeatCapacityView.h"
#include "plots/ReacWnd.h"
#include "plots/ReactionView.h"
#include "species/NumberText.h"
#include "ui/ChildFrame.h"
#include "ui/MainFrame.h"
#include "ui/MorvaneApp.h"
#include "ui/SpecieListModel.h"
#include "ui/SpecieListView.h"
#include "ui/ValuesView.h"

namespace {

// Chart messages are collected instead of shown, so that no test waits on a message box.
class RecordingNotifier : public IGrapherNotifier {
public:
    void ShowMessage(std::uintptr_t, const char* caption, const char* text) override {
        messages.push_back(std::string(caption) + ": " + text);
    }
    std::vector<std::string> messages;
};

RecordingNotifier& Notifier() {
    static RecordingNotifier notifier;
    return notifier;
}

// The real main window with the fixture open, and the chart library loaded from the build tree.
class Plots : public FixtureFrameTest {
protected:
    void BeforeFrame() override { ASSERT_TRUE(LoadChartLibrary(&Notifier())); }

    const SpeciesEntry* Entry(const QString& name) {
        return List().Model().EntryAt(RowNamed(name));
    }
    void SendToReaction(const QString& name, int side) {
        QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::NoModifier,
                          List().visualRect(List().Model().index(RowNamed(name), 0)).center());
        m_frame->Action(side == 0 ? "reagent" : "product").trigger();
    }
    // 2 H2 + O2 = 2 H2O plotted in the chart window, the Reactions tab in front.
    void PlotWaterReaction() {
        SendToReaction("H2", 0);
        SendToReaction("H2", 0);
        SendToReaction("O2", 0);
        SendToReaction("H2O", 1);
        SendToReaction("H2O", 1);
        ASSERT_TRUE(m_child->Reactions().ShownBalanced());
        m_child->Tabs().setCurrentIndex(CChildFrame::TAB_REACTIONS);
        QTest::mouseClick(&m_child->Reactions().UpdateButton(), Qt::LeftButton);
        ASSERT_TRUE(m_frame->GraphicWindow().HasCurve());
        ASSERT_TRUE(m_frame->GraphicWindow().isVisible());
    }
    std::vector<CGraphView*> PlotViews() {
        return {&m_child->EntropyPlot(), &m_child->EnthalpyPlot(), &m_child->HeatCapacityPlot()};
    }
    // The abscissae of a chart curve.
    static std::vector<double> Abscissae(IGrapher& chart, std::int32_t key, int count) {
        std::vector<double> x(count), y(count);
        if (chart.GetData(key, count, x.data(), y.data()) != S_OK) return {};
        return x;
    }
    static int PointCount(IGrapher& chart, std::int32_t key) {
        std::vector<double> x(20000), y(20000);
        int low = 0, high = 20000;  // GetData refuses a count above the profile's points
        while (low < high) {
            const int mid = (low + high + 1) / 2;
            if (chart.GetData(key, mid, x.data(), y.data()) == S_OK)
                low = mid;
            else
                high = mid - 1;
        }
        return low;
    }
};

TEST_F(Plots, SelectionAddsCurvesWithDashedContinuationsAndDeselectionRemovesThem) {
    const SpeciesEntry* ar = Entry("AR");  // 300 to 5000 K
    const SpeciesEntry* h2 = Entry("H2");  // 200 to 3500 K
    ASSERT_TRUE(ar && h2);
    Select("AR");
    Select("H2");
    for (CGraphView* view : PlotViews()) {
        ASSERT_NE(view->Chart(), nullptr);
        IGrapher& chart = *view->Chart();
        // AR came first and set the axis to its own range: no continuations.
        ASSERT_EQ(view->Curves().count(ar->identifier), 1u);
        EXPECT_EQ(view->Curves().find(ar->identifier)->second.segment, CGraphView::SEGMENT_WITHIN);
        // H2 ends at 3500 K on an axis that reaches 5000 K: a continuation above, none below.
        ASSERT_EQ(view->Curves().count(h2->identifier), 2u);
        std::int32_t main = 0, above = 0;
        for (const CGraphView::Curve& curve : view->CurvesOf(h2->identifier)) {
            EXPECT_NE(curve.segment, CGraphView::SEGMENT_BELOW);
            (curve.segment == CGraphView::SEGMENT_WITHIN ? main : above) = curve.key;
        }
        const int mainPoints = PointCount(chart, main);
        const std::vector<double> x = Abscissae(chart, main, mainPoints);
        ASSERT_GT(x.size(), 10u);
        EXPECT_DOUBLE_EQ(x.front(), 200.0);
        EXPECT_LE(x.back(), 3500.0);
        const int abovePoints = PointCount(chart, above);
        const std::vector<double> xa = Abscissae(chart, above, abovePoints);
        ASSERT_GT(xa.size(), 1u);
        EXPECT_DOUBLE_EQ(xa.front(), 3500.0);
        EXPECT_NEAR(xa.back(), 5000.0, 1e-6);
        // As many points per kelvin as the main curve has, rounded down.
        EXPECT_EQ(abovePoints, static_cast<int>(1500.0 * mainPoints / 4800.0));
    }

    // Above H2's range the marker goes onto its upper continuation.
    m_child->Document().ChangeSelectionMode(1);
    m_child->Document().SetCurrentTemperature(4500, h2->identifier, true);
    for (CGraphView* view : PlotViews()) {
        std::int32_t selected = 0;
        view->Chart()->GetSelectedProfile(&selected);
        std::int32_t above = 0;
        for (const CGraphView::Curve& curve : view->CurvesOf(h2->identifier))
            if (curve.segment == CGraphView::SEGMENT_ABOVE) above = curve.key;
        EXPECT_EQ(selected, above);
    }

    Select("H2", false);
    for (CGraphView* view : PlotViews()) {
        EXPECT_EQ(view->Curves().count(h2->identifier), 0u);
        EXPECT_EQ(view->Curves().count(ar->identifier), 1u);
    }
    std::int32_t remaining = m_child->EntropyPlot().Curves().begin()->second.key;
    EXPECT_GT(PointCount(*m_child->EntropyPlot().Chart(), remaining), 0);
}

TEST_F(Plots, ClickInTraceModeSetsTheDocumentTemperature) {
    m_child->Document().ChangeSelectionMode(1);
    Select("CH4");
    CGraphView& view = m_child->EntropyPlot();
    ASSERT_FALSE(view.Curves().empty());
    const QPoint centre(view.width() / 2, view.height() / 2);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, centre);
    double x = 0, y = 0;
    ASSERT_EQ(view.Chart()->GetMarkerPos(&x, &y), S_OK);
    double xmin = 0, xmax = 0;
    view.Chart()->GetAxisRange(GI_XRANGE, &xmin, &xmax);
    EXPECT_GT(x, xmin);
    EXPECT_LT(x, xmax);
    const double t = m_child->Document().GetCurrentTemperature();
    EXPECT_DOUBLE_EQ(t, x);
    const QString text = QString::fromStdString(FormatGeneral(t));
    EXPECT_EQ(m_frame->TemperaturePane().text(), "Current temperature : " + text + " K");
    ASSERT_EQ(m_child->Values().RowCount(), 1);
    EXPECT_EQ(m_child->Values().Text(0, 4), text);

    // A double click gives the plot the whole window, the next one gives the space back.
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_TRUE(view.IsMaximized());
    EXPECT_EQ(view.MaximizeText(), "Restore view");
    EXPECT_EQ(m_child->Rows().sizes().at(0), 0);
    EXPECT_LE(m_child->HeatCapacityPlot().width(), 1);
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_FALSE(view.IsMaximized());
    EXPECT_GT(m_child->Rows().sizes().at(0), 0);

    // A resize of the window lays the panes out half and half: the plot is no longer maximized.
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_TRUE(view.IsMaximized());
    m_child->resize(m_child->width() - 40, m_child->height() - 40);
    QApplication::processEvents();
    EXPECT_FALSE(view.IsMaximized());
    EXPECT_EQ(view.MaximizeText(), "Maximize view");
}

TEST_F(Plots, ReactionFromTheSpeciesListIsBalancedAndPlotted) {
    CReactionView& reaction = m_child->Reactions();
    SendToReaction("H2", 0);
    SendToReaction("O2", 0);
    // Reagents only: the other side is a placeholder and nothing is plotted.
    EXPECT_EQ(reaction.Equation().text(), "H2+O2 = PRODUCTS");
    EXPECT_FALSE(reaction.ShownBalanced());
    EXPECT_FALSE(reaction.UpdateButton().isEnabled());
    EXPECT_FALSE(m_frame->GraphicWindow().HasCurve());

    SendToReaction("H2", 0);
    SendToReaction("H2O", 1);
    SendToReaction("H2O", 1);
    ASSERT_EQ(reaction.Reagents().topLevelItemCount(), 2);
    EXPECT_EQ(reaction.Equation().text(), QString::fromLatin1("2\xb7H2+O2 = 2\xb7H2O"));
    EXPECT_TRUE(reaction.ShownBalanced());
    EXPECT_EQ(reaction.Note().Text(), reaction.Equation().text());

    m_child->Tabs().setCurrentIndex(CChildFrame::TAB_REACTIONS);
    QTest::mouseClick(&reaction.UpdateButton(), Qt::LeftButton);
    CGraphicWnd& window = m_frame->GraphicWindow();
    ASSERT_TRUE(window.HasCurve());
    ASSERT_NE(window.Chart(), nullptr);
    EXPECT_TRUE(window.isVisible());
    const std::vector<double> x = Abscissae(*window.Chart(), window.ProfileKey(), 189);
    ASSERT_EQ(x.size(), 189u);
    EXPECT_DOUBLE_EQ(x.front(), 300.0);
    EXPECT_DOUBLE_EQ(x.back(), 5000.0);
    EXPECT_EQ(PointCount(*window.Chart(), window.ProfileKey()), 189);
    // Nothing was chosen, so the first dependence of the sorted list is shown.
    EXPECT_EQ(reaction.DependenceList().currentItem()->text(),
              "Equilibrium constant (concentration units)");
    EXPECT_TRUE(window.windowTitle().startsWith("T, [K] : lg(Kc)"));

    // 1000/T: the same temperatures from the top down, so that the abscissa grows.
    QTest::mouseClick(&reaction.InverseCheck(), Qt::LeftButton);
    const std::vector<double> inverse = Abscissae(*window.Chart(), window.ProfileKey(), 189);
    ASSERT_EQ(inverse.size(), 189u);
    EXPECT_DOUBLE_EQ(inverse.front(), 1000.0 / 5000.0);
    EXPECT_DOUBLE_EQ(inverse.back(), 1000.0 / 300.0);
    EXPECT_TRUE(window.windowTitle().startsWith("1000/T, [1/K] : lg(Kc)"));

    // A coefficient the reaction refuses leaves the row as it was.
    QTreeWidgetItem* h2 = reaction.Reagents().topLevelItem(0);
    h2->setText(0, "-1");
    EXPECT_EQ(h2->text(0), "2");
    EXPECT_EQ(reaction.Equation().text(), QString::fromLatin1("2\xb7H2+O2 = 2\xb7H2O"));

    // Delete takes the selected product out of the reaction, which is then unbalanced.
    reaction.Products().setCurrentItem(reaction.Products().topLevelItem(0));
    QTest::keyClick(&reaction.Products(), Qt::Key_Delete);
    EXPECT_EQ(reaction.Products().topLevelItemCount(), 0);
    EXPECT_EQ(reaction.Equation().text(), QString::fromLatin1("2\xb7H2+O2 = PRODUCTS"));
    // The key stayed in the list: the species selected in the species list are still there.
    EXPECT_EQ(List().Model().rowCount(), kSpecies);
    EXPECT_TRUE(m_dialogs.shown.isEmpty()) << m_dialogs.shown.join('\n').toStdString();
    EXPECT_FALSE(window.HasCurve());

    // The other tabs hide the window; a step of 0 is refused next to the fields.
    m_child->Tabs().setCurrentIndex(CChildFrame::TAB_SPECIES);
    EXPECT_FALSE(window.isVisible());
    reaction.StepEdit().setText("0");
    reaction.UpdateDependences();
    EXPECT_FALSE(reaction.RangeMessage().text().isEmpty());

    // Reloading empties the reaction and the chart.
    QSignalSpy reloaded(&m_child->Document(), &CMorvaneDoc::LoadFinished);
    ASSERT_TRUE(m_child->Document().OnReload());
    ASSERT_TRUE(reloaded.wait(10000));
    EXPECT_EQ(List().Model().rowCount(), kSpecies);
    EXPECT_EQ(reaction.Reagents().topLevelItemCount(), 0);
    EXPECT_EQ(reaction.Products().topLevelItemCount(), 0);
    EXPECT_EQ(reaction.Equation().text(), "REAGENTS = PRODUCTS");
    EXPECT_FALSE(window.HasCurve());
}

// The form's clear commands follow the rows of each side, however the rows come and go.
TEST_F(Plots, ClearCommandsFollowTheRowsOfEachSide) {
    CReactionView& reaction = m_child->Reactions();
    const auto command = [&reaction](const QString& text) {
        for (QAction* action : reaction.findChildren<QAction*>())
            if (action->text() == text) return action;
        return static_cast<QAction*>(nullptr);
    };
    const auto clears = [&command] {
        QString states;
        for (const char* text : {"Clear reagents", "Clear products", "Clear all"}) {
            QAction* action = command(text);
            states += !action ? '?' : action->isEnabled() ? 'E' : '-';
        }
        return states;
    };
    EXPECT_EQ(clears(), "---");
    SendToReaction("H2", 0);
    EXPECT_EQ(clears(), "E-E");
    SendToReaction("H2O", 1);
    EXPECT_EQ(clears(), "EEE");
    reaction.Reagents().setCurrentItem(reaction.Reagents().topLevelItem(0));
    QTest::keyClick(&reaction.Reagents(), Qt::Key_Delete);
    EXPECT_EQ(clears(), "-EE");
    command("Clear all")->trigger();
    EXPECT_EQ(clears(), "---");
}

TEST_F(Plots, ChartWindowMovesWithTheMainWindow) {
    PlotWaterReaction();
    CGraphicWnd& window = m_frame->GraphicWindow();
    const auto reaches = [&window](const QPoint& expected) {
        const bool reached = QTest::qWaitFor([&] { return window.pos() == expected; }, 2000);
        EXPECT_TRUE(reached) << "at " << window.x() << "," << window.y() << " instead of "
                             << expected.x() << "," << expected.y();
    };
    // Where the user put it, away from the plot column it was placed over.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.move(window.pos() + QPoint(-120, 35));
    const QPoint placed = window.pos();
    m_frame->move(m_frame->pos() + QPoint(60, 25));
    reaches(placed + QPoint(60, 25));
    m_frame->move(m_frame->pos() + QPoint(-90, 10));
    reaches(placed + QPoint(-30, 35));
    // Hidden, it keeps its place beside the main window for the next curve.
    m_child->Tabs().setCurrentIndex(CChildFrame::TAB_SPECIES);
    ASSERT_FALSE(window.isVisible());
    m_frame->move(m_frame->pos() + QPoint(15, -5));
    reaches(placed + QPoint(-15, 30));
}

TEST_F(Plots, ChartWindowCaptionGoesWithItsCurve) {
    CGraphicWnd& window = m_frame->GraphicWindow();
    const QString base = window.windowTitle();
    EXPECT_EQ(window.BaseTitle(), base);
    PlotWaterReaction();
    CReactionView& reaction = m_child->Reactions();
    // The marker's place and the value there: "T, [K] : lg(Kc)   1000 : ...".
    ASSERT_TRUE(window.windowTitle().startsWith("T, [K] : lg(Kc)   "))
        << window.windowTitle().toStdString();
    EXPECT_NE(window.windowTitle(), base);

    // Unbalanced: the chart empties, and so does the caption.
    reaction.Products().setCurrentItem(reaction.Products().topLevelItem(0));
    QTest::keyClick(&reaction.Products(), Qt::Key_Delete);
    ASSERT_FALSE(reaction.ShownBalanced());
    EXPECT_FALSE(window.HasCurve());
    EXPECT_EQ(window.windowTitle().toStdString(), base.toStdString());

    // Balanced again, then closed by the user: no caption of the curve closed with it.
    SendToReaction("H2O", 1);
    SendToReaction("H2O", 1);
    ASSERT_TRUE(reaction.ShownBalanced());
    m_child->Tabs().setCurrentIndex(CChildFrame::TAB_REACTIONS);
    QTest::mouseClick(&reaction.UpdateButton(), Qt::LeftButton);
    ASSERT_TRUE(window.HasCurve());
    EXPECT_NE(window.windowTitle(), base);
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle().toStdString(), base.toStdString());
}

}  // namespace
