// Several windows on one document (New Window) and the Window menu, through the real main window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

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

class NullNotifier : public IGrapherNotifier {
public:
    void ShowMessage(std::uintptr_t, const char*, const char*) override {}
};

class Windows : public FixtureFrameTest {
protected:
    void BeforeFrame() override {
        static NullNotifier notifier;
        CCurvexLibrary::SetLibraryPath(MORVANE_CURVEX_LIBRARY_PATH);
        ASSERT_TRUE(CCurvexLibrary::Load()) << CCurvexLibrary::ErrorText().toStdString();
        CCurvexLibrary::SetNotifier(&notifier);
    }

    QMdiArea& Area() { return *m_frame->findChild<QMdiArea*>(); }
    QStringList Titles() {
        QStringList titles;
        for (QMdiSubWindow* w : Area().subWindowList()) titles << w->windowTitle();
        return titles;
    }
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
    ASSERT_EQ(second->Values().topLevelItemCount(), 1);
    EXPECT_EQ(second->Values().topLevelItem(0)->text(0), "AR");
    EXPECT_EQ(CurvesOf(*second, ar), 3u);
    EXPECT_EQ(Titles(), QStringList({"viewer.dat:1", "viewer.dat:2"}));
    // The new window starts from what the document holds.
    EXPECT_EQ(second->SpeciesList().Model().rowCount(), kSpecies);
    second->Tabs().setCurrentIndex(CChildFrame::TAB_LOG);
    EXPECT_TRUE(second->Log().toPlainText().contains("Loading is complete"));
    second->Tabs().setCurrentIndex(CChildFrame::TAB_SPECIES);

    // A selection in the second window reaches the values and plots of the first.
    SelectIn(*second, "CH4");
    const SpeciesEntry* ch4 = Entry(*second, "CH4");
    ASSERT_NE(ch4, nullptr);
    ASSERT_EQ(m_child->Values().topLevelItemCount(), 2);
    EXPECT_EQ(m_child->Values().topLevelItem(1)->text(0), "CH4");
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
    EXPECT_EQ(second->Values().topLevelItemCount(), 1);  // the filter's refill dropped AR, CH4

    // The last window takes the document with it, and its colour file is written.
    const QString colours = QString::fromStdString(
        SideFileNames::ColourFile(CMorvaneDoc::Settings().colorsDir, FixturePath().toStdString()));
    QFile::remove(colours);
    m_frame->Action("close").trigger();
    QTRY_VERIFY(document.isNull());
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
    EXPECT_EQ(second->Values().topLevelItemCount(), 0);
    third->Tabs().setCurrentIndex(CChildFrame::TAB_LOG);
    EXPECT_TRUE(third->Log().toPlainText().contains("Loading is complete"));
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
    EXPECT_EQ(texts, QStringList({"&New Window", "&Cascade", "&Tile", "&1 viewer.dat:1",
                                  "&2 viewer.dat:2 *"}));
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

}  // namespace
