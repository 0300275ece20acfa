/*
 * Checks that PluginManager refuses libraries by the permissions and ownership of the file and of
 * its folder, also when the library is reached through a link. Each test prepares one situation in
 * the scratch folder, scans it and compares the reason recorded for the skipped path.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "PluginFixture.h"

namespace {

// Gives @p path to another user when the test runs as root; otherwise the manager is told that
// the running user is another one, which makes every file of the test belong to somebody else.
uid_t AnotherOwner(const fs::path& path) {
    constexpr uid_t kOther = 4242;
    // Changing the owner of a file normally needs root. Otherwise the result is an id that owns
    // none of the test's files: for user 1000 it is 1001.
    if (::geteuid() == 0) {
        EXPECT_EQ(::chown(path.c_str(), kOther, kOther), 0);
        return 0;
    }
    return ::geteuid() + 1;
}

}  // namespace

TEST_F(PluginFolderTest, FilesAndFoldersOthersMayChangeAreNotLoaded) {
    struct Case {
        const char* name;
        fs::perms file;
        fs::perms folder;
        const char* reason;  // "" when the plug-in loads
    };
    const Case cases[] = {
        {"plain", fs::perms(0755), fs::perms(0755), ""},
        {"file-writable-by-group", fs::perms(0775), fs::perms(0755), "other users may write to it"},
        {"file-writable-by-all", fs::perms(0757), fs::perms(0755), "other users may write to it"},
        {"folder-writable-by-all", fs::perms(0755), fs::perms(0777), "other users may write to it"},
        {"sticky-folder", fs::perms(0755), fs::perms(01777), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = m_dir / c.name;
        const fs::path library = Put("plugin_a", fs::path(c.name) / "a.so");
        fs::permissions(library, c.file);
        // Set last, because Put creates the folder and gives the library mode 0755.
        fs::permissions(folder, c.folder);
        PluginManager plugins;
        plugins.ScanFolder(m_dir.string());
        EXPECT_EQ(plugins.Loaded().size(), std::string(c.reason).empty() ? 1u : 0u);
        std::string reason = Reason(plugins, library);
        // The cause may be recorded for the file or for its folder, and folders are listed with a
        // trailing slash.
        if (reason.empty()) reason = Reason(plugins, folder.string() + "/");
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        // The scan covers the whole scratch folder, so a folder left behind would count in the
        // next case.
        fs::remove_all(folder);
    }
}

TEST_F(PluginFolderTest, WhatBelongsToAnotherUserIsNotLoaded) {
    const fs::path library = Put("plugin_a", "a.so");
    PluginManager plugins(AnotherOwner(library));
    plugins.ScanFolder(m_dir.string());
    EXPECT_TRUE(plugins.Loaded().empty());
    std::string reason = Reason(plugins, library);
    if (reason.empty()) reason = Reason(plugins, m_dir);
    EXPECT_NE(reason.find("neither the running user nor root"), std::string::npos) << reason;
}

TEST_F(PluginFolderTest, ALinkDoesNotLeadAroundTheRule) {
    const fs::path open = m_dir / "open";
    Put("plugin_a", "open/a.so");
    fs::permissions(open, fs::perms(0777));
    fs::create_directories(m_dir / "plugins");
    fs::create_symlink(open / "a.so", m_dir / "plugins" / "a.so");
    PluginManager plugins;
    plugins.ScanFolder((m_dir / "plugins").string());
    EXPECT_TRUE(plugins.Loaded().empty());
    // The reason is listed under the link that was found, but names the folder of the link's
    // target.
    EXPECT_NE(Reason(plugins, m_dir / "plugins" / "a.so").find("folder " + open.string()),
              std::string::npos);
}
