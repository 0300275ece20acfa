/*
 * Runs the command-line tool through Cli and checks which plug-ins it loads, which files it skips
 * and why, and where it looks when no folder is named. CliPlugins points the XDG variables at a
 * fresh folder before a test body starts, and the body puts plug-ins or a settings file in place
 * before the run that should see them. The checks then read the exit status and the two captured
 * streams.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "CliRun.h"

namespace fs = std::filesystem;

namespace {

const std::string kBurcatFixture = MORVANE_TEST_DATA_DIR "/burcat/burcat_sample.dat";
const std::string kBuildPlugins = fs::path(MORVANE_BURCAT_PLUGIN).parent_path().string();

// A home of its own for each test, so that no plug-in or setting of the user's is seen.
class CliPlugins : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side apart. Tests within one process
    // share the name, so leftovers are removed first.
    void SetUp() override {
        m_home = fs::temp_directory_path() / ("morvane-cli-plugins-" + std::to_string(::getpid()));
        fs::remove_all(m_home);
        fs::create_directories(m_home);
        fs::permissions(m_home, fs::perms(0755));
        ::setenv("XDG_CONFIG_HOME", (m_home / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_home / "data").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_DATA_HOME");
        fs::remove_all(m_home);
    }
    fs::path m_home;
};

}  // namespace

TEST_F(CliPlugins, TheBurcatPluginLoadsEveryBlockOfAFileInItsLayout) {
    // From the build tree morvane-cli finds the plug-ins the build made.
    const CliRun with = Cli("info --smart " + kBurcatFixture);
    EXPECT_EQ(with.status, 0) << with.err;
    // The total and the Burcat count stand on adjacent lines and are both 7, so no block was
    // loaded as another type.
    EXPECT_NE(with.out.find("Species: 7\n  7\tSpecie (Burcat's database)\n"), std::string::npos)
        << with.out;

    const CliRun list = Cli("list --tsv --smart " + kBurcatFixture);
    // The leading line end ties the match to the start of a row. CH4 must appear under two full
    // names, not once under its first word.
    EXPECT_NE(list.out.find("\nCH4   RRHO\t"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("\tSpecie (Burcat's database)"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("\nCH4   ANHARMONIC\t"), std::string::npos);

    // Without plug-ins the blocks whose weight column reads as a common temperature below
    // Tlow pass for one-interval Chemkin blocks, under their first word only.
    const CliRun without = Cli("--no-plugins info --smart " + kBurcatFixture);
    EXPECT_EQ(without.out.find("Burcat"), std::string::npos) << without.out;
}

TEST_F(CliPlugins, ListsWhatLoadedAndWhatWasSkippedAndWhy) {
    const fs::path folder = m_home / "extra";
    fs::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // tool runs.
    std::ofstream(folder / "notes.txt")
        << "Plug-ins for Morvane go into this folder; this note is not one of them, and the\n"
           "program says so when it is asked which files it skipped.\n";
    fs::copy_file(fs::path(MORVANE_TEST_PLUGIN_DIR) / "plugin_no_exports.so", folder / "x.so");
    fs::copy_file(fs::path(MORVANE_TEST_PLUGIN_DIR) / "plugin_a.so", folder / "a.so");
    // Mode 0777 lets others write to the file, which is reason enough to skip a library that loads
    // under 0755 below.
    fs::permissions(folder / "a.so", fs::perms(0777));

    const CliRun run = Cli("plugins --no-plugins --plugins " + folder.string());
    EXPECT_EQ(run.status, 0) << run.err;
    // The whole output is compared, so the order counts too: a.so, notes.txt, x.so is by name,
    // while the files were made in another order.
    EXPECT_EQ(run.out, "Plug-in folders:\n  " + folder.string() +
                           "\n"
                           "Loaded: none\n"
                           "Skipped:\n  " +
                           (folder / "a.so").string() + "\tother users may write to it\n  " +
                           (folder / "notes.txt").string() + "\tnot a library (no ELF header)\n  " +
                           (folder / "x.so").string() + "\tno export \"plgEstimate\"\n");

    fs::permissions(folder / "a.so", fs::perms(0755));
    const CliRun fixed = Cli("plugins --no-plugins --plugins=" + folder.string());
    EXPECT_NE(fixed.out.find("Loaded:\n  Test plug-in A\t" + (folder / "a.so").string() + "\n"),
              std::string::npos)
        << fixed.out;

    // An option without its value and a surplus argument both end with status 2.
    EXPECT_EQ(Cli("plugins --plugins").status, 2);
    EXPECT_EQ(Cli("plugins FILE").status, 2);
}

TEST_F(CliPlugins, DefaultFoldersFollowTheViewersSetting) {
    const CliRun defaults = Cli("plugins");
    EXPECT_NE(defaults.out.find("Plug-in folders:\n  " +
                                (m_home / "data/Selvik Software/Morvane/Plugins").string() +
                                " (absent)\n"),
              std::string::npos)
        << defaults.out;
    EXPECT_NE(defaults.out.find("  " + kBuildPlugins + "\n"), std::string::npos);
    EXPECT_NE(defaults.out.find("Specie (Burcat's database"), std::string::npos);

    fs::create_directories(m_home / "config/Selvik Software");
    fs::create_directories(m_home / "my plugins");
    // PluginsDir stands in two sections, and the one under [Settings] must win. The folder name
    // has a space, so the value has to be read to the end of its line.
    std::ofstream(m_home / "config/Selvik Software/Morvane.conf")
        << "[General]\nPluginsDir=/elsewhere\n\n[Settings]\nLogMode=1\nPluginsDir="
        << (m_home / "my plugins").string() << "\n";
    const CliRun set = Cli("plugins");
    // Position 0 means that the configured folder comes first in the list, in place of the default
    // one.
    EXPECT_EQ(set.out.find("Plug-in folders:\n  " + (m_home / "my plugins").string() + "\n"), 0u)
        << set.out;

    const std::string log = (m_home / "debug.log").string();
    EXPECT_EQ(Cli("info --log-mode debug --log " + log + " " + kDemo).status, 0);
    std::ifstream in(log);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "Plug-in folder: " + (m_home / "my plugins").string());
}
