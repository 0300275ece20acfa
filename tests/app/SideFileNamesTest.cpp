#include <gtest/gtest.h>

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
