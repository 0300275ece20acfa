#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>

#include <atomic>
#include <filesystem>
#include <thread>

#include "GriFrameTest.h"
#include "WaitFor.h"
#include "app/MorvaneDoc.h"
#include "ui/ChildFrame.h"
#include "ui/CompareBasesDlg.h"
#include "ui/MainFrame.h"
#include "ui/MorvaneApp.h"
#include "ui/SingleInstance.h"
#include "ui/SourceView.h"
#include "ui/SpecieListModel.h"
#include "ui/SpecieListView.h"
#include "ui/ValuesView.h"

namespace {

const QString kGri = MORVANE_SHARED_DATA_DIR "/gri30_thermo.dat";

class Viewer : public GriFrameTest {
protected:
    void SelectRows(const QStringList& names) {
        for (const QString& name : names) Select(name);
    }
};

}  // namespace

TEST_F(Viewer, ListsSortsAndSortsBack) {
    EXPECT_EQ(Name(0), "AR");  // name order, case ignored
    List().SortByColumn(0);    // byte order, ascending: "O2" before "OH"
    EXPECT_EQ(Name(0), "AR");
    EXPECT_EQ(Name(52), "OH");
    List().SortByColumn(0);  // the same column again: reversed
    EXPECT_EQ(Name(0), "OH");
    // Another column takes the opposite direction first, then turns: H298 highest first (atomic
    // carbon), then lowest first.
    List().SortByColumn(3);
    EXPECT_EQ(Name(0), "C");
    List().SortByColumn(3);
    EXPECT_EQ(Name(0), "CO2");
    EXPECT_EQ(m_child->SpeciesPaneText(), "Species in DB: 53  Filtered: 53  Selected: 0");
}

TEST_F(Viewer, ExactValuesFollowTheSelectionAndTheTraceTemperature) {
    SelectRows({"O2", "CH4", "H2O"});
    CValuesView& values = m_child->Values();
    ASSERT_EQ(values.topLevelItemCount(), 3);
    EXPECT_EQ(values.topLevelItem(0)->text(0), "O2");
    EXPECT_EQ(values.topLevelItem(1)->text(0), "CH4");
    EXPECT_EQ(values.topLevelItem(2)->text(0), "H2O");
    EXPECT_EQ(values.topLevelItem(2)->text(1), "-241.826");
    EXPECT_EQ(values.topLevelItem(0)->text(4), "298.15");

    m_child->Document().ChangeSelectionMode(1);
    m_child->Document().SetCurrentTemperature(1000, nullptr, true);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(values.topLevelItem(i)->text(4), "1000");
    m_child->Document().ChangeSelectionMode(0);
    m_child->Document().SetCurrentTemperature(1500, nullptr, true);  // flash mode: no change
    EXPECT_EQ(values.topLevelItem(0)->text(4), "1000");
    m_frame->UpdateCommands();
    EXPECT_EQ(m_frame->TemperaturePane().text(), "Current temperature : 1500 K");
}

TEST_F(Viewer, FindSelectsTheSpeciesAndItsSourceLine) {
    List().Find("h2o");
    ASSERT_EQ(List().SelectedCount(), 1);
    EXPECT_EQ(Name(List().selectionModel()->selectedRows().first().row()), "H2O");
    EXPECT_EQ(m_child->Document().GetSelection().size(), 1u);
    EXPECT_TRUE(m_child->Source().Find("H2O"));
    EXPECT_TRUE(m_child->Source().textCursor().selectedText().startsWith("H2O "));
    EXPECT_TRUE(m_dialogs.shown.isEmpty());
    EXPECT_FALSE(List().Find("XYZ"));
    EXPECT_EQ(m_dialogs.shown.last(), "Information: Specie \"XYZ\" was not found.");
}

