// Several windows on one document (New Window) and the Window menu, through the real main window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

#include "ChartLibrary.h"
#include "FixtureFrameTest.h"
#include "app/AppSettings.h"
#include "app/SideFileNames.h"
#include "curvex/IGrapher.h"
#include "plots/CurvexLibrary.h"
#include "plots/EnthalpyView.h"
#include "plots/EntropyView.h"
#include "plots/HeatCapacityView.h"
#include "ui/DebugView.h"
#include "ui/ValuesView.h"

namespace {

bool Shows(const CTextLinesView& view, const std::string& text) {
    return view.Text() && view.Text()->find(text) != std::string::npos;
}

class Windows : public FixtureFrameTest {
protected:
    void BeforeFrame() override { ASSERT_TRUE(LoadChartLibrary()); }

    QMdiArea& Area() { return *m_frame->findChild<QMdiArea*>(); }
    QStringList Titles() { return WindowTitles(*m_frame); }
    CChildFrame* OpenSecond() {
        m_frame->Action("newWindow").trigger();
        CChildFrame* second = m_frame->ActiveChild();
        EXPECT_NE(second, m_child);
        return second;
    }
    static const SpeciesEntry* Entry(CChildFrame& child, const QString& name) {
        CSpecieListView& list = child.SpeciesList();
        for (int row = 0; row < list.Model().rowCount(); ++row)
            if (list.Model().index(row, 0).data().toString() == name)
                return list.Model().EntryAt(row);
        return nullptr;
    }
    static void SelectIn(CChildFrame& child, const QString& name) {
        CSpecieListView& list = child.SpeciesList();
        for (int row = 0; row < list.Model().rowCount(); ++row)
            if (list.Model().index(row, 0).data().toString() == name)
                list.selectionModel()->select(
                    list.Model().index(row, 0),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    static std::size_t CurvesOf(CChildFrame& child, const SpeciesEntry* entry) {
        std::size_t count = 0;
        for (CGraphView* plot : {static_cast<CGraphView*>(&child.EnthalpyPlot()),
                                 static_cast<CGraphView*>(&child.HeatCapacityPlot()),
                                 static_cast<CGraphView*>(&child.EntropyPlot())})
            count += plot->Curves().count(entry->identifier);
        return count;
    }
};

TEST_F(Windows, ASecondWindowShowsTheSameDocumentWithItsOwnListAndFollowsItsHints) {
    Select("AR");
    CChildFrame* second = OpenSecond();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(&second->Document(), &m_child->Document());
    // It shows what was selected before it opened.
    const SpeciesEntry* ar = Entry(*second, "AR");
    ASSERT_EQ(second->Values().RowCount(), 1);
    EXPECT_EQ(second->Values().Text(0, 0), "AR");
    EXPECT_EQ(CurvesOf(*second, ar), 3u);
    EXPECT_EQ(Titles(), QStringList({"viewer.dat:1", "viewer.dat:2"}));
    // The new window starts from what the document holds.
    EXPECT_EQ(second->SpeciesList().Model().rowCount(), kSpecies);
    second->Tabs().setCurrentIndex(CChildFrame::TAB_LOG);
    EXPECT_TRUE(Shows(second->Log(), "Loading is complete"));
    second->Tabs().setCurrentIndex(CChildFrame::TAB_SPECIES);

    // A selection in the second window reaches the values and plots of the first.
    SelectIn(*second, "CH4");
    const SpeciesEntry* ch4 = Entry(*second, "CH4");
    ASSERT_NE(ch4, nullptr);
    ASSERT_EQ(m_child->Values().RowCount(), 2);
    EXPECT_EQ(m_child->Values().Text(1, 0), "CH4");
    // One curve per plot at least (past its own range a species gets a dashed continuation).
    EXPECT_GE(CurvesOf(*m_child, ch4), 3u);
    EXPECT_EQ(CurvesOf(*second, ch4), CurvesOf(*m_child, ch4));

    // Filter, sort and tab belong to each window.
    second->Tabs().setCurrentIndex(CChildFrame::TAB_SOURCE);
    m_frame->Action("compositionFilter").trigger();  // no conditions: every species
    m_frame->Action("phaseFilter").trigger();        // gas: every species of the fixture
    EXPECT_TRUE(second->SpeciesList().Filter().phaseOn);
    EXPECT_FALSE(m_child->SpeciesList().Filter().phaseOn);
    EXPECT_EQ(m_child->Tabs().currentIndex(), CChildFrame::TAB_SPECIES);
    second->SpeciesList().SortByColumn(3);
    EXPECT_EQ(m_child->SpeciesList().Model().SortColumn(), 0);

    // Closing the first window keeps the document; the second goes on working.
    QPointer<CMorvaneDoc> document = &m_child->Document();
    Area().setActiveSubWindow(Area().subWindowList().first());
    m_frame->Action("close").trigger();
    QApplication::processEvents();
    m_child = second;
    ASSERT_FALSE(document.isNull());
    EXPECT_EQ(Titles(), QStringList({"viewer.dat"}));
    EXPECT_EQ(m_frame->ActiveChild(), second);
    SelectIn(*second, "CO");
    const SpeciesEntry* co = Entry(*second, "CO");
    EXPECT_EQ(CurvesOf(*second, co), 3u);
    EXPECT_EQ(second->Values().RowCount(), 1);  // the filter's refill dropped AR, CH4

    // The last window takes the document with it, and its colour file is written.
    const QString colours = QString::fromStdString(
        SideFileNames::ColourFile(CMorvaneDoc::Settings().colorsDir, FixturePath().toStdString()));
    QFile::remove(colours);
    m_frame->Action("close").trigger();
    // QTRY_VERIFY would report to QTestLib only; the test must fail here.
    EXPECT_TRUE(QTest::qWaitFor([&] { return document.isNull(); }));
    EXPECT_TRUE(QFileInfo::exists(colours)) << colours.toStdString();
    m_child = nullptr;
}

TEST_F(Windows, AReloadIsSeenByEveryWindow) {
    CChildFrame* second = OpenSecond();
    ASSERT_NE(second, nullptr);
    SelectIn(*second, "H2");
    QSignalSpy loaded(&m_child->Document(), &CMorvaneDoc::LoadFinished);
    m_frame->Action("reload").trigger();
    ASSERT_TRUE(m_child->Document().IsLoading());
    EXPECT_EQ(m_child->SpeciesList().Model().rowCount(), 0);
    EXPECT_EQ(second->SpeciesList().Model().rowCount(), 0);
    // A window opened while the load runs waits for it like the others.
    CChildFrame* third = OpenSecond();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->SpeciesList().Model().rowCount(), 0);
    EXPECT_EQ(Titles(), QStringList({"viewer.dat:1", "viewer.dat:2", "viewer.dat:3"}));
    ASSERT_TRUE(loaded.wait(10000));
    for (CChildFrame* child : {m_child, second, third})
        EXPECT_EQ(child->SpeciesList().Model().rowCount(), kSpecies);
    EXPECT_EQ(second->Values().RowCount(), 0);
    third->Tabs().setCurrentIndex(CChildFrame::TAB_LOG);
    EXPECT_TRUE(Shows(third->Log(), "Loading is complete"));
}

TEST_F(Windows, TheWindowMenuListsTheWindowsAndChecksTheActiveOne) {
    ASSERT_NE(OpenSecond(), nullptr);
    QMenu* menu = m_frame->findChild<QMenu*>("windowMenu");
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    QStringList texts;
    QAction* first = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        texts << a->text() + (a->isChecked() ? " *" : "");
        if (a->text().startsWith("&1")) first = a;
    }
    EXPECT_EQ(texts, QStringList({"&New Window", "&Cascade", "&Tile", "&Arrange Icons",
                                  "&1 viewer.dat:1", "&2 viewer.dat:2 *"}));
    ASSERT_NE(first, nullptr);
    first->trigger();
    EXPECT_EQ(m_frame->ActiveChild(), m_child);

