/*
 * Drives the refit dialog through the real main window, from the selected species to fitted
 * records in a new document. The selection has to come first, because the action that opens the
 * dialog is disabled without one. One test reads the table, summary and chart, then fits again
 * with other settings. The other turns the results into a document, saves it in three formats and
 * reads each file back with a separate loader.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "ChartLibrary.h"
#include "FixtureFrameTest.h"
#include "engine/DatabaseFileLoader.h"
#include "plots/FitChart.h"
#include "species/ChemkinSpecie.h"
#include "ui/RefitDlg.h"

namespace {

class RefitWindow : public FixtureFrameTest {
protected:
    void BeforeFrame() override { ASSERT_TRUE(LoadChartLibrary()); }
    CRefitDlg* Open() {
        QAction& refit = m_frame->Action("refitNasa7");
        EXPECT_TRUE(refit.isEnabled());
        refit.trigger();
        // Null when the action opened no dialog, so callers assert on the result before using it.
        return m_child->findChild<CRefitDlg*>(QString(), Qt::FindDirectChildrenOnly);
    }
    static void Click(QWidget* widget) {
        // A fatal assertion in a helper returns from the helper alone: the test is marked failed
        // but runs on.
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    static QString Cell(CRefitDlg& dialog, int row, int column) {
        return dialog.Table().item(row, column)->text();
    }
};

}  // namespace

TEST_F(RefitWindow, FitsTheSelectedSpeciesShowsTheirQualityAndCurves) {
    EXPECT_FALSE(m_frame->Action("refitNasa7").isEnabled());
    Select("CH4");
    Select("O2");
    CRefitDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // Rows in name order; the record's own range, the common temperature fixed at 1000 K.
    ASSERT_EQ(dialog->Table().rowCount(), 2);
    EXPECT_EQ(Cell(*dialog, 0, 0), "CH4");
    EXPECT_EQ(Cell(*dialog, 0, 1), "200-3500");
    EXPECT_EQ(Cell(*dialog, 0, 2), "1000");
    EXPECT_EQ(Cell(*dialog, 0, 13), "ok");
    EXPECT_EQ(dialog->Summary().text(), "2 of 2 species fitted, 2 within 0.5 % in Cp.");
    // A record whose Cp is a straight line is its own fit.
    const auto* ch4 = dynamic_cast<const CChemkinSpecie*>(dialog->Results()[0].record.get());
    ASSERT_NE(ch4, nullptr);
    EXPECT_NEAR(ch4->GetCoefficients()[0], 3.2, 1e-12);
    // With Cp/R = 3.2 + 0.004 T, a slope error of 1e-15 adds 1e-12 at 1000 K, as much as the
    // constant is allowed.
    EXPECT_NEAR(ch4->GetCoefficients()[1], 4e-3, 1e-15);
    ASSERT_NE(dialog->Chart().Chart(), nullptr);
    EXPECT_EQ(dialog->Chart().Curves(), 2);

    // The fit chooses the common temperature; the quality says so.
    Click(dialog->findChild<QRadioButton*>("autoTmid"));
    Click(dialog->findChild<QCheckBox*>("minimax"));
    EXPECT_TRUE(dialog->Settings().minimax);
    Click(dialog->findChild<QPushButton*>("fit"));
    EXPECT_TRUE(Cell(*dialog, 1, 2).endsWith(" (chosen)")) << Cell(*dialog, 1, 2).toStdString();
    EXPECT_TRUE(dialog->Results()[1].quality.commonChosen);
    // A click on a row shows its curves.
    const QRect second = dialog->Table().visualItemRect(dialog->Table().item(1, 0));
    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // table itself.
    QTest::mouseClick(dialog->Table().viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(dialog->Table().currentRow(), 1);
    EXPECT_EQ(dialog->Chart().Curves(), 2);
    dialog->close();
}

TEST_F(RefitWindow, FittedRecordsOpenAsANewDocumentThatSavesInAnyFormat) {
    Select("CO");
    Select("AR");
    CRefitDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Kept to tell the two windows apart, since the new document's window becomes the active one.
    CChildFrame* const source = m_child;
    Click(dialog->findChild<QPushButton*>("newDocument"));
    CChildFrame* fitted = m_frame->ActiveChild();
    ASSERT_NE(fitted, source);
    EXPECT_EQ(fitted->Document().GetTitle(), "viewer-nasa7.dat");
    EXPECT_EQ(fitted->SpeciesList().Model().rowCount(), 2);
    EXPECT_EQ(fitted->Document().GetDatabase().GetCount(), 2);
    dialog->close();

    QTemporaryDir folder;
    struct Case {
        const char* name;
        const char* filter;
    };
    // The cases share one document, so each save starts from what the one before left open.
    for (const Case& c : {Case{"fitted.yaml", "Cantera YAML (*.yaml *.yml)"},
                          Case{"fitted.bin", "Binary files (*.bin)"},
                          Case{"fitted.dat", "Text files (*.dat *.txt *.thdb)"}}) {
        SCOPED_TRACE(c.name);
        m_dialogs.savePath = folder.filePath(c.name);
        m_dialogs.saveFilter = c.filter;
        m_frame->Action("saveAs").trigger();
        // A save in the program's own formats reopens the document from the file written.
        if (fitted->Document().IsLoading()) {
            QSignalSpy loaded(&fitted->Document(), &CMorvaneDoc::LoadFinished);
            ASSERT_TRUE(loaded.wait(10000));
        }
        DatabaseFileLoader file;
        ASSERT_EQ(file.ReadFile(m_dialogs.savePath.toStdString()), 0);
        CSpeciesDBEx back;
        ASSERT_EQ(file.Load(back, DatabaseLoadOptions()), 0);
        ASSERT_EQ(back.GetCount(), 2);
        // The count alone would not show the record type: the cast gives null for a missing CO and
        // for one read back as another class.
        EXPECT_NE(dynamic_cast<const CChemkinSpecie*>(back.FindSpecie("CO")), nullptr);
    }
}
