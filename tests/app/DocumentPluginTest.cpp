/*
 * Scans a folder holding one real plug-in and one text file posing as a library, then opens the
 * same database in normal and in debug mode. The scan happens once, before either document exists;
 * its messages stay with the process-wide manager, and the debug document alone repeats them in
 * its log.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <QSignalSpy>

#include <filesystem>
#include <fstream>

#include "FakePrompter.h"
#include "app/MorvaneDoc.h"
#include "app/PluginManager.h"
#include "engine/EngineFixtures.h"

namespace fs = std::filesystem;

// In Debug mode a document's loading log begins with what the start-up scan loaded and skipped.
TEST(DocumentPlugins, DebugLogTellsWhatTheScanLoadedAndSkipped) {
    const fs::path dir =
        fs::temp_directory_path() / ("morvane-doc-plugins-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "plugins");
    // Sets the mode outright, so that it does not depend on the umask of whoever runs the test.
    fs::permissions(dir / "plugins", fs::perms(0755));
    fs::copy_file(fs::path(MORVANE_TEST_PLUGIN_DIR) / "plugin_a.so", dir / "plugins" / "a.so");
    std::ofstream(dir / "plugins" / "b.so") << "not a library\n";
    std::ofstream(dir / "demo.dat") << ChemkinBlockNamed("CH4") << "END\n";
    PluginManager::Application().ScanFolder((dir / "plugins").string());

    for (int mode : {LOG_NORMAL, LOG_DEBUG}) {
        DocumentSettings settings;
        settings.logMode = mode;
        settings.colorsDir = (dir / "Colors").string();
        settings.dataDir = (dir / "data").string();
        // The settings are static and are set before the document is made.
        CMorvaneDoc::SetSettings(settings);
        FakePrompter prompter;
        CMorvaneDoc doc(prompter);
        QSignalSpy finished(&doc, &CMorvaneDoc::LoadFinished);
        ASSERT_TRUE(doc.OnOpenDocument((dir / "demo.dat").string()));
        ASSERT_TRUE(finished.wait(10000));
        const std::string log = doc.GetLogText();
        const bool told =
            log.find("Plugin loaded: Test plug-in A. Source: a.so\n") != std::string::npos;
        EXPECT_EQ(told, mode == LOG_DEBUG) << log;
        EXPECT_EQ(log.find("Plug-in skipped: " + (dir / "plugins" / "b.so").string() +
                           ": not a library") != std::string::npos,
                  mode == LOG_DEBUG)
            << log;
    }
    // The manager outlives this test, so it lets go of the plug-ins before their folder is
    // removed.
    PluginManager::Application().Release();
    fs::remove_all(dir);
}
