// The document's selection as every view of it shows it: the lists of all its windows, the
// values and the plots, whoever changed it.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "ChartLibrary.h"
#include "FixtureFrameTest.h"
#include "app/MorvaneDoc.h"
#include "plots/EnthalpyView.h"
#include "plots/EntropyView.h"
#include "plots/GraphView.h"
#include "plots/HeatCapacityView.h"
#include "ui/ChildFrame.h"
#include "ui/SpecieListModel.h"
#include "ui/SpecieListView.h"

namespace {

class Selection : public FixtureFrameTest {
protected:
    void BeforeFrame() override { ASSERT_TRUE(LoadChartLibrary()); }

    static QStringList SelectedNames(CSpecieListView& list) {
        QStringList names;
        for (int row = 0; row < list.Model().rowCount(); ++row)
            if (list.selectionModel()->isRowSelected(row, QModelIndex()))
                names << list.Model().index(row, 0).data().toString();
        names.sort();
        return names;
    }
    static const SpeciesEntry* EntryNamed(CSpecieListView& list, const QString& name) {
        for (int row = 0; row < list.Model().rowCount(); ++row)
            if (list.Model().index(row, 0).data().toString() == name)
                return list.Model().EntryAt(row);
        return nullptr;
    }
    // A click with Ctrl held on the row's name in another window's list.
    static void CtrlClick(CSpecieListView& list, const QString& name) {
        const QModelIndex index = list.Model().index(list.Model().RowOf(EntryNamed(list, name)), 0);
        ASSERT_TRUE(index.isValid()) << name.toStdString();
        list.scrollTo(index);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list.visualRect(index).center());
    }
    std::vector<CGraphView*> PlotViews() {
        return {&m_child->EntropyPlot(), &m_child->EnthalpyPlot(), &m_child->HeatCapacityPlot()};
    }
};

}  // namespace

TEST_F(Selection, ListsFollowTheDocumentWhoeverChangesIt) {
    Select("AR");
    m_frame->Action("newWindow").trigger();
    CChildFrame* second = m_frame->ActiveChild();
    ASSERT_NE(second, m_child);
    CSpecieListView& other = second->SpeciesList();
    // The new window's list shows what the document holds.
    EXPECT_EQ(SelectedNames(other), QStringList({"AR"}));

    // A click in the second window's list shows in the first's.
    CtrlClick(other, "CH4");
    EXPECT_EQ(SelectedNames(List()), QStringList({"AR", "CH4"}));
    CtrlClick(other, "AR");
    EXPECT_EQ(SelectedNames(List()), QStringList({"CH4"}));

    // The document asked directly, as the comparison of values and the check do.
    CMorvaneDoc& document = m_child->Document();
    document.ReleaseSelection();
    EXPECT_TRUE(SelectedNames(List()).isEmpty());
    EXPECT_TRUE(SelectedNames(other).isEmpty());
    document.SelectSpecies(*EntryNamed(List(), "O2"));
    document.SelectSpecies(*EntryNamed(List(), "H2"));
    EXPECT_EQ(SelectedNames(List()), QStringList({"H2", "O2"}));
    EXPECT_EQ(SelectedNames(other), QStringList({"H2", "O2"}));
    // Following is no change of its own: the document holds what it was asked for.
    EXPECT_EQ(document.GetSelection().size(), 2u);
    EXPECT_EQ(m_child->SpeciesPaneText(), "Species in DB: 12  Filtered: 12  Selected: 2");
}

TEST_F(Selection, AReloadLeavesThePlotsNoGroupsOfTheFormerSpecies) {
    Select("AR");
    Select("H2");
    for (CGraphView* view : PlotViews()) ASSERT_EQ(view->GroupCount(), 2);
    QSignalSpy loaded(&m_child->Document(), &CMorvaneDoc::LoadFinished);
    m_frame->Action("reload").trigger();
    ASSERT_TRUE(loaded.wait(10000));
    for (CGraphView* view : PlotViews()) EXPECT_EQ(view->GroupCount(), 0);
    Select("CH4");
    for (CGraphView* view : PlotViews()) EXPECT_EQ(view->GroupCount(), 1);
}