    // Tiled: the two windows side by side, neither covering the other.
    m_frame->Action("tile").trigger();
    const QList<QMdiSubWindow*> windows = Area().subWindowList();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_FALSE(windows[0]->isMaximized());
    EXPECT_FALSE(windows[0]->geometry().intersects(windows[1]->geometry()));
    m_frame->Action("cascade").trigger();
    EXPECT_NE(windows[0]->geometry().topLeft(), windows[1]->geometry().topLeft());
}

// What the user sees of each plot after Tile: the window's pixels as last painted (not a fresh
// rendering, which would paint every pane anyway).
TEST_F(Windows, TileLeavesEveryPlotPanePainted) {
    // Large enough that the tiled panes are laid out in several steps.
    m_frame->resize(1900, 1000);
    QTest::qWait(50);
    Select("AR");
    Select("CH4");
    QTest::qWait(50);
    for (int i = 0; i < 3; ++i) ASSERT_NE(OpenSecond(), nullptr);
    m_frame->Action("tile").trigger();
    QTest::qWait(300);

    const QImage shown = m_frame->screen()->grabWindow(m_frame->winId()).toImage();
    const QRgb background = Area().background().color().rgb();
    ASSERT_EQ(m_frame->Children().size(), 4);
    for (CChildFrame* child : m_frame->Children())
        for (CGraphView* plot : {static_cast<CGraphView*>(&child->EnthalpyPlot()),
                                 static_cast<CGraphView*>(&child->HeatCapacityPlot()),
                                 static_cast<CGraphView*>(&child->EntropyPlot())}) {
            const QImage pane =
                shown.copy(QRect(plot->mapTo(m_frame.get(), QPoint(0, 0)), plot->size()));
            ASSERT_FALSE(pane.isNull());
            // Unpainted parts keep the window area's grey; a chart has a few such pixels at most.
            int unpainted = 0;
            QSet<QRgb> colours;
            for (int y = 0; y < pane.height(); ++y)
                for (int x = 0; x < pane.width(); ++x) {
                    unpainted += pane.pixel(x, y) == background;
                    colours.insert(pane.pixel(x, y));
                }
            const std::string where =
                child->windowTitle().toStdString() + " " + plot->metaObject()->className();
            EXPECT_LT(unpainted, pane.width() * pane.height() / 100) << where;
            EXPECT_GT(colours.size(), 20) << where;
        }
}

TEST_F(Windows, ArrangeIconsLinesUpTheMinimizedWindowsAlongTheBottom) {
    for (int i = 0; i < 3; ++i) ASSERT_NE(OpenSecond(), nullptr);
    m_frame->Action("tile").trigger();
    const QList<QMdiSubWindow*> windows = Area().subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(windows.size(), 4);
    // Minimized one after the other, then dragged about: they lie where they were left.
    for (int i : {2, 0, 3}) windows[i]->showMinimized();
    windows[0]->move(200, 40);
    windows[2]->move(10, 90);
    windows[3]->move(300, 150);
    const QRect open = windows[1]->geometry();

    m_frame->Action("arrangeIcons").trigger();
    const QRect area = Area().viewport()->rect();
    int x = 0;
    for (int i : {0, 2, 3}) {
        const QRect icon = windows[i]->geometry();
        EXPECT_TRUE(windows[i]->isMinimized()) << i;
        EXPECT_EQ(icon.left(), x) << i;
        EXPECT_EQ(icon.bottom(), area.bottom()) << i;
        x = icon.right() + 1;
    }
    EXPECT_LE(x, area.width());
    // The window that is open stays as it was.
    EXPECT_EQ(windows[1]->geometry(), open);
    EXPECT_FALSE(windows[1]->isMinimized());

    // A narrow area gets further rows, each above the one before.
    m_frame->resize(windows[0]->width() * 2 + 150, m_frame->height());
    QApplication::processEvents();
    m_frame->Action("arrangeIcons").trigger();
    const QRect narrow = Area().viewport()->rect();
    EXPECT_EQ(windows[0]->geometry().bottom(), narrow.bottom());
    EXPECT_EQ(windows[2]->geometry().top(), windows[0]->geometry().top());
    EXPECT_EQ(windows[2]->geometry().left(), windows[0]->geometry().right() + 1);
    EXPECT_EQ(windows[3]->geometry().left(), 0);
    EXPECT_EQ(windows[3]->geometry().bottom(), windows[0]->geometry().top() - 1);
}

}  // namespace

