#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <memory>

#include "FakeDialogs.h"
#include "MainFrameTest.h"
#include "app/AppSettings.h"
#include "app/CheckFixtures.h"
#include "app/MorvaneDoc.h"
#include "engine/SpeciesDBEx.h"
#include "ui/CheckDatabaseDlg.h"
#include "ui/ChildFrame.h"
#include "ui/MainFrame.h"
#include "ui/MorvaneApp.h"
#include "ui/SpecieListModel.h"
#include "ui/SpecieListView.h"

namespace {

// A Cantera YAML file with one planted fault of each kind, opened through the main window.
class CheckWindow : public MainFrameTest {
protected:
    QString Mark(const QString& name) {
        return List()
            .Model()
            .index(RowNamed(name), 0)
            .data(SpecieListModel::FindingRole)
            .toString();
    }
};

}  // namespace

TEST_F(CheckWindow, ListsFindingsMarksSpeciesAndSelectsOnDoubleClick) {
    Open(Write("faults.yaml", check_fixtures::kFaults), 9);
    m_frame->UpdateCommands();
    QAction& check = m_frame->Action("checkDatabase");
    ASSERT_TRUE(check.isEnabled());
    check.trigger();
    auto* dialog = m_child->findChild<CCheckDatabaseDlg*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    QTableWidget& table = dialog->Table();
    ASSERT_EQ(table.rowCount(), 8);
    EXPECT_EQ(table.horizontalHeaderItem(4)->text(), "By how much");
    EXPECT_EQ(table.item(6, 0)->text(), "O2");
    EXPECT_EQ(table.item(6, 1)->text(), "fault");
    EXPECT_EQ(table.item(6, 2)->text(), "Cp/R jump");
    EXPECT_EQ(table.item(6, 3)->text(), "at 1000 K");

    // Marked: the species with findings, and only the later of the two N2 records.
    EXPECT_TRUE(Mark("O2").startsWith("Cp/R jump, at 1000 K: 0.0286"));
    EXPECT_TRUE(Mark("CH3").startsWith("Composition does not fit the name"));
    const QModelIndex firstN2 = List().Model().index(RowNamed("N2"), 0);
    EXPECT_TRUE(firstN2.data(SpecieListModel::FindingRole).toString().isEmpty());
    EXPECT_FALSE(List()
                     .Model()
                     .index(RowNamed("N2") + 1, 0)
                     .data(SpecieListModel::FindingRole)
                     .toString()
                     .isEmpty());
    EXPECT_TRUE(List()
                    .Model()
                    .index(RowNamed("O2"), 3)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .contains("\n\nCheck:\nCp/R jump, at 1000 K"));

    m_child->Tabs().setCurrentIndex(CChildFrame::TAB_LOG);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    const QRect cell = table.visualItemRect(table.item(6, 2));
    // An item view takes a double click only after the press that began it.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(m_child->Tabs().currentIndex(), CChildFrame::TAB_SPECIES);
    ASSERT_EQ(m_child->Document().GetSelection().size(), 1u);
    EXPECT_EQ(m_child->Document().GetSelection().Front()->species->GetName(), "O2");

    // A reload empties the marks and the table; the check runs again once the species are back.
    QSignalSpy reloaded(&m_child->Document(), &CMorvaneDoc::LoadFinished);
    ASSERT_TRUE(m_child->Document().OnReload());
    ASSERT_TRUE(reloaded.wait(10000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return table.rowCount() == 8 && !Mark("O2").isEmpty(); }, 10000));
    // Deleting a species checks again too.
    List().selectionModel()->select(
        List().Model().index(RowNamed("O2"), 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    List().DeleteSelection();
    EXPECT_EQ(table.rowCount(), 7);
}

// NASA writes a solid in two records over adjacent ranges: one species, shown as a note, with no
// sign in the table and no mark in the species list.
TEST_F(CheckWindow, RecordsOverAdjacentRangesAreANoteNotAFault) {
    Open(MORVANE_TEST_DATA_DIR "/phases_thermo.inp", 3);
    m_frame->UpdateCommands();
    m_frame->Action("checkDatabase").trigger();
    auto* dialog = m_child->findChild<CCheckDatabaseDlg*>();
    ASSERT_NE(dialog, nullptr);
    QTableWidget& table = dialog->Table();
    ASSERT_EQ(table.rowCount(), 1);
    const QStringList expected = {"MgO(cr)", "note", "2 records over adjacent ranges",
                                  "200-1200, 1200-3098 K", "read as one species over 200-3098 K"};
    for (int column = 0; column < expected.size(); ++column)
        EXPECT_EQ(table.item(0, column)->text().toStdString(), expected[column].toStdString());
    EXPECT_TRUE(table.item(0, 0)->icon().isNull());
    auto* summary = dialog->findChild<QLabel*>();
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(
        summary->text().startsWith("3 species checked: 0 fault(s), 0 warning(s), 1 note(s)."))
        << summary->text().toStdString();
    for (int row = 0; row < List().Model().rowCount(); ++row)
        EXPECT_TRUE(
            List().Model().index(row, 0).data(SpecieListModel::FindingRole).toString().isEmpty())
            << row;
}

TEST_F(CheckWindow, SavesAsCanteraYamlAndKeepsShowingTheDatabase) {
    Open(Write("clean.yaml", check_fixtures::kClean), 4);
    m_dialogs.savePath = m_dir.filePath("saved.yaml");
    m_dialogs.saveFilter = "Cantera YAML (*.yaml)";
    m_frame->Action("saveAs").trigger();
    CSpeciesDBEx saved;
    std::ifstream in(m_dialogs.savePath.toStdString(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(saved.LoadFromYamlText(text, "saved.yaml", nullptr), 0);
    EXPECT_EQ(saved.GetCount(), 4);
    EXPECT_EQ(m_child->Document().GetPath(), m_dir.filePath("clean.yaml").toStdString());
    EXPECT_EQ(List().Model().rowCount(), 4);
}

TEST_F(CheckWindow, YamlThatDoesNotParseIsReportedWithLineAndColumn) {
    ASSERT_TRUE(
        m_frame->OpenFile(Write("broken.yaml", "species:\n- name: H2\n  composition: {H: 2\n")));
    // The load thread goes on after the message; the window closes once it has ended, and the
    // document with it.
    QPointer<CMorvaneDoc> document = &m_frame->ActiveChild()->Document();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_dialogs.shown.isEmpty() && !document; }, 10000));
    EXPECT_TRUE(m_frame->Children().isEmpty());
    EXPECT_TRUE(m_dialogs.shown.first().contains(
        "CSpeciesDBEx: The YAML text does not parse:\nline 4, column 1: "))
        << m_dialogs.shown.first().toStdString();
}
