/*
 * Drives the viewer's list, value table, source view and document as a user would, and checks that
 * a change made in one shows up in the others. Tests on the Viewer fixture act on a loaded
 * document through m_child and m_frame. Questions and messages go to fake dialogs: a test sets the
 * answer before it triggers an action and reads what was shown afterwards. The load, which runs on
 * a thread of its own, gets a separate main window whose dialog keeps events running while it
 * asks. The comparison of two databases and the settings round trip work without a main window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <fstream>

#include "FixtureFrameTest.h"
#include "app/AppSettings.h"
#include "app/MorvaneDoc.h"
#include "ui/ChildFrame.h"
#include "ui/CompareBasesDlg.h"
#include "ui/MainFrame.h"
#include "ui/MorvaneApp.h"
#include "ui/SourceView.h"
#include "ui/SpecieListModel.h"
#include "ui/SpecieListView.h"
#include "ui/ValuesView.h"

namespace {

class Viewer : public FixtureFrameTest {
protected:
    // Selects one species after another, each added to those already selected, so the order of the
    // names is the order of selection.
    void SelectRows(const QStringList& names) {
        for (const QString& name : names) Select(name);
    }
};

}  // namespace

TEST_F(Viewer, ListsSortsAndSortsBack) {
    EXPECT_EQ(Name(0), "AR");  // name order, case ignored
    ClickHeader(0);            // byte order, ascending: "O2" before "OH"
    EXPECT_EQ(Name(0), "AR");
    // The first row is "AR" in both orders, so the last row has to tell them apart: '2' comes
    // before 'H' in byte order, which leaves "OH" at the end.
    EXPECT_EQ(Name(kSpecies - 1), "OH");
    ClickHeader(0);  // the same column again: reversed
    EXPECT_EQ(Name(0), "OH");
    // Another column takes the opposite direction first, then turns: H298 highest first (atomic
    // carbon), then lowest first.
    ClickHeader(3);
    EXPECT_EQ(Name(0), "C");
    ClickHeader(3);
    EXPECT_EQ(Name(0), "CO2");
    EXPECT_EQ(m_child->SpeciesPaneText(), "Species in DB: 12  Filtered: 12  Selected: 0");
    // The status pane follows the selection without being asked.
    Select("CO");
    EXPECT_EQ(m_frame->SpeciesPane().text(), "Species in DB: 12  Filtered: 12  Selected: 1");
}

TEST_F(Viewer, ExactValuesFollowTheSelectionAndTheTraceTemperature) {
    SelectRows({"O2", "CH4", "H2O"});
    CValuesView& values = m_child->Values();
    // Rows stand in the order of selection, not of the list, where CH4 would come before O2.
    ASSERT_EQ(values.RowCount(), 3);
    EXPECT_EQ(values.Text(0, 0), "O2");
    EXPECT_EQ(values.Text(1, 0), "CH4");
    EXPECT_EQ(values.Text(2, 0), "H2O");
    EXPECT_EQ(values.Text(2, 1), "-241.826");
    EXPECT_EQ(values.Text(0, 4), "298.15");

    // In mode 1 a new temperature reaches the rows of the value table. In mode 0 the rows keep the
    // last one, here 1000, while the status pane still moves on to 1500.
    m_child->Document().ChangeSelectionMode(1);
    m_child->Document().SetCurrentTemperature(1000, nullptr, true);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(values.Text(i, 4), "1000");
    m_child->Document().ChangeSelectionMode(0);
    m_child->Document().SetCurrentTemperature(1500, nullptr, true);  // flash mode: no change
    EXPECT_EQ(values.Text(0, 4), "1000");
    EXPECT_EQ(m_frame->TemperaturePane().text(), "Current temperature : 1500 K");
}

TEST_F(Viewer, FindSelectsTheSpeciesAndItsSourceLine) {
    List().Find("h2o");
    ASSERT_EQ(List().SelectedCount(), 1);
    EXPECT_EQ(Name(List().selectionModel()->selectedRows().first().row()), "H2O");
    EXPECT_EQ(m_child->Document().GetSelection().size(), 1u);
    m_child->Tabs().setCurrentIndex(CChildFrame::TAB_SOURCE);
    CSourceView& source = m_child->Source();
    EXPECT_EQ(m_frame->CaretPane().text(), "Line:   0  Pos:  0");
    EXPECT_TRUE(source.Find("H2O"));
    // 324 characters from the match, its line at the top (line 30 of the fixture).
    EXPECT_TRUE(source.SelectedText().startsWith("H2O "));
    EXPECT_EQ(source.SelectionEnd() - source.SelectionStart(), 324u);
    EXPECT_EQ(source.FirstVisibleLine(), std::min(30, source.verticalScrollBar()->maximum()));
    EXPECT_EQ(m_frame->CaretPane().text(), "Line:  30  Pos:  0");
    // A part of a word ("TES" of "TEST") is no match, and a failed search keeps the selection.
    EXPECT_FALSE(source.Find("TES"));
    EXPECT_TRUE(source.SelectedText().startsWith("H2O "));
    // A failed search in the source view stays silent, whereas the list's own search reports the
    // missing name in a message.
    EXPECT_TRUE(m_dialogs.shown.isEmpty());
    EXPECT_FALSE(List().Find("XYZ"));
    EXPECT_EQ(m_dialogs.shown.last(), "Information: Specie \"XYZ\" was not found.");
}

TEST_F(Viewer, DeleteAsksAndRefillsAndColourIsAnnounced) {
    QSignalSpy hints(&m_child->Document(), &CMorvaneDoc::Update);
    List().SetColourOfRow(RowNamed("CH4"));
    // Must hold before last() is called, which needs a non-empty list.
    ASSERT_FALSE(hints.isEmpty());
    const PlotHint colour = hints.last().first().value<PlotHint>();
    EXPECT_EQ(colour.code, HINT_SPECIE_COLOR);
    // In hexadecimal 10, 20 and 30 are 0A, 14 and 1E; red takes the lowest byte, so they read from
    // right to left.
    EXPECT_EQ(colour.colour, 0x1E140Au);  // 0x00BBGGRR of (10, 20, 30)
    EXPECT_EQ(List().Model().EntryAt(RowNamed("CH4"))->colour, 0x1E140Au);

    QAction& remove = m_frame->Action("delete");
    EXPECT_FALSE(remove.isEnabled());
    SelectRows({"CH4", "O2"});
    EXPECT_TRUE(remove.isEnabled());  // the selection enables it, no timer needed
    // The refusal comes first: the same selection must survive it, because the second trigger
    // deletes those very rows.
    m_dialogs.questionAnswer = false;
    remove.trigger();
    EXPECT_EQ(List().Model().rowCount(), kSpecies);
    EXPECT_EQ(m_dialogs.shown.last(),
              "Delete specie(s): Do you want delete next species from database ?\nCH4, O2");
    m_dialogs.questionAnswer = true;
    remove.trigger();
    EXPECT_EQ(List().Model().rowCount(), kSpecies - 2);
    EXPECT_EQ(RowNamed("CH4"), -1);
    // Deleted species must leave the selection too, or the value table would go on showing them
    // and the action would stay enabled.
    EXPECT_TRUE(m_child->Document().GetSelection().empty());
    EXPECT_EQ(m_child->Values().RowCount(), 0);
    EXPECT_FALSE(remove.isEnabled());
}

TEST_F(Viewer, CutAndPasteGoThroughTheDocument) {
    QAction& paste = m_frame->Action("paste");
    EXPECT_FALSE(paste.isEnabled());
    SelectRows({"OH"});
    m_frame->Action("cut").trigger();
    EXPECT_EQ(RowNamed("OH"), -1);
    EXPECT_EQ(m_clipboard.GetCount(), 1);
    EXPECT_TRUE(paste.isEnabled());
    paste.trigger();
    ASSERT_NE(RowNamed("OH"), -1);
    // The cut took one species out and the paste put it back, so the count is the original one
    // again.
    EXPECT_EQ(m_child->Document().GetDatabase().GetCount(), kSpecies);
    // Pasted again: a second OH, a species in its own right beside the first.
    paste.trigger();
    EXPECT_EQ(List().Model().rowCount(), kSpecies + 1);
    const CSpeciesDBEx& database = m_child->Document().GetDatabase();
    int last = -1;
    const int first = database.FindOrdinal("OH", &last);
    // FindOrdinal gives the first entry of that name and writes the last one to its second
    // argument; a difference of one means exactly two entries, side by side.
    ASSERT_EQ(last, first + 1);
    EXPECT_NE(database.GetEntry(first).identifier, database.GetEntry(last).identifier);
}

TEST_F(Viewer, ClosingAWindowOrQuittingWhileTheLoadAsksEndsTheLoad) {
    // The question is up as a modal box is: events run until it is answered or cancelled.
    struct ModalDialogs : FakeDialogs {
        // Points at the running event loop only while the question is up; null tells
        // CancelQuestion that there is nothing to end.
        QEventLoop* box = nullptr;
        std::function<void()> whileAsked;
        Answer AbortRetryIgnore(QWidget* parent, const QString& caption,
                                const QString& text) override {
            FakeDialogs::AbortRetryIgnore(parent, caption, text);
            QEventLoop loop;
            box = &loop;
            // Queued before the loop starts, so it runs inside exec(), when the question is
            // already up and box is set.
            QTimer::singleShot(0, whileAsked);
            // Only the load's cancel should end the box; the time-out turns a hang into a failure.
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            loop.exec();
            box = nullptr;
            return Retry;  // a late answer, to be ignored
        }
        void CancelQuestion() override {
            FakeDialogs::CancelQuestion();
            if (box) box->quit();
        }
    };
    QTemporaryDir folder;
    const QString bad = folder.filePath("bad.dat");
    std::ofstream(bad.toStdString()) << "garbage\n";
    for (const bool quit : {false, true}) {
        ModalDialogs dialogs;
        // The window uses the dialogs declared just before it, which are therefore destroyed after
        // it.
        auto frame = std::make_unique<CMainFrame>(dialogs, m_clipboard);
        frame->show();
        bool asked = false;
        // Set before OpenFile, since the load of the bad file is what brings up the question that
        // calls it.
        dialogs.whileAsked = [&] {
            asked = true;
            if (quit)
                frame->close();
            else
                frame->Children().first()->parentWidget()->close();
        };
        ASSERT_TRUE(frame->OpenFile(bad));
        // Waiting for the question as well keeps an empty list of children from passing before the
        // load has asked anything.
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked && frame->Children().isEmpty(); }, 10000));
        EXPECT_EQ(dialogs.cancelled, 1);
        // The late Retry must not start another attempt, which would fail on the same file and ask
        // a second time.
        EXPECT_EQ(dialogs.shown.size(), 1);
        // Closing the document's window leaves the main window open; only the quit case hides it.
        EXPECT_EQ(frame->isVisible(), !quit);
        frame.reset();  // joins the load thread, which must have ended
    }
}

TEST_F(Viewer, ExportsTheSelectedSpeciesAndRefusesABadStep) {
    QTemporaryDir folder;
    ExportSettings settings;
    settings.range = EXPORT_SELECTED;
    settings.kind = EXPORT_SEPARATE_FILES;
    settings.from = 300;
    settings.to = 400;
    settings.step = 50;
    settings.target = folder.path().toStdString();
    SelectRows({"H2O", "CO"});
    EXPECT_TRUE(List().RunExport(settings));
    // entryList sorts by name, so CO comes first although H2O was selected first.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"CO.txt", "H2O.txt"}));

    // With a step of 0 the temperature would never get from 300 to 400, so the export has to
    // refuse and say so in a message.
    settings.step = 0;
    EXPECT_FALSE(List().RunExport(settings));
    ASSERT_FALSE(m_dialogs.shown.isEmpty());
    EXPECT_TRUE(m_dialogs.shown.last().startsWith("Export data: "))
        << m_dialogs.shown.last().toStdString();
}

TEST(CompareBases, ListsNamesFoundOnOneSideAndSavesThem) {
    CSpeciesDBEx viewer, demo;
    ASSERT_EQ(demo.LoadFromText(MORVANE_SAMPLES_DIR "/demo.dat", nullptr), 0);
    ASSERT_EQ(viewer.LoadFromText(MORVANE_TEST_DATA_DIR "/viewer.dat", nullptr), 0);
    FakeDialogs dialogs;
    // The viewer's database is passed first on purpose: the order of the titles must come from the
    // dialog, not from the caller.
    CCompareBasesDlg dialog({{"viewer.dat", &viewer}, {"demo.dat", &demo}}, dialogs);
    EXPECT_EQ(dialog.First().currentText(), "demo.dat");  // titles in alphabetical order
    dialog.Compare();
    // demo.dat first: its names missing in viewer.dat (C(S), H2O(L), O2-), then the other way
    // round (C, CO, H, H2, O, OH).
    ASSERT_EQ(dialog.Result().topLevelItemCount(), 9);
    EXPECT_EQ(dialog.Result().topLevelItem(0)->text(0), "C(S)");
    // Column 1 stands for the base chosen first, demo.dat, and column 2 for the other, so a name
    // found only in viewer.dat would have the two texts swapped.
    EXPECT_EQ(dialog.Result().topLevelItem(0)->text(1), "Present");
    EXPECT_EQ(dialog.Result().topLevelItem(0)->text(2), "Not present");

    QTemporaryDir folder;
    dialogs.savePath = folder.filePath("Compare.thdb");
    ASSERT_TRUE(dialog.SaveCompare());
    CSpeciesDBEx back;
    // The saved comparison is itself a database that the ordinary loader reads back, with one
    // species for each row of the result.
    EXPECT_EQ(back.LoadFromText(dialogs.savePath.toStdString(), nullptr), 0);
    EXPECT_EQ(back.GetCount(), dialog.Result().topLevelItemCount());
}

TEST(Settings, RoundTripThroughTheSettingsStore) {
    DocumentSettings changed;
    changed.logMode = 2;
    changed.autoShowDebugWindow = 0;
    changed.showWindowMode = 0;
    changed.colorsDir = "/tmp/morvane-colours";
    changed.maxPlotSpecies = 50;
    CMorvaneDoc::SetSettings(changed);
    AppSettings::Write();
    // Puts the defaults back in memory, so that the values checked below can only have come from
    // the store.
    CMorvaneDoc::SetSettings(DocumentSettings());
    AppSettings::Read();
    const DocumentSettings back = CMorvaneDoc::Settings();
    EXPECT_EQ(back.logMode, 2);
    EXPECT_EQ(back.autoShowDebugWindow, 0);
    EXPECT_EQ(back.showWindowMode, 0);
    EXPECT_EQ(back.colorsDir, "/tmp/morvane-colours");
    EXPECT_EQ(back.maxPlotSpecies, 50);
    EXPECT_EQ(QSettings().value("Settings/LogMode").toInt(), 2);
    // Removes the whole group, so that the changed values do not stay in the store for whatever
    // reads it next.
    QSettings().remove("Settings");
}
