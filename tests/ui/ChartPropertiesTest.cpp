// The chart properties dialog of the plot views as the user opens it from the viewer, and the
// properties files the views keep from one run of the viewer to the next.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "ChartLibrary.h"
#include "FakeDialogs.h"
#include "SampleFrameTest.h"
#include "curvex/IGrapher.h"
#include "engine/SpeciesDBEx.h"
#include "plots/HeatCapacityView.h"
#include "species/Specie.h"
#include "ui/ChildFrame.h"
#include "ui/MainFrame.h"
#include "ui/MorvaneApp.h"
#include "ui/SpecieListModel.h"
#include "ui/SpecieListView.h"

namespace {

enum Page { Mode, Tuning, Appearance, Fonts, Profiles };

const char kPlotSetting[] = "Settings/HeatCapacityViewPropertiesFile";
const char* const kChartSettings[] = {"Settings/EntropyViewPropertiesFile",
                                      "Settings/EnthalpyViewPropertiesFile", kPlotSetting,
                                      "Settings/DefGraphPropFile"};

// Runs the program's event loop until @p end has ended the program, as main() does.
void RunUntilTheEnd(const std::function<void()>& end) {
    QTimer::singleShot(0, end);
    // A window that stays open would keep the loop going: it is given up on.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [] {
        ADD_FAILURE() << "the program did not end";
        QApplication::quit();
    });
    guard.start(10000);
    QApplication::exec();
}

template <class T>
T& Control(QDialog& dialog, const char* name) {
    T* found = dialog.findChild<T*>(QString::fromLatin1(name));
    if (!found) throw std::runtime_error(std::string("no control ") + name);
    return *found;
}

void ShowPage(QDialog& dialog, Page page) {
    dialog.findChild<QTabWidget*>()->setCurrentIndex(page);
}

void Press(QDialog& dialog, QDialogButtonBox::StandardButton which) {
    dialog.findChild<QDialogButtonBox*>()->button(which)->click();
}

void ClickRow(QListWidget& list, int row) {
    list.scrollToItem(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(row)).center());
}

QStringList Rows(const QListWidget& list) {
    QStringList rows;
    for (int i = 0; i < list.count(); ++i) rows << list.item(i)->text();
    return rows;
}

// Six major ticks on the X axis, typed on the Tuning page and confirmed with OK.
void SixMajorTicks(QDialog& dialog) {
    ShowPage(dialog, Tuning);
    QLineEdit& count = Control<QLineEdit>(dialog, "xMajorCount");
    count.selectAll();
    QTest::keyClicks(&count, "6");
    Press(dialog, QDialogButtonBox::Ok);
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ChartProperties : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadChartLibrary(nullptr));
        Forget();
    }
    void TearDown() override {
        Stop();
        Forget();
    }
    // No chart settings of an earlier run: each run here starts as a first run does.
    static void Forget() {
        QSettings settings;
        for (const char* key : kChartSettings) {
            const QString path = settings.value(key).toString();
            if (!path.isEmpty()) QFile::remove(path);
            settings.remove(key);
        }
    }
    // The viewer as main() starts it, on the demonstration database or on @p path with
    // @p species species.
    void Start(const QString& path = MORVANE_SAMPLES_DIR "/demo.dat", int species = 9) {
        m_app = std::make_unique<CMorvaneApp>(
            m_dialogs,
            QStringLiteral("morvane-test-%1-charts").arg(QCoreApplication::applicationPid()));
        ASSERT_TRUE(m_app->InitInstance(path, CMorvaneApp::StartMode::Alone));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                CChildFrame* child = Frame().ActiveChild();
                return child && child->SpeciesList().Model().rowCount() == species;
            },
            10000));
    }
    // What main() does once its event loop has returned.
    void Stop() {
        if (!m_app) return;
        m_app->ExitInstance();
        m_app.reset();
    }
    CMainFrame& Frame() { return *m_app->MainFrame(); }
    CHeatCapacityView& Plot() { return Frame().ActiveChild()->HeatCapacityPlot(); }
    IGrapher& Chart() { return *Plot().Chart(); }
    int MajorTicks() {
        int count = 0;
        Chart().GetValue(GI_XMAJORTICKS, &count);
        return count;
    }
    void Select(const QStringList& names) {
        CSpecieListView& list = Frame().ActiveChild()->SpeciesList();
        for (int row = 0; row < list.Model().rowCount(); ++row)
            if (names.contains(list.Model().index(row, 0).data().toString()))
                list.selectionModel()->select(
                    list.Model().index(row, 0),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QApplication::processEvents();
    }

    // Opens the properties dialog of the heat capacity plot with the main window's command, as
    // the user does, and lets @p act work on it. The dialog is modal: @p act runs from the event
    // loop the dialog runs, and whatever it leaves open is cancelled.
    void WithDialog(const std::function<void(QDialog&)>& act) {
        QAction& properties = Frame().Action("properties");
        Plot().setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return properties.isEnabled(); }, 5000));
        bool acted = false;
        int attempts = 0;
        std::function<void()> poll = [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                if (++attempts < 500) QTimer::singleShot(10, poll);
                return;
            }
            acted = true;
            try {
                act(*dialog);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
            if (dialog->isVisible()) dialog->reject();
        };
        QTimer::singleShot(0, poll);
        properties.trigger();
        EXPECT_TRUE(acted);
    }

    FakeDialogs m_dialogs;
    std::unique_ptr<CMorvaneApp> m_app;
};

