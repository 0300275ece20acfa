/*
 * Pins the rules for filter lines such as "Text files (*.dat *.txt)" and for the file names they
 * complete. A line is split into patterns, and the first pattern gives the suffix added to a name
 * without one. The other tests look up which filter in a list names a path's extension, swap that
 * extension for the chosen type's, and check which lines count as plain. The functions are static
 * and the tests share only the constant filter lines, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "app/FileTypeFilter.h"

namespace {

// Three patterns, so that the tests can tell "uses the first pattern" (dat is added to a name)
// from "matches one of them" (txt and thdb are recognised too).
const char kText[] = "Text files (*.dat *.txt *.thdb)";
const char kBinary[] = "Binary files (*.bin)";
const char kYaml[] = "Cantera YAML (*.yaml)";
// A pattern without an extension: its suffix is empty, so a name completed with it stays as typed.
const char kAll[] = "All files (*)";

}  // namespace

TEST(FileTypeFilter, PatternsAndTheFirstPatternsSuffix) {
    EXPECT_EQ(FileTypeFilter::Patterns(kText),
              (std::vector<std::string>{"*.dat", "*.txt", "*.thdb"}));
    // A line without parentheses is itself read as the list of patterns.
    EXPECT_EQ(FileTypeFilter::Patterns("*.bin *.img"),
              (std::vector<std::string>{"*.bin", "*.img"}));
    // Only the last parenthesised group holds patterns; "(A4)" belongs to the description.
    EXPECT_EQ(FileTypeFilter::Patterns("Sizes (A4) (*.pdf)"), (std::vector<std::string>{"*.pdf"}));
    EXPECT_TRUE(FileTypeFilter::Patterns("").empty());
    struct Case {
        const char* filter;
        const char* suffix;
    };
    // A suffix is what follows "*." in the first pattern, so "*.tar.gz" gives "tar.gz" whole. A
    // bare "*", a bracket set such as "*.[ch]" and a fixed name such as "Makefile" name no single
    // extension and give an empty string.
    const Case cases[] = {
        {kText, "dat"},
        {kBinary, "bin"},
        {"PNG image, 300 dpi (*.png)", "png"},
        {"*.tar.gz", "tar.gz"},
        {kAll, ""},
        {"Sources (*.[ch])", ""},
        {"Makefiles (Makefile)", ""},
        {"", ""},
        {"Empty ()", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FileTypeFilter::Suffix(c.filter), c.suffix) << c.filter;
}

TEST(FileTypeFilter, ANameWithoutAnExtensionGetsTheChosenTypes) {
    struct Case {
        const char* path;
        const char* filter;
        const char* result;
    };
    const Case cases[] = {
        // No extension: the chosen type's, the first pattern of a filter with several.
        {"/tmp/saved_bin", kBinary, "/tmp/saved_bin.bin"},
        {"/tmp/saved", kText, "/tmp/saved.dat"},
        {"saved", kYaml, "saved.yaml"},
        // A dot in a folder name is not the file's extension.
        {"a.b/c", kBinary, "a.b/c.bin"},
        {"/home/me/v1.2/therm", kText, "/home/me/v1.2/therm.dat"},
        // A hidden file's leading dots are no extension either.
        {"/tmp/.hidden", kBinary, "/tmp/.hidden.bin"},
        {"..hidden", kBinary, "..hidden.bin"},
        // A trailing dot takes the extension without a second dot.
        {"/tmp/name.", kBinary, "/tmp/name.bin"},
        {"/tmp/.hidden.", kText, "/tmp/.hidden.dat"},
        // Any extension is kept as typed, whatever the type and its letter case.
        {"/tmp/saved.bin", kText, "/tmp/saved.bin"},
        {"/tmp/saved.DAT", kBinary, "/tmp/saved.DAT"},
        {"/tmp/archive.tar.gz", kBinary, "/tmp/archive.tar.gz"},
        {"/tmp/.hidden.dat", kBinary, "/tmp/.hidden.dat"},
        {"a.b/c.txt", kBinary, "a.b/c.txt"},
        // A type without an extension adds none.
        {"/tmp/saved", kAll, "/tmp/saved"},
        {"/tmp/saved", "", "/tmp/saved"},
        // Folders are no file names to finish.
        {"/tmp/", kBinary, "/tmp/"},
        {"/tmp/..", kBinary, "/tmp/.."},
        {".", kBinary, "."},
        {"", kBinary, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileTypeFilter::WithSuffix(c.path, c.filter), c.result)
            << c.path << " + " << c.filter;
}

TEST(FileTypeFilter, TheFilterThatNamesAFilesExtension) {
    const std::vector<std::string> filters = {kText, kBinary, "Chemkin input files (*.inp)", kYaml};
    struct Case {
        const char* path;
        int index;
    };
    // The index is the filter's place in the list, and -1 means that none names the extension.
    // "/data/copy.THDB" matches the third pattern of filter 0 without regard to case, while
    // "/data/.bin" is a hidden file and "/data/a.bin/c" has its dot in a folder.
    const Case cases[] = {
        {"/data/therm.dat", 0}, {"/data/copy.THDB", 0}, {"/data/image.bin", 1},
        {"chem.inp", 2},        {"gri30.yaml", 3},      {"/data/therm", -1},
        {"/data/.bin", -1},     {"/data/a.bin/c", -1},  {"/data/notes.md", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileTypeFilter::IndexFor(c.path, filters), c.index) << c.path;
}

TEST(FileTypeFilter, ANameThatNamesAnotherTypeTakesTheChosenOnesExtension) {
    const std::vector<std::string> filters = {kText, kBinary, "Chemkin input files (*.inp)", kYaml};
    struct Case {
        const char* path;
        int chosen;
        const char* result;
    };
    // An extension is replaced only when it belongs to another filter of the list.
    // "/data/thermo.inp" belongs to filter 2, so choosing 0 gives ".dat"; "/data/thermo.txt"
    // already belongs to 0 and is not turned into ".dat". The choice 7 lies past the four filters
    // and changes nothing.
    const Case cases[] = {
        {"/data/thermo.inp", 0, "/data/thermo.dat"},
        {"/data/thermo.INP", 1, "/data/thermo.bin"},
        {"/v1.2/gri30.yaml", 0, "/v1.2/gri30.dat"},
        // Already of the chosen type, or of no type at all: as it is.
        {"/data/thermo.txt", 0, "/data/thermo.txt"},
        {"/data/BURCAT.THR", 0, "/data/BURCAT.THR"},
        {"/data/therm", 1, "/data/therm"},
        {"/data/thermo.inp", 7, "/data/thermo.inp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileTypeFilter::ForType(c.path, filters, c.chosen), c.result) << c.path;
}

TEST(FileTypeFilter, APlainTypeIsANameAndPlainExtensions) {
    for (const char* good : {"Burcat's database (*.thr)", "Two (*.a *.b2)", kText})
        EXPECT_TRUE(FileTypeFilter::IsPlainType(good)) << good;
    for (const char* bad :
         {"", "(*.thr)", "No patterns ()", "All files (*)", "Sources (*.[ch])", "Two;;Types (*.a)",
          "Nested (x) (*.a)", "Open (*.a", "Path (*/x.a)", "Line\nbreak (*.a)", "Tail (*.a) more"})
        EXPECT_FALSE(FileTypeFilter::IsPlainType(bad)) << bad;
}
