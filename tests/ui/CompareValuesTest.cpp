/*
 * Drives the comparison window through the real main window. Each test starts from a fixture that
 * opens databases A, B and C from generated text and triggers the compareValues command. It then
 * clicks the compare button and reads the outcome from the table, the plots, an exported file and
 * the selections of the documents. The rows are tied to the loaded documents, so reloading or
 * closing one empties the comparison until the button is clicked again. Row numbers in the checks
 * follow the current sorting and filter, so the order of the steps within a test matters.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <memory>

#include "ChartLibrary.h"
#include "FakeDialogs.h"
#include "MainFrameTest.h"
#include "app/AppSettings.h"
#include "app/MorvaneDoc.h"
#include "app/ValueFixtures.h"
#include "engine/SpeciesDBEx.h"
#include "plots/CompareChart.h"
#include "ui/ChildFrame.h"
#include "ui/CompareValuesWnd.h"
#include "ui/MainFrame.h"
#include "ui/SpecieListView.h"

using namespace value_fixtures;

namespace {

// Three databases opened through the main window: A, B with CH4 off by the closed-form terms and
// O2 off by a tenth of them, C with CH4 off by half of them.
class CompareValues : public MainFrameTest {
protected:
    void SetUp() override {
        // Loaded before the main window exists, and the test stops here if that fails; the plots
        // checked later need a chart.
        ASSERT_TRUE(LoadChartLibrary());
        MainFrameTest::SetUp();
        // A fatal assertion inside the base SetUp leaves that function alone, so without this
        // check the steps below would run on a frame that was not set up.
        if (HasFatalFailure()) return;
        Open("a.dat", {{"CH4"}, {"O2", "G", "O   2"}, {"N2", "G", "N   2"}});
        Open("b.dat", {{"ch4", "G", "C   1H   4", 200, 2000, 1000, kA2, kA3},
                       {"O2", "G", "O   2", 200, 2000, 1000, kA2 / 10, kA3 / 10},
                       {"AR", "G", "AR  1"}});
        Open("c.dat", {{"CH4", "G", "C   1H   4", 200, 2000, 1000, kA2 / 2, kA3 / 2}});
        m_frame->UpdateCommands();
        QAction& action = m_frame->Action("compareValues");
        ASSERT_TRUE(action.isEnabled());
        action.trigger();
        // The window is looked up among the frame's children after the trigger, and it stays in
        // the frame's object tree.
        m_window = m_frame->findChild<CCompareValuesWnd*>();
        ASSERT_NE(m_window, nullptr);
        ASSERT_TRUE(m_window->isVisible());
    }
    // Hides the base class's Open, which takes a path: this one joins the blocks into one text,
    // writes it to a file and opens that. It relies on m_child being the newly opened child
    // afterwards.
    void Open(const QString& name, std::initializer_list<Block> blocks) {
        std::string text;
        for (const Block& block : blocks) text += Text(block);
        MainFrameTest::Open(Write(name, text));
        m_documents.push_back(&m_child->Document());
    }
    void ClickCompare() {
        auto* button = m_window->findChild<QPushButton*>("compareButton");
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Reads the model the view shows, so the row counts after sorting and filtering.
    QString Cell(int row, int column) {
        return m_window->Table().model()->index(row, column).data().toString();
    }
    // Column 0 holds the reference's names, so the pair CH4 and ch4 appears as CH4.
    std::vector<std::string> NamesShown() {
        std::vector<std::string> names;
        for (int row = 0; row < m_window->Table().model()->rowCount(); ++row)
            names.push_back(Cell(row, 0).toStdString());
        return names;
    }
    // Gives "?" unless exactly one species is selected, so a matching name also proves that an
    // earlier selection was replaced.
    std::string SelectedName(int document) {
        const auto& selection = m_documents[static_cast<std::size_t>(document)]->GetSelection();
        return selection.size() == 1 ? (*selection.begin())->species->GetName() : "?";
    }

    // In order of opening: 0 is A, 1 is B, 2 is C. Entries are not removed when a document closes,
    // so that index must not be dereferenced afterwards.
    std::vector<CMorvaneDoc*> m_documents;
    CCompareValuesWnd* m_window = nullptr;
};

}  // namespace

TEST_F(CompareValues, ComparesTwoDatabasesSortsFiltersAndMarks) {
    EXPECT_EQ(m_window->Reference().currentText(), "a.dat");
    ASSERT_EQ(m_window->Others().count(), 2);
    EXPECT_EQ(m_window->Others().item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(m_window->Others().item(1)->checkState(), Qt::Unchecked);
    ClickCompare();
    QAbstractItemModel& model = *m_window->Table().model();
    // One column for the name in A plus 13 for each database compared with it: 1 + 13 = 14.
    ASSERT_EQ(model.columnCount(), 14);
    EXPECT_EQ(model.headerData(4, Qt::Horizontal).toString(), "dCp");
    // Largest relative Cp deviation first; N2 and AR are not shared.
    ASSERT_EQ(NamesShown(), (std::vector<std::string>{"CH4", "O2"}));
    EXPECT_EQ(Cell(0, 1), "ch4");
    EXPECT_NEAR(model.index(0, 4).data().toDouble(), 2 * kR, 1e-6);
    // The column after dCp gives the temperature at which that deviation is largest.
    EXPECT_EQ(model.index(0, 5).data().toDouble(), 1000.0);

    // The header sorts; the filter narrows by either name.
    m_window->Table().horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    EXPECT_EQ(NamesShown(), (std::vector<std::string>{"CH4", "O2"}));
    // CH4 before O2 was also the initial order, so the sort by name alone would prove little. By
    // dCp, 1.66 comes before 16.6 and the rows swap.
    m_window->Table().horizontalHeader()->setSortIndicator(4, Qt::AscendingOrder);
    EXPECT_EQ(NamesShown(), (std::vector<std::string>{"O2", "CH4"}));
    QTest::keyClicks(&m_window->NameFilter(), "ch4");
    EXPECT_EQ(NamesShown(), (std::vector<std::string>{"CH4"}));
    m_window->NameFilter().clear();
    // The sort by dCp still holds once the filter is cleared, so in the checks below row 0 is O2
    // and row 1 is CH4.
    ASSERT_EQ(model.rowCount(), 2);

    // dCp of CH4 is 16.6 J/(mol K), of O2 a tenth of it.
    m_window->Threshold().setValue(10);
    EXPECT_FALSE(m_window->IsHighlighted(0));
    EXPECT_TRUE(m_window->IsHighlighted(1));
    m_window->Threshold().setValue(1);
    EXPECT_TRUE(m_window->IsHighlighted(0));
    m_window->ThresholdQuantity().setCurrentIndex(1);  // dH: 22 kJ/mol and 2.2 kJ/mol
    m_window->Threshold().setValue(5);
    EXPECT_FALSE(m_window->IsHighlighted(0));
    EXPECT_TRUE(m_window->IsHighlighted(1));
}

TEST_F(CompareValues, OverlaysTheCurvesOfTheSelectedRowsAndSelectsInBothDocuments) {
    ClickCompare();
    QTableView& table = m_window->Table();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
    table.selectRow(0);
    // One row gives two curves in each of the four plots, one for A and one for B.
    for (int q = 0; q < 4; ++q) EXPECT_EQ(m_window->Plot(q).CurveCount(), 2) << q;
    EXPECT_EQ(m_window->DeviationPlot().CurveCount(), 1);
    // The deviation drawn is B - A of the quantity chosen: dCp peaks at 1000 K.
    IGrapher* chart = m_window->DeviationPlot().Chart();
    ASSERT_NE(chart, nullptr);
    double low = 0, high = 0;
    ASSERT_EQ(chart->GetAxisRange(GI_YRANGE, &low, &high), S_OK);
    // The peak is 2 * kR, about 16.6, and the axis has to reach it. Drawn as A - B it would lie at
    // -16.6 instead.
    EXPECT_GT(high, 0.99 * 2 * kR);
    table.selectAll();
    for (int q = 0; q < 4; ++q) EXPECT_EQ(m_window->Plot(q).CurveCount(), 4) << q;

    const QRect cell = table.visualRect(table.model()->index(1, 1));
    // An item view takes a double click only on the cell last pressed, so a plain click comes
    // first. Both go to the viewport, because visualRect uses its coordinates.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(SelectedName(0), "O2");
    EXPECT_EQ(SelectedName(1), "O2");
    // C is not ticked among the others, so it takes no part and keeps its empty selection.
    EXPECT_TRUE(m_documents[2]->GetSelection().empty());
    ASSERT_TRUE(m_window->SelectRow(0));
    EXPECT_EQ(SelectedName(0), "CH4");
    EXPECT_EQ(SelectedName(1), "ch4");
}

TEST_F(CompareValues, ExportsTheRowsShownAndForgetsAReloadedDatabase) {
    ClickCompare();
    QTest::keyClicks(&m_window->NameFilter(), "o2");
    // The name has no extension; the file is read back below with .tsv added.
    m_dialogs.savePath = m_dir.filePath("deviations");
    QTest::mouseClick(m_window->findChild<QPushButton*>("exportButton"), Qt::LeftButton);
    EXPECT_EQ(m_dialogs.saveTitle, "Export comparison");
    std::ifstream in(m_dir.filePath("deviations.tsv").toStdString(), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The header and O2: CH4 is filtered out and so is not exported. Typing "o2" finds "O2", so
    // the filter ignores case.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 25), "name_A\tname_B\tTmin\tTmax\td");
    EXPECT_EQ(lines[1].substr(0, 15), "O2\tO2\t200\t2000\t");

    // The rows point into B: they go when B loads again.
    QSignalSpy reloaded(m_documents[1], &CMorvaneDoc::LoadFinished);
    // The load finishes later, through the event loop. The rows must be gone as soon as this call
    // returns, hence the checks before the wait.
    ASSERT_TRUE(m_documents[1]->OnReload());
    EXPECT_EQ(m_window->Table().model()->rowCount(), 0);
    EXPECT_EQ(m_window->Plot(0).CurveCount(), 0);
    EXPECT_TRUE(m_window->Summary().text().contains("compare again"));
    ASSERT_TRUE(reloaded.wait(10000));
    ClickCompare();
    EXPECT_EQ(m_window->Table().model()->rowCount(), 1);  // the filter is still on
}

TEST_F(CompareValues, ComparesAReferenceWithSeveralDatabasesAGroupEach) {
    m_window->Others().item(1)->setCheckState(Qt::Checked);
    m_window->Match().setCurrentIndex(1);
    ClickCompare();
    QAbstractItemModel& model = *m_window->Table().model();
    // 1 + 2 * 13 = 27. The group for C starts at column 1 + 13 = 14, and its dCp stands at 4 + 13
    // = 17.
    ASSERT_EQ(model.columnCount(), 27);
    EXPECT_EQ(model.headerData(14, Qt::Horizontal).toString(), "name_B2");
    ASSERT_EQ(NamesShown(), (std::vector<std::string>{"CH4", "O2"}));
    EXPECT_EQ(Cell(0, 14), "CH4");
    // C has half the terms of B, so its deviation is half of 2 * kR, about 8.3.
    EXPECT_NEAR(model.index(0, 17).data().toDouble(), kR, 1e-6);
    // A match in one of the databases is enough to keep a row; the group without one stays blank.
    EXPECT_EQ(Cell(1, 14), "");  // C has no O2
    m_window->Table().selectRow(0);
    // A once, B and C dashed.
    EXPECT_EQ(m_window->Plot(0).CurveCount(), 3);
    EXPECT_EQ(m_window->DeviationPlot().CurveCount(), 2);
    ASSERT_TRUE(m_window->SelectRow(0));
    EXPECT_EQ(SelectedName(2), "CH4");

    // A database that closes takes the comparison and its place in the lists with it.
    for (CChildFrame* child : m_frame->Children())
        if (&child->Document() == m_documents[2]) child->parentWidget()->close();
    // Polls with events running, since the entry need not be gone when close() returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->Others().count() == 1; }, 5000));
    EXPECT_EQ(model.rowCount(), 0);
    // One opened meanwhile joins the lists when the window comes to the front again.
    Open("d.dat", {{"N2", "G", "N   2"}});
    // Sent directly, so the result does not depend on the window manager granting activation.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(m_window, &activate);
    ASSERT_EQ(m_window->Others().count(), 2);
    EXPECT_EQ(m_window->Others().item(1)->text(), "d.dat");
    EXPECT_EQ(m_window->Reference().currentText(), "a.dat");
}
