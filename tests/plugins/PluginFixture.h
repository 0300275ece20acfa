#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/PluginManager.h"

namespace fs = std::filesystem;

// A scratch folder per test, and the test plug-ins to put into it.
class PluginFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("morvane-plugins-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        fs::permissions(m_dir, fs::perms(0755));
    }
    void TearDown() override {
        // Folders a test made unreadable must be walkable again to be removed.
        for (auto it = fs::recursive_directory_iterator(
                 m_dir, fs::directory_options::skip_permission_denied);
             it != fs::recursive_directory_iterator(); ++it) {
            std::error_code ignored;
            if (!it->is_symlink() && it->is_directory(ignored))
                fs::permissions(it->path(), fs::perms(0755), ignored);
        }
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    static fs::path Library(const std::string& name) {
        return fs::path(MORVANE_TEST_PLUGIN_DIR) / (name + ".so");
    }
    // Copies the test library @p name to @p target (inside the scratch folder).
    fs::path Put(const std::string& name, const fs::path& target) {
        const fs::path path = m_dir / target;
        fs::create_directories(path.parent_path());
        fs::copy_file(Library(name), path, fs::copy_options::overwrite_existing);
        fs::permissions(path, fs::perms(0755));
        return path;
    }
    fs::path Write(const fs::path& target, const std::string& text) {
        const fs::path path = m_dir / target;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
        return path;
    }
    // The reason @p path was skipped, or "" when it was not.
    static std::string Reason(const PluginManager& plugins, const fs::path& path) {
        for (const SkippedPlugin& skipped : plugins.Skipped())
            if (fs::path(skipped.path).lexically_normal() == path.lexically_normal())
                return skipped.reason;
        return "";
    }

    fs::path m_dir;
};