// The dialog changes nothing until the user applies: while it is open, the plot behind it keeps
// its range and its look, though its Y axis is autoscaled over the solid curves only (the dashed
// continuation of SHORT, far above its range, runs off the plot).
TEST_F(ChartProperties, PlotKeepsItsLookWhileTheDialogIsOpen) {
    QTemporaryDir folder;
    const QString path = folder.filePath("sample.dat");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((ChemkinBlock("SHORT", 300, 1000, 500, 3.5, 1e-12) +
                    ChemkinBlock("LONG", 300, 5000, 1000, 4.0) + "END\n")
                       .c_str());
    }
    Start(path, 2);
    Select({"SHORT", "LONG"});
    IGrapher& chart = Chart();
    double low = 0, high = 0;
    chart.GetAxisRange(GI_YRANGE, &low, &high);
    bool offThePlot = false;
    for (const auto& [identifier, curve] : Plot().Curves()) {
        double x[4000], y[4000];
        if (curve.segment == CGraphView::SEGMENT_WITHIN) continue;
        for (int n = 1; n < 4000 && chart.GetData(curve.key, n, x, y) == S_OK; ++n)
            offThePlot = offThePlot || y[n - 1] < low || y[n - 1] > high;
    }
    ASSERT_TRUE(offThePlot);
    const QImage before = Plot().grab().toImage();

    QImage during;
    double lowDuring = 0, highDuring = 0;
    bool autoscaleShown = false;
    WithDialog([&](QDialog& dialog) {
        QApplication::processEvents();
        during = Plot().grab().toImage();
        chart.GetAxisRange(GI_YRANGE, &lowDuring, &highDuring);
        autoscaleShown = Control<QCheckBox>(dialog, "yAutoscale").isChecked();
        Press(dialog, QDialogButtonBox::Cancel);
    });
    EXPECT_TRUE(autoscaleShown);
    EXPECT_EQ(lowDuring, low);
    EXPECT_EQ(highDuring, high);
    EXPECT_TRUE(during == before);
    EXPECT_TRUE(Plot().grab().toImage() == before);
}

