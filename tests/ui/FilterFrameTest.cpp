// The species filters through the real main window: the Filter commands, their keys, the
// options dialog, the status pane and Save as with the range "Filtered".
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "FixtureFrameTest.h"
#include "app/MorvaneDoc.h"
#include "engine/SpeciesDBEx.h"
#include "ui/ChildFrame.h"
#include "ui/FilterDlg.h"
#include "ui/ValuesView.h"

namespace {

// Names in the order the list shows them at first (name order).
const QStringList kAll = {"AL2O3(a)", "AR", "C(S)", "C2H2",   "CH4",  "CO",
                          "CO2",      "H+", "H2O",  "H2O(L)", "HCO+", "OH-"};

class Filters : public FixtureFrameTest {
protected:
    void BeforeFrame() override {
        m_path = MORVANE_TEST_DATA_DIR "/filters.dat";
        m_count = kAll.size();
    }

    QStringList Names() {
        QStringList names;
        for (int row = 0; row < List().Model().rowCount(); ++row) names << Name(row);
        return names;
    }
    // The dialog as the Options command opens it: every part switched off and no condition
    // listed, then @p fill, then OK.
    void Options(const std::function<void(CFilterDlg&)>& fill) {
        QAction& options = m_frame->Action("filterOptions");
        ASSERT_TRUE(options.isEnabled());
        options.trigger();
        CFilterDlg* dialog = List().findChild<CFilterDlg*>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        for (QCheckBox* box :
             {&dialog->ChargeEnable(), &dialog->PhaseEnable(), &dialog->CompositionEnable(),
              &dialog->ExactMatch(), &dialog->OnlyIncluded()})
            box->setChecked(false);
        while (dialog->Conditions().rowCount() > 0) {
            dialog->Conditions().selectRow(0);
            QTest::mouseClick(&dialog->RemoveButton(), Qt::LeftButton);
        }
        fill(*dialog);
        QTest::mouseClick(&dialog->OkButton(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(List().findChild<CFilterDlg*>(), nullptr) << "the dialog stayed open";
    }
    static void AddCondition(CFilterDlg& dialog, const QString& symbol, const QString& relation,
                             const QString& count) {
        dialog.ElementBox().setCurrentText(symbol);
        dialog.RelationBox().setCurrentText(relation);
        dialog.CountEdit().setText(count);
        QTest::mouseClick(&dialog.AddButton(), Qt::LeftButton);
    }
    // A key as a person presses it, to whatever has the focus in the active main window.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        m_frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : m_frame.get(), key, modifiers);
    }
    QString Pane() { return m_frame->SpeciesPane().text(); }
};

TEST_F(Filters, TheDialogsConditionsKeepTheSpeciesThatPassThem) {
    struct Case {
        const char* name;
        std::function<void(CFilterDlg&)> fill;
        QStringList shown;
    };
    const Case cases[] = {
        {"charge Greater 0",
         [](CFilterDlg& d) {
             d.ChargeEnable().setChecked(true);
             d.ChargeRelation().setCurrentText("Greater");
             d.ChargeValue().setCurrentText("0");
         },
         {"OH-"}},
        {"charge Less 0",
         [](CFilterDlg& d) {
             d.ChargeEnable().setChecked(true);
             d.ChargeRelation().setCurrentText("Less");
             d.ChargeValue().setCurrentText("0");
         },
         {"H+", "HCO+"}},
        {"condensed phase",
         [](CFilterDlg& d) {
             d.PhaseEnable().setChecked(true);
             d.Phase().setCurrentText("Condensed (liquid & solid)");
         },
         {"C(S)", "H2O(L)"}},
        {"C Equal 1",
         [](CFilterDlg& d) {
             d.CompositionEnable().setChecked(true);
             AddCondition(d, "C", "Equal", "1");
         },
         {"C(S)", "CH4", "CO", "CO2", "HCO+"}},
        {"C Equal 1, exact match",
         [](CFilterDlg& d) {
             d.CompositionEnable().setChecked(true);
             d.ExactMatch().setChecked(true);
             AddCondition(d, "C", "Equal", "1");
         },
         {"C(S)"}},
        {"C and H, only included elements",
         [](CFilterDlg& d) {
             d.CompositionEnable().setChecked(true);
             d.OnlyIncluded().setChecked(true);
             AddCondition(d, "C", "Equal", "1");
             AddCondition(d, "H", "Equal", "1");
         },
         {"C(S)", "C2H2", "CH4"}},
        {"gas with one carbon",
         [](CFilterDlg& d) {
             d.PhaseEnable().setChecked(true);
             d.Phase().setCurrentText("Gas");
             d.CompositionEnable().setChecked(true);
             AddCondition(d, "C", "Equal", "1");
         },
         {"CH4", "CO", "CO2", "HCO+"}},
    };
    for (const Case& c : cases) {
        Options(c.fill);
        EXPECT_EQ(Names(), c.shown) << c.name;
        EXPECT_EQ(Pane(),
                  QString("Species in DB: 12  Filtered: %1  Selected: 0").arg(c.shown.size()))
            << c.name;
    }
    // Every part off: all rows again, the conditions kept for the next time.
    m_frame->Action("noFilters").trigger();
    EXPECT_EQ(Names(), kAll);
    EXPECT_EQ(List().Filter().elementConditions.size(), 1u);
    EXPECT_TRUE(List().Filter().compositionOn == false && List().Filter().phaseOn == false);
}

TEST_F(Filters, CommandsAndTheirKeysSwitchThePartsAndFollowTheRows) {
    QAction& none = m_frame->Action("noFilters");
    QAction& phase = m_frame->Action("phaseFilter");
    QAction& composition = m_frame->Action("compositionFilter");
    QAction& charge = m_frame->Action("chargeFilter");
    QAction& options = m_frame->Action("filterOptions");
    EXPECT_EQ(none.shortcut(), QKeySequence("Alt+0"));
    EXPECT_EQ(phase.shortcut(), QKeySequence("Alt+1"));
    EXPECT_EQ(composition.shortcut(), QKeySequence("Alt+2"));
    EXPECT_EQ(charge.shortcut(), QKeySequence("Alt+3"));
    EXPECT_EQ(options.shortcut(), QKeySequence("Ctrl+F"));
    EXPECT_FALSE(none.isEnabled());
    for (QAction* a : {&phase, &composition, &charge, &options}) {
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
        EXPECT_FALSE(a->isChecked()) << a->objectName().toStdString();
    }

    // Solid and positive: nothing passes. Only No Filters is left, and it brings the rows back.
    Options([](CFilterDlg& d) {
        d.PhaseEnable().setChecked(true);
        d.Phase().setCurrentText("Solid");
        d.ChargeEnable().setChecked(true);
        d.ChargeRelation().setCurrentText("Greater");
    });
    EXPECT_TRUE(Names().isEmpty());
    EXPECT_EQ(Pane(), "Species in DB: 12  Filtered: 0  Selected: 0");
    EXPECT_TRUE(none.isEnabled());
    for (QAction* a : {&phase, &composition, &charge, &options})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(phase.isChecked());
    EXPECT_TRUE(charge.isChecked());
    Key(Qt::Key_0, Qt::AltModifier);
    EXPECT_EQ(Names(), kAll);
    EXPECT_FALSE(none.isEnabled());
    EXPECT_FALSE(phase.isChecked());

    // The parts come back one at a time with the settings they had.
    Key(Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(Names(), QStringList({"C(S)"}));
    EXPECT_TRUE(phase.isChecked());
    EXPECT_TRUE(none.isEnabled());
    Key(Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(Names(), kAll);
    Key(Qt::Key_3, Qt::AltModifier);
    EXPECT_EQ(Names(), QStringList({"OH-"}));
    EXPECT_TRUE(charge.isChecked());
    // A composition part without conditions lets everything through.
    Key(Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(Names(), QStringList({"OH-"}));
    EXPECT_TRUE(composition.isChecked());
    Key(Qt::Key_F, Qt::ControlModifier);
    CFilterDlg* dialog = List().findChild<CFilterDlg*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->ChargeEnable().isChecked());
    EXPECT_TRUE(dialog->CompositionEnable().isChecked());
    EXPECT_FALSE(dialog->PhaseEnable().isChecked());
    EXPECT_EQ(dialog->Phase().currentText(), "Solid");
    QTest::mouseClick(&dialog->CancelButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(List().findChild<CFilterDlg*>(), nullptr);
    EXPECT_EQ(Names(), QStringList({"OH-"}));
}

TEST_F(Filters, EveryFilterChangeDropsTheSelectionInOnePiece) {
    QSignalSpy cleared(&m_child->Document().GetSelection(), &CSpeciesSelection::Cleared);
    QSignalSpy removed(&m_child->Document().GetSelection(), &CSpeciesSelection::Removed);
    Select("CH4");
    Select("CO");
    ASSERT_EQ(m_child->Values().RowCount(), 2);

    // The refilled list selects nothing, and the document's selection with its views follows it:
    // one piece of news for all the species.
    m_frame->Action("phaseFilter").trigger();
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_TRUE(m_child->Document().GetSelection().empty());
    EXPECT_EQ(m_child->Values().RowCount(), 0);

    Select("CH4");
    m_frame->Action("noFilters").trigger();
    EXPECT_EQ(cleared.count(), 2);
    EXPECT_EQ(m_child->Values().RowCount(), 0);
    EXPECT_EQ(Pane(), "Species in DB: 12  Filtered: 12  Selected: 0");

    Select("CO2");
    Options([](CFilterDlg& d) { d.ChargeEnable().setChecked(true); });
    EXPECT_EQ(cleared.count(), 3);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(m_child->Values().RowCount(), 0);
    EXPECT_EQ(Names().size(), 9);  // neutral species
}

// A select-all passes every row to the document as one piece of news: the window's commands and
// its status pane follow once, at the end, and count what the document holds.
TEST_F(Filters, SelectAllAndAFilterRefreshTheStatusPaneOnce) {
    QSignalSpy refreshes(m_child, &CChildFrame::StatusChanged);
    List().setFocus();
    QTest::keyClick(&List(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(m_child->Document().GetSelection().size(), 12u);
    EXPECT_EQ(Pane(), "Species in DB: 12  Filtered: 12  Selected: 12");
    EXPECT_TRUE(m_frame->Action("copy").isEnabled());
    EXPECT_EQ(refreshes.count(), 1);

    // The filtered list selects nothing, and neither does the document.
    m_frame->Action("phaseFilter").trigger();
    ASSERT_EQ(List().Model().rowCount(), 9);  // the gases
    EXPECT_EQ(Pane(), "Species in DB: 12  Filtered: 9  Selected: 0");
    EXPECT_FALSE(m_frame->Action("copy").isEnabled());

    refreshes.clear();
    List().selectAll();
    EXPECT_EQ(Pane(), "Species in DB: 12  Filtered: 9  Selected: 9");
    EXPECT_EQ(refreshes.count(), 1);
    Select("CO", false);
    EXPECT_EQ(Pane(), "Species in DB: 12  Filtered: 9  Selected: 8");
}

TEST_F(Filters, SaveAsFilteredWritesExactlyTheRowsShown) {
    Options([](CFilterDlg& d) {
        d.PhaseEnable().setChecked(true);
        d.Phase().setCurrentText("Condensed (liquid & solid)");
    });
    ASSERT_EQ(Names(), QStringList({"C(S)", "H2O(L)"}));
    QTemporaryDir folder;
    m_dialogs.savePath = folder.filePath("filtered.dat");
    m_dialogs.saveFilter = "Text files (*.dat *.txt *.thdb)";
    m_dialogs.saveRange = 2;  // Filtered
    QSignalSpy reloaded(&m_child->Document(), &CMorvaneDoc::LoadFinished);
    m_frame->Action("saveAs").trigger();
    CSpeciesDBEx written;
    ASSERT_EQ(written.LoadFromText(m_dialogs.savePath.toStdString(), nullptr), 0);
    ASSERT_EQ(written.GetCount(), 2);
    EXPECT_EQ(written.GetEntry(0).species->GetName(), "C(S)");
    EXPECT_EQ(written.GetEntry(1).species->GetName(), "H2O(L)");
    // The window now shows the file just written, through the same filter.
    ASSERT_TRUE(reloaded.wait(10000));
    EXPECT_EQ(Pane(), "Species in DB: 2  Filtered: 2  Selected: 0");
}

TEST_F(Filters, FilteringWhileALoadRunsLeavesTheDatabaseAlone) {
    // Large enough that the load is still running when the command comes.
    QTemporaryDir folder;
    const QString path = folder.filePath("large.dat");
    {
        QFile in(m_path), out(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        const QList<QByteArray> lines = in.readAll().split('\n');
        const QByteArray block =
            lines[6] + '\n' + lines[7] + '\n' + lines[8] + '\n' + lines[9] + '\n';  // C2H2
        for (int i = 0; i < 20000; ++i)
            out.write(QByteArray("S") + QByteArray::number(i).rightJustified(7, '0') +
                      block.mid(8));
    }
    ASSERT_TRUE(m_frame->OpenFile(path));
    CChildFrame* large = m_frame->ActiveChild();
    ASSERT_NE(large, m_child);
    QSignalSpy loaded(&large->Document(), &CMorvaneDoc::LoadFinished);
    ASSERT_TRUE(loaded.wait(30000));
    ASSERT_EQ(large->SpeciesList().Model().rowCount(), 20000);
    m_frame->Action("phaseFilter").trigger();  // gas: every species passes

    m_frame->Action("reload").trigger();
    ASSERT_TRUE(large->Document().IsLoading());
    // The list is empty while the database fills; the commands that need rows are off, and
    // No Filters refills without reading the database.
    EXPECT_EQ(large->SpeciesList().Model().rowCount(), 0);
    EXPECT_FALSE(m_frame->Action("filterOptions").isEnabled());
    ASSERT_TRUE(m_frame->Action("noFilters").isEnabled());
    m_frame->Action("noFilters").trigger();
    EXPECT_EQ(large->SpeciesList().Model().rowCount(), 0);
    ASSERT_TRUE(loaded.wait(30000));
    EXPECT_EQ(large->SpeciesList().Model().rowCount(), 20000);
    EXPECT_FALSE(m_frame->Action("noFilters").isEnabled());
}

}  // namespace