// A filtered list, a second window and Tile: every list fills its tab, whatever the window went
// through (minimized and restored among them), and what the screen shows of it is painted.
TEST_F(Windows, TiledListsFillTheirTabsAndArePainted) {
    m_frame->resize(1200, 800);
    QTest::qWait(50);
    m_frame->Action("phaseFilter").trigger();
    ASSERT_NE(OpenSecond(), nullptr);
    const QList<QMdiSubWindow*> windows = Area().subWindowList(QMdiArea::CreationOrder);
    const auto check = [&](const char* step) {
        QTest::qWait(300);
        const QImage shown = m_frame->screen()->grabWindow(m_frame->winId()).toImage();
        const QRgb background = Area().background().color().rgb();
        for (CChildFrame* child : m_frame->Children()) {
            CSpecieListView& list = child->SpeciesList();
            QWidget* page = list.parentWidget();
            const std::string where =
                std::string(step) + " " + child->parentWidget()->windowTitle().toStdString();
            EXPECT_EQ(list.geometry(), page->rect()) << where;
            const QImage area =
                shown.copy(QRect(list.mapTo(m_frame.get(), QPoint(0, 0)), list.size()));
            // A band the list does not paint: a pixel line of the window area's grey.
            int bands = 0;
            for (int y = 0; y < area.height(); ++y) {
                int grey = 0;
                for (int x = 0; x < area.width(); ++x) grey += area.pixel(x, y) == background;
                bands += grey > area.width() / 2;
            }
            EXPECT_EQ(bands, 0) << where;
        }
    };
    m_frame->Action("tile").trigger();
    check("tiled");
    windows[0]->showMinimized();
    QTest::qWait(100);
    windows[0]->showNormal();
    m_frame->Action("tile").trigger();
    check("restored and tiled again");
    windows[1]->showMaximized();
    QTest::qWait(100);
    m_frame->Action("tile").trigger();
    check("maximized and tiled again");
}