TEST_F(Viewer, DeleteAsksAndRefillsAndColourIsAnnounced) {
    QSignalSpy hints(&m_child->Document(), &CMorvaneDoc::Update);
    List().SetColourOfRow(RowNamed("CH4"));
    ASSERT_FALSE(hints.isEmpty());
    const PlotHint colour = hints.last().first().value<PlotHint>();
    EXPECT_EQ(colour.code, HINT_SPECIE_COLOR);
    EXPECT_EQ(colour.colour, 0x1E140Au);  // 0x00BBGGRR of (10, 20, 30)

    SelectRows({"CH4", "O2"});
    m_dialogs.questionAnswer = false;
    List().DeleteSelection();
    EXPECT_EQ(List().Model().rowCount(), 53);
    EXPECT_EQ(m_dialogs.shown.last(),
              "Delete specie(s): Do you want delete next species from database ?\nCH4, O2");
    m_dialogs.questionAnswer = true;
    List().DeleteSelection();
    EXPECT_EQ(List().Model().rowCount(), 51);
    EXPECT_EQ(RowNamed("CH4"), -1);
    EXPECT_TRUE(m_child->Document().GetSelection().empty());
    EXPECT_EQ(m_child->Values().topLevelItemCount(), 0);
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
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"CO.txt", "H2O.txt"}));

    settings.step = 0;
    EXPECT_FALSE(List().RunExport(settings));
    ASSERT_FALSE(m_dialogs.shown.isEmpty());
    EXPECT_TRUE(m_dialogs.shown.last().startsWith("Export data: "))
        << m_dialogs.shown.last().toStdString();
}

TEST(CompareBases, ListsNamesFoundOnOneSideAndSavesThem) {
    CSpeciesDBEx gri, demo;
    ASSERT_EQ(demo.LoadFromText(MORVANE_SAMPLES_DIR "/demo.dat", nullptr), 0);
    if (gri.LoadFromText(kGri.toStdString(), nullptr) != 0) GTEST_SKIP() << "no public databases";
    FakeDialogs dialogs;
    CCompareBasesDlg dialog({{"gri30_thermo.dat", &gri}, {"demo.dat", &demo}}, dialogs);
    EXPECT_EQ(dialog.First().currentText(), "demo.dat");  // titles in alphabetical order
    dialog.Compare();
    // demo.dat first: its names missing in gri30, then gri30's missing in demo.dat.
    ASSERT_GT(dialog.Result().topLevelItemCount(), 40);
    EXPECT_EQ(dialog.Result().topLevelItem(0)->text(0), "C(S)");
    EXPECT_EQ(dialog.Result().topLevelItem(0)->text(1), "Present");
    EXPECT_EQ(dialog.Result().topLevelItem(0)->text(2), "Not present");

    QTemporaryDir folder;
    dialogs.savePath = folder.filePath("Compare.thdb");
    ASSERT_TRUE(dialog.SaveCompare());
    CSpeciesDBEx back;
    EXPECT_EQ(back.LoadFromText(dialogs.savePath.toStdString(), nullptr), 0);
    EXPECT_EQ(back.GetCount(), dialog.Result().topLevelItemCount());
}

TEST(SingleInstanceChannel, SecondStartHandsItsFileOver) {
    const QString name = QString("morvane-test-%1").arg(QCoreApplication::applicationPid());
    SingleInstance first(name);
    ASSERT_TRUE(first.Listen());
    QSignalSpy requested(&first, &SingleInstance::FileRequested);
    // The second start is another process; here another thread, while this one answers.
    std::atomic<int> handedOver{-1};
    std::thread second([&] { handedOver = SingleInstance(name).HandOver("/data/therm.dat"); });
    const bool answered = WaitFor([&] { return handedOver != -1; });
    second.join();
    ASSERT_TRUE(answered);
    EXPECT_EQ(handedOver, 1);
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.first().first().toString(), "/data/therm.dat");

    // No instance listening: nothing takes the file, and the next start takes the channel over.
    SingleInstance alone(name + "-none");
    EXPECT_FALSE(alone.HandOver("/x"));
    EXPECT_TRUE(alone.Listen());
}

TEST(Settings, RoundTripThroughTheSettingsStore) {
    DocumentSettings changed;
    changed.logMode = 2;
    changed.autoShowDebugWindow = 0;
    changed.showWindowMode = 0;
    changed.colorsDir = "/tmp/morvane-colours";
    changed.maxPlotSpecies = 50;
    CMorvaneDoc::SetSettings(changed);
    CMorvaneApp::WriteSettings();
    CMorvaneDoc::SetSettings(DocumentSettings());
    CMorvaneApp::ReadSettings();
    const DocumentSettings back = CMorvaneDoc::Settings();
    EXPECT_EQ(back.logMode, 2);
    EXPECT_EQ(back.autoShowDebugWindow, 0);
    EXPECT_EQ(back.showWindowMode, 0);
    EXPECT_EQ(back.colorsDir, "/tmp/morvane-colours");
    EXPECT_EQ(back.maxPlotSpecies, 50);
    EXPECT_EQ(QSettings().value("Settings/LogMode").toInt(), 2);
    QSettings().remove("Settings");
}
