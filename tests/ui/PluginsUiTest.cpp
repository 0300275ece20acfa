/*
 * Checks the splash window shown while plug-ins load, the dialog that lists the loader's messages,
 * and the file types plug-ins add to the Open dialog. The splash is reached through static
 * functions of CSplashWnd, so whether it is enabled, whether it may close and which one is current
 * outlive a single test; the fixture sets and resets them. Loaded plug-ins are likewise held by an
 * application-wide manager, so the tests that load them release them before deleting their folder.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>

#include "FakeDialogs.h"
#include "app/PluginManager.h"
#include "engine/SpeciesDBEx.h"
#include "ui/MainFrame.h"
#include "ui/PluginLoading.h"
#include "ui/PluginsDlg.h"
#include "ui/SplashWnd.h"

namespace fs = std::filesystem;

namespace {

// Counts the mouse presses that reach it.
class PressTarget : public QWidget {
public:
    int presses = 0;

protected:
    // Counts the press and not the release, so one QTest::mouseClick that gets through adds
    // exactly 1.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

class Splash : public ::testing::Test {
protected:
    void SetUp() override { CSplashWnd::EnableSplashScreen(true); }
    void TearDown() override {
        // A test that failed early may leave its splash open; Current() is null when the splash
        // has already closed.
        if (CSplashWnd* splash = CSplashWnd::Current()) splash->HideSplashScreen();
        CSplashWnd::AllowClose(false);
        CSplashWnd::EnableSplashScreen(false);
        QApplication::processEvents();
    }
};

}  // namespace

TEST_F(Splash, APressClosesItOnlyAfterThePluginScan) {
    PressTarget target;
    target.resize(100, 100);
    target.show();
    CSplashWnd::ShowSplashScreen(&target);
    CSplashWnd* splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->Timer().interval(), 4000);
    EXPECT_TRUE(splash->Timer().isActive());

    // While plug-ins load, presses and ticks leave it, and presses go where they were aimed.
    QTest::mouseClick(&target, Qt::LeftButton);
    // Called directly, so the test need not wait out the 4000 ms interval.
    splash->OnTick();
    EXPECT_EQ(CSplashWnd::Current(), splash);
    EXPECT_EQ(target.presses, 1);

    // From here a press closes the splash even though it is aimed at another widget: the click
    // below lands on the target, yet its count stays at 1.
    CSplashWnd::AllowClose(true);
    QTest::mouseClick(&target, Qt::LeftButton);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(target.presses, 1);  // the closing press is not passed on
    QTest::mouseClick(&target, Qt::LeftButton);
    EXPECT_EQ(target.presses, 2);
}

TEST_F(Splash, ATickOrAKeyClosesItAfterTheScan) {
    QWidget parent;
    for (int way = 0; way < 2; ++way) {
        // The first pass leaves closing allowed, so it is withdrawn before the second splash is
        // shown.
        CSplashWnd::AllowClose(false);
        CSplashWnd::ShowSplashScreen(&parent);
        CSplashWnd* splash = CSplashWnd::Current();
        ASSERT_NE(splash, nullptr);
        CSplashWnd::AllowClose(true);
        if (way == 0)
            splash->OnTick();
        else
            QTest::keyClick(splash, Qt::Key_Space);
        EXPECT_EQ(CSplashWnd::Current(), nullptr) << way;
    }
}

TEST_F(Splash, NoSplashWhenSwitchedOff) {
    // Undoes what SetUp enabled; showing must then create no window at all.
    CSplashWnd::EnableSplashScreen(false);
    QWidget parent;
    CSplashWnd::ShowSplashScreen(&parent);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

TEST_F(Splash, ShowsThePluginMessagesAndTheListShowsThemAll) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const fs::path folder =
        fs::temp_directory_path() / ("morvane-ui-plugins-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "sub");
    fs::permissions(folder, fs::perms(0755));
    fs::copy_file(fs::path(MORVANE_TEST_PLUGIN_DIR) / "plugin_a.so", folder / "a.so");
    // One level down, so the scan has to enter subfolders; the list must then name the source
    // relative to the scanned folder, as sub/b.so.
    fs::copy_file(fs::path(MORVANE_TEST_PLUGIN_DIR) / "plugin_b.so", folder / "sub" / "b.so");

    FakeDialogs dialogs;
    CSpeciesDBEx clipboard;
    CMainFrame frame(dialogs, clipboard);
    LoadPlugins(&frame, QString::fromStdString(folder.string()));
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    // The status text is the last message; from the build tree the build's plug-ins follow.
    const std::vector<std::string> messages = PluginManager::Application().Messages();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(CSplashWnd::StatusText().toStdString(), messages.back());

    frame.Action("plugins").trigger();
    CPluginsDlg* dialog = frame.findChild<CPluginsDlg*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Plugins");
    QListWidget& list = dialog->List();
    ASSERT_GE(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), "Plugin loaded: Test plug-in A. Source: a.so");
    EXPECT_EQ(list.item(1)->text(), "Plugin loaded: Test plug-in B. Source: sub/b.so");
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::NoSelection);
    // The first key after the scan closes the splash and goes no further; the next one closes
    // the list.
    QPointer<CPluginsDlg> open = dialog;
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_TRUE(dialog->isVisible());
    QTest::keyClick(dialog, Qt::Key_Escape);
    // The QPointer turns null once the dialog is destroyed, not merely hidden; the wait keeps
    // events running until then.
    EXPECT_TRUE(QTest::qWaitFor([&] { return open.isNull(); }, 10000));

    ReleasePlugins();
    fs::remove_all(folder);
}

// The Open dialog lists the files the loaded plug-ins read (Burcat's BURCAT.THR among them),
// among the databases and as a type of their own.
TEST(PluginFiles, TheOpenDialogListsThePluginsFileTypes) {
    FakeDialogs dialogs;
    CSpeciesDBEx clipboard;
    CMainFrame frame(dialogs, clipboard);
    frame.Action("open").trigger();
    EXPECT_EQ(dialogs.openFilter,
              "Databases (*.dat *.txt *.thdb *.inp *.bin *.tdb *.yaml *.yml);;All files (*)");
    const fs::path folder =
        fs::temp_directory_path() / ("morvane-ui-types-" + std::to_string(::getpid()));
    // Nothing is copied into this folder, so the added .thr type comes from plug-ins found
    // elsewhere.
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms(0755));
    LoadPlugins(&frame, QString::fromStdString(folder.string()));
    frame.Action("open").trigger();
    EXPECT_EQ(dialogs.openFilter,
              "Databases (*.dat *.txt *.thdb *.inp *.bin *.tdb *.yaml *.yml *.thr *.THR);;"
              "Burcat's database (*.thr);;All files (*)");
    ReleasePlugins();
    fs::remove_all(folder);
}
