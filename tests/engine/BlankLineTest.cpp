// Blank lines inside a block: every reader steps over them where it steps over comment lines,
// the same with LF and CR LF line ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SpeciesDBEx.h"
#include "species/Specie.h"
#include "tests/engine/EngineFixtures.h"
#include "tests/species/ChemkinFixtures.h"
#include "tests/species/NasaTestSupport.h"

namespace {

std::vector<std::string> LinesOf(const ChemkinBlock& block) {
    return {block.lines, block.lines + 4};
}

struct Layout {
    const char* name;
    std::vector<std::string> lines;
    const char* species;
};

std::vector<Layout> Layouts() {
    return {
        {"Chemkin two intervals", LinesOf(ChemkinBlock()), "CH4TEST"},
        {"Chemkin one interval", LinesOf(ChemkinBlock::OneInterval()), "CH4TEST"},
        {"NASA one interval", nasa_test::kIon, "N2+"},
        {"NASA two intervals", nasa_test::kHO2, "HO2"},
        {"NASA three intervals", nasa_test::kAr, "Ar"},
    };
}

// The block followed by a second one, with @p blank inserted after line @p after (from 1) of the
// first; lines end with @p lineEnd.
std::string Text(const Layout& layout, std::size_t after, const std::string& blank,
                 const std::string& lineEnd) {
    std::string text;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        text += layout.lines[i] + lineEnd;
        if (i + 1 == after) text += blank + lineEnd;
    }
    for (const std::string& line : Lines(ChemkinBlockNamed("NEXT"))) text += line + lineEnd;
    return text + "END" + lineEnd;
}

}  // namespace

TEST(BlankLinesInBlocks, AreSteppedOverInEveryLayoutPositionAndLineEnd) {
    const std::string blanks[] = {"", "    ", "\t", " \t "};
    for (const Layout& layout : Layouts()) {
        // After every line but the last: between line 1 and line 2 and among the interval lines.
        for (std::size_t after = 1; after < layout.lines.size(); ++after) {
            for (const char* lineEnd : {"\n", "\r\n"}) {
                for (const std::string& blank : blanks) {
                    SCOPED_TRACE(std::string(layout.name) + ", after line " +
                                 std::to_string(after) + (lineEnd[0] == '\r' ? ", CR LF" : ", LF") +
                                 ", blank \"" + blank + "\"");
                    CSpeciesDBEx db;
                    std::ostringstream log;
                    EXPECT_EQ(LoadText(db, Text(layout, after, blank, lineEnd), &log), 0)
                        << log.str();
                    EXPECT_EQ(Names(db), (std::vector<std::string>{layout.species, "NEXT"}));
                }
            }
        }
    }
}

TEST(BlankLinesInBlocks, ReadTheSameValuesAsTheBlockWithout) {
    for (const Layout& layout : Layouts()) {
        SCOPED_TRACE(layout.name);
        CSpeciesDBEx plain, spaced;
        ASSERT_EQ(LoadText(plain, Text(layout, 0, "", "\n")), 0);
        ASSERT_EQ(LoadText(spaced, Text(layout, 2, "  \r", "\r\n")), 0);
        ASSERT_EQ(spaced.GetCount(), 2);
        const CSpecie& a = *plain.FindSpecie(layout.species);
        const CSpecie& b = *spaced.FindSpecie(layout.species);
        EXPECT_EQ(a.GetText(), b.GetText());
        for (double t : {300.0, 1500.0, 5000.0}) EXPECT_EQ(a.GetCpR(t), b.GetCpR(t)) << t;
    }
}

TEST(BlankLinesInBlocks, ABlankFirstLineIsNoBlockOfItsOwn) {
    // Before a block the comment detector takes blank lines; they never start a block.
    for (const char* lineEnd : {"\n", "\r\n"}) {
        CSpeciesDBEx db;
        EXPECT_EQ(LoadText(db, std::string("   ") + lineEnd + lineEnd + "\t" + lineEnd +
                                   ChemkinBlockNamed("ONLY")),
                  0);
        EXPECT_EQ(Names(db), std::vector<std::string>{"ONLY"});
    }
}
