#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "TestSpecies.h"
#include "app/SideFileNames.h"

namespace fs = std::filesystem;

TEST(SideFileNames, HashIsFnv1aOfThePathBytes) {
    // The published FNV-1a test vectors: the names must stay the same in every build.
    EXPECT_EQ(SideFileNames::Fnv1a32(""), 0x811c9dc5u);
    EXPECT_EQ(SideFileNames::Fnv1a32("a"), 0xe40c292cu);
    EXPECT_EQ(SideFileNames::Fnv1a32("foobar"), 0xbf9cf968u);
}

TEST(SideFileNames, NamesHoldTheBaseNameAndTheHashOfTheAbsolutePath) {
    struct Case {
        const char* path;
        const char* colourFile;
        const char* textCopy;
    };
    const Case cases[] = {
        {"/data/gri30.dat", "/c/gri30-d997b82d.scl", "/d/gri30-d997b82d.thdb"},
        {"/data/other/gri30.dat", "/c/gri30-792d7308.scl", "/d/gri30-792d7308.thdb"},
        // The path is resolved before it is hashed: the same file under another spelling.
        {"/data/other/../gri30.dat", "/c/gri30-d997b82d.scl", "/d/gri30-d997b82d.thdb"},
        {"/data/./gri30.dat", "/c/gri30-d997b82d.scl", "/d/gri30-d997b82d.thdb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SideFileNames::ColourFile("/c", c.path), c.colourFile) << c.path;
        EXPECT_EQ(SideFileNames::TextCopy("/d", c.path), c.textCopy) << c.path;
    }
    EXPECT_EQ(SideFileNames::FormerColourFile("/c", "/data/other/gri30.dat"), "/c/gri30.scl");
    // The base name ends at the first dot.
    EXPECT_EQ(SideFileNames::Stem("/x/a.b.c.dat").substr(0, 2), "a-");
    EXPECT_EQ(SideFileNames::Stem("/x/a.b.c.dat").size(), 10u);
}

TEST(SideFileNames, ARelativePathOrALinkNamesTheSameFile) {
    const ScratchDir scratch("sidefiles");
    const fs::path& dir = scratch.Path();
    fs::create_directories(dir / "real");
    std::ofstream((dir / "real" / "therm.dat").string()) << "x";
    fs::create_directory_symlink(dir / "real", dir / "link");
    const std::string stem = SideFileNames::Stem((dir / "real" / "therm.dat").string());
    EXPECT_EQ(SideFileNames::Stem((dir / "link" / "therm.dat").string()), stem);
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    EXPECT_EQ(SideFileNames::Stem("real/therm.dat"), stem);
    fs::current_path(before);
    EXPECT_NE(SideFileNames::Stem((dir / "therm.dat").string()), stem);
}

// The THERMO copies stay within their limit: the oldest go first, the copy just written stays
// whatever its size, and files of other names are never touched.
TEST(SideFileNames, PruningTextCopiesRemovesTheOldestBeyondTheLimit) {
    const fs::path folder = fs::temp_directory_path() / ("prune-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const auto write = [&](const char* name, std::size_t size, int age) {
        std::ofstream(folder / name) << std::string(size, 'x');
        fs::last_write_time(folder / name,
                            fs::file_time_type::clock::now() - std::chrono::hours(age));
    };
    write("old-00000001.thdb", 400, 30);
    write("mid-00000002.thdb", 400, 20);
    write("new-00000003.thdb", 400, 10);
    write("big-0000000a.thdb", 2000, 40);  // the one just written, though older on disk
    write("notes.thdb", 5000, 50);
    write("x-ABCDEF01.thdb", 5000, 50);  // not a name the program makes
    write("gri30-d997b82d.scl", 5000, 50);
    EXPECT_TRUE(SideFileNames::IsTextCopyName("gri30-d997b82d.thdb"));
    EXPECT_TRUE(SideFileNames::IsTextCopyName("a-b-00ff00ff.thdb"));
    EXPECT_FALSE(SideFileNames::IsTextCopyName("-00ff00f.thdb"));

    EXPECT_EQ(SideFileNames::PruneTextCopies(folder.string(),
                                             (folder / "big-0000000a.thdb").string(), 2500),
              2);
    EXPECT_TRUE(fs::exists(folder / "big-0000000a.thdb"));
    EXPECT_FALSE(fs::exists(folder / "old-00000001.thdb"));
    EXPECT_FALSE(fs::exists(folder / "mid-00000002.thdb"));
    EXPECT_TRUE(fs::exists(folder / "new-00000003.thdb"));
    for (const char* other : {"notes.thdb", "x-ABCDEF01.thdb", "gri30-d997b82d.scl"})
        EXPECT_TRUE(fs::exists(folder / other)) << other;
    // Within the limit: nothing goes; a folder that is not there: nothing happens.
    EXPECT_EQ(SideFileNames::PruneTextCopies(folder.string(), "", 1 << 20), 0);
    EXPECT_EQ(SideFileNames::PruneTextCopies((folder / "none").string(), "", 0), 0);
    fs::remove_all(folder);
}