// The Profiles page lists the species' curves, not the pieces the plot draws dashed beside
// them; a colour picked for a species goes to all of its curves.
TEST_F(ChartProperties, ProfilesPageListsTheSpeciesCurves) {
    Start();
    Select({"AR", "H2O(L)"});
    ASSERT_GT(Plot().Curves().size(), 2u);
    QStringList listed;
    std::uint32_t picked = 0;
    WithDialog([&](QDialog& dialog) {
        ShowPage(dialog, Profiles);
        QListWidget& list = Control<QListWidget>(dialog, "profileList");
        listed = Rows(list);
        ClickRow(list, static_cast<int>(listed.indexOf("H2O(L)")));
        QToolButton& colour = Control<QToolButton>(dialog, "profileColor");
        colour.menu()->actions().at(5)->trigger();
        Press(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(listed, QStringList({"AR", "H2O(L)"}));
    int pieces = 0;
    for (const auto& [identifier, curve] : Plot().Curves()) {
        std::uint32_t colour = 0;
        Chart().GetProfileColor(curve.key, &colour);
        if (QString::fromStdString(identifier->GetName()) != "H2O(L)") continue;
        picked = picked ? picked : colour;
        EXPECT_EQ(colour, picked) << curve.segment;
        ++pieces;
    }
    EXPECT_GT(pieces, 1);
    EXPECT_NE(picked, 0u);
}

// The face list is this system's families; a stored face the system lacks shows as the family
// drawn in its place and stays in the properties file as it was until the user picks another.
TEST_F(ChartProperties, FontsPageOffersTheSystemsFamilies) {
    Start();
    QStringList faces;
    QString shown;
    WithDialog([&](QDialog& dialog) {
        ShowPage(dialog, Fonts);
        faces = Rows(Control<QListWidget>(dialog, "fontFaces"));
        shown = Control<QLineEdit>(dialog, "fontFace").text();
        Press(dialog, QDialogButtonBox::Ok);
    });
    ASSERT_FALSE(faces.isEmpty());
    const QStringList system = QFontDatabase::families();
    for (const QString& face : faces)
        EXPECT_TRUE(system.contains(face) || !system.filter(face + " [").isEmpty())
            << face.toStdString();
    for (const char* windows : {"Tahoma", "MS Sans Serif"})
        EXPECT_EQ(faces.contains(windows), system.contains(windows)) << windows;
    EXPECT_EQ(shown, QFontInfo(QFont("Tahoma")).family().section(" [", 0, 0));
    const QString path = QSettings().value(kPlotSetting).toString();
    EXPECT_TRUE(FileBytes(path).contains("[Tahoma]"));

    // A face picked for the title is the one kept, and shown again in the next run.
    const QString picked = faces.last();
    WithDialog([&](QDialog& dialog) {
        ShowPage(dialog, Fonts);
        ClickRow(Control<QListWidget>(dialog, "fontFaces"), static_cast<int>(faces.size()) - 1);
        Press(dialog, QDialogButtonBox::Ok);
    });
    Stop();
    EXPECT_TRUE(FileBytes(path).contains(("[" + picked + "]").toLatin1()));
    Start();
    WithDialog([&](QDialog& dialog) {
        ShowPage(dialog, Fonts);
        shown = Control<QLineEdit>(dialog, "fontFace").text();
    });
    EXPECT_EQ(shown, picked);
}

struct Ending {
    const char* name;
    std::function<void(CMainFrame&)> end;
};

// What the user applies is kept, however the viewer ends.
TEST_F(ChartProperties, ChangesSurviveTheEndOfTheProgram) {
    const Ending endings[] = {
        {"File > Exit", [](CMainFrame& frame) { frame.Action("exit").trigger(); }},
        {"the window manager closes the main window", [](CMainFrame& frame) { frame.close(); }},
        {"the document window closed first",
         [](CMainFrame& frame) {
             frame.Action("close").trigger();
             frame.Action("exit").trigger();
         }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        Start();
        WithDialog(SixMajorTicks);
        ASSERT_EQ(MajorTicks(), 6);
        CMainFrame* frame = &Frame();
        RunUntilTheEnd([&] { ending.end(*frame); });
        Stop();

        Start();
        EXPECT_EQ(MajorTicks(), 6);
        Stop();
        Forget();
    }
}

// Two windows on the database each have a heat capacity plot, and the plots of one kind keep one
// file: a change in the first window's plot reaches the second's at once, and the file keeps it
// whichever of the two goes last.
TEST_F(ChartProperties, ChangesInOneOfTwoWindowsAreKept) {
    Start();
    CChildFrame* first = Frame().ActiveChild();
    Frame().Action("newWindow").trigger();
    CChildFrame* second = Frame().ActiveChild();
    ASSERT_NE(first, second);
    auto* area = Frame().findChild<QMdiArea*>();
    for (QMdiSubWindow* window : area->subWindowList())
        if (window->widget() == first) area->setActiveSubWindow(window);
    ASSERT_EQ(Frame().ActiveChild(), first);
    WithDialog(SixMajorTicks);
    int count = 0;
    second->HeatCapacityPlot().Chart()->GetValue(GI_XMAJORTICKS, &count);
    EXPECT_EQ(count, 6);
    CMainFrame* frame = &Frame();
    RunUntilTheEnd([&] { frame->Action("exit").trigger(); });
    Stop();

    Start();
    EXPECT_EQ(MajorTicks(), 6);
}

// When the desktop session ends the viewer may be ended before its windows are destroyed: what
// the user applied is on disk already, and the session's request to save writes the rest.
TEST_F(ChartProperties, ChangesAreOnDiskBeforeTheSessionEnds) {
    Start();
    WithDialog(SixMajorTicks);
    m_app->CommitData();
    // Another viewer reads the files while this one still runs.
    FakeDialogs dialogs;
    CSpeciesDBEx clipboard;
    CMainFrame other(dialogs, clipboard);
    ASSERT_TRUE(other.OpenFile(MORVANE_SAMPLES_DIR "/demo.dat"));
    int count = 0;
    other.ActiveChild()->HeatCapacityPlot().Chart()->GetValue(GI_XMAJORTICKS, &count);
    EXPECT_EQ(count, 6);
    other.close();
}

}  // namespace
