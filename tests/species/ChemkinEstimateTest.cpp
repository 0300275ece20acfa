/*
 * Checks how the two Chemkin classes recognise a text block and turn it into a record. Blocks are
 * built by overwriting columns of a valid one, then passed to Estimate, which gives a weight and a
 * log line and must leave the stream where it was, and on a match to Create, which consumes the
 * block. The common temperature decides which class accepts a block. The logs are compared as
 * whole strings, so any change of wording or of the order of the checks shows up here.
 */
#include <gtest/gtest.h>

#include "ChemkinFixtures.h"
#include "species/ElementTable.h"

namespace {

// The two logs are stored differently: the two-interval text is the bare reason, to which the test
// adds kPrefix and a line end, while the one-interval text is the complete log.
struct RejectCase {
    const char* what;
    ChemkinBlock block;
    const char* twoIntervalLog;  // what CChemkinSpecie writes
    const char* oneIntervalLog;  // what CChemkinSpecieLite writes
};

// The spelling is part of the expected output and is compared exactly.
const std::string kPrefix = "Estimation finnished. No match: ";

}  // namespace

TEST(ChemkinEstimate, RejectsMalformedBlocksWithOneVerdictLine) {
    const char* kShort = "No match: Line is too short.\n";
    // Dropping column 80 leaves a line of 79 characters, one too few.
    std::string shortLine3 = ChemkinBlock().lines[2].substr(0, 79);
    ChemkinBlock shortBlock;
    shortBlock.lines[2] = shortLine3;
    ChemkinBlock commentFirst;
    commentFirst.lines[0] = "!" + std::string(79, 'x');
    ChemkinBlock zeroHigh;
    for (int c = 1; c <= 61; c += 15) zeroHigh.Set(2, c, "+0.00000000E+00");
    zeroHigh.Set(3, 1, "+0.00000000E+00+0.00000000E+00");
    ChemkinBlock cancelLow;  // lower set cancels to exactly zero
    // The lower set becomes 1, -1, 0, 0, 0, 2, -2. Its sum is zero although four values are not,
    // and the block must be refused just like one with an empty set.
    cancelLow.Set(3, 31, "+1.00000000E+00-1.00000000E+00+0.00000000E+00");
    cancelLow.Set(4, 1, "+0.00000000E+00+0.00000000E+00+2.00000000E+00-2.00000000E+00");

    // Each block keeps the common temperature at 1000, inside the range, which the one-interval
    // class refuses in any case. Its log therefore also fixes the order of its checks: faults of
    // the name, phase, composition or line numbers are reported before the temperatures, and the
    // two coefficient faults at the end never get their own message.
    const RejectCase cases[] = {
        {"column 80 of line 1", ChemkinBlock().Set(1, 80, "7"),
         "First line must contain '1' in 80 column.",
         "No match: First line must contain '1' in 80 column.\n"},
        {"comment line in place of line 1", commentFirst,
         "First line must contain '1' in 80 column.",
         "No match: First line must contain '1' in 80 column.\n"},
        {"name starts with a digit", ChemkinBlock().Set(1, 1, "1"),
         "Specie name can start with letters and '*(' only.",
         "No match: Specie name can start with letters and '*(' only.\n"},
        {"phase column not a letter", ChemkinBlock().Set(1, 45, "7"),
         "Specie phase was not properly specified.", "No match: Invalid specie phase detected.\n"},
        {"zero Tlow", ChemkinBlock().Set(1, 46, "     0.000"),
         "Invalid temperature interval detected.",
         "No match: Invalid temperature interval detected.\n"},
        {"name with an 8-bit character", ChemkinBlock().Set(1, 4, "\xb7"),
         "Invalid symbol detected in specie name.",
         "No match: Invalid symbol detected in specie name.\n"},
        {"only blank or zero elements", ChemkinBlock().Set(1, 25, "    0H   0          "),
         "Invalid specie composition.", "No match: Invalid specie composition.\n"},
        {"line numbers", ChemkinBlock().Set(3, 80, "5"),
         "All four lines must contain line number in 80 column.",
         "No match: All four lines must contain line number in 80 column.\n"},
        {"lower set cancelling to zero", cancelLow, "Invalid low temperature fit.",
         "No match: Invalid temperature interval detected.\n"},
        {"upper set all zero", zeroHigh, "Invalid high temperature fit.",
         "No match: Invalid temperature interval detected.\n"},
    };
    for (const RejectCase& c : cases) {
        auto two = EstimateAndCreate<CChemkinSpecie>(c.block.Text());
        EXPECT_EQ(two.weight, 0) << c.what;
        EXPECT_EQ(two.log, kPrefix + c.twoIntervalLog + "\n") << c.what;
        auto one = EstimateAndCreate<CChemkinSpecieLite>(c.block.Text());
        EXPECT_EQ(one.weight, 0) << c.what;
        EXPECT_EQ(one.log, c.oneIntervalLog) << c.what;
    }
    // A short line stops both readers with the line reader's own message.
    EXPECT_EQ(EstimateAndCreate<CChemkinSpecie>(shortBlock.Text()).log, kShort);
    // No prefix is expected here, so both classes give the same text, also for empty input.
    EXPECT_EQ(EstimateAndCreate<CChemkinSpecieLite>(shortBlock.Text()).log, kShort);
    EXPECT_EQ(EstimateAndCreate<CChemkinSpecie>("").log, kShort);
}

// For each common temperature at most one class may give a weight, so a reader that tries both has
// no tie to settle. Equality with either limit counts as one interval.
TEST(ChemkinEstimate, TheTwoClassesSplitBlocksByTheCommonTemperature) {
    struct Case {
        const char* tcommon;
        int twoWeight;
        int oneWeight;
        bool upperSetUsed;
    };
    const Case cases[] = {
        {" 1000.00", 28, 0, false},  // strictly inside: two intervals only
        {" 5000.00", 0, 21, false},  // at Thigh: lower set
        {" 6000.00", 0, 21, false},  // beyond Thigh: lower set
        {"  300.00", 0, 21, true},   // at Tlow: upper set
        {"  200.00", 0, 21, true},   // below Tlow: upper set
    };
    for (const Case& c : cases) {
        const std::string text = ChemkinBlock().Set(1, 66, c.tcommon).Text();
        EXPECT_EQ(EstimateAndCreate<CChemkinSpecie>(text).weight, c.twoWeight) << c.tcommon;
        auto one = EstimateAndCreate<CChemkinSpecieLite>(text);
        ASSERT_EQ(one.weight, c.oneWeight) << c.tcommon;
        // The block with two real intervals has no one-interval record to look into.
        if (!one.record) continue;
        EXPECT_EQ(one.log, "Match found.\n");
        EXPECT_EQ(one.record->GetCoefficients()[0], c.upperSetUsed ? 1.8 : 4.2) << c.tcommon;
    }
}

TEST(ChemkinEstimate, LeavesTheStreamAsItFoundIt) {
    // The three texts end Estimate in different ways: a match, a rejection of a complete block,
    // and input that stops too early.
    for (const std::string& text :
         {ChemkinBlock().Text(), ChemkinBlock().Set(1, 80, "x").Text(), std::string("short\n")}) {
        for (auto estimate : {&CChemkinSpecie::Estimate, &CChemkinSpecieLite::Estimate}) {
            // The leading line puts the start at offset 7, so an Estimate that simply rewound to 0
            // would be caught.
            std::istringstream in("prefix\n" + text);
            std::string skip;
            std::getline(in, skip);
            const auto before = in.tellg();
            estimate(in, nullptr);
            EXPECT_TRUE(in.good());
            EXPECT_EQ(in.tellg(), before);
        }
    }
    // A stream at its end stays at its end, state bits included.
    std::istringstream in("");
    // Reading ahead on the empty stream sets the end-of-file bit, which Estimate must neither
    // clear nor add to.
    in.peek();
    const auto state = in.rdstate();
    CChemkinSpecie::Estimate(in, nullptr);
    EXPECT_EQ(in.rdstate(), state);
}

TEST(ChemkinEstimate, CreateMovesJustPastTheBlockAndReportsSuccess) {
    const std::string text = "! remark\n" + ChemkinBlock().Text() + "NEXT\n";
    std::istringstream in(text);
    std::string skip;
    std::getline(in, skip);
    std::ostringstream log;
    // Estimate and Create run on one stream without repositioning, as a real reader would use
    // them; Create starts at the block only because Estimate went back to it.
    ASSERT_EQ(CChemkinSpecie::Estimate(in, &log), 28);
    int error = -1;
    std::unique_ptr<CGenericFactory> object(CChemkinSpecie::Create(in, &error, &log));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(error, 0);
    // One line from each call: Create adds its own but does not repeat the verdict.
    EXPECT_EQ(log.str(), "Estimation finnished. Match found.\nComplete.\n");
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, "NEXT");
}

TEST(ChemkinEstimate, LastBlockWithoutLineEndLeavesTheStreamAtItsEnd) {
    std::string text = ChemkinBlock().Text();
    text.pop_back();
    std::istringstream in(text);
    ASSERT_EQ(CChemkinSpecie::Estimate(in, nullptr), 28);
    int error = -1;
    std::unique_ptr<CGenericFactory> object(CChemkinSpecie::Create(in, &error, nullptr));
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(in.eof());
    EXPECT_FALSE(in.bad());
}

TEST(ChemkinEstimate, SkipsCommentLinesInsideTheBlock) {
    ChemkinBlock block;
    const std::string text = block.lines[0] + "\n" + block.lines[1] + "\n! note\n\n#x\n" +
                             block.lines[2] + "\n" + block.lines[3] + "\n";
    EXPECT_EQ(EstimateAndCreate<CChemkinSpecie>(text).weight, 28);
}

TEST(ChemkinEstimate, ReadsNameCommentAndChargeAsEachClassDefines) {
    // The charge is the count of the E field, in both classes.
    ChemkinBlock two = ChemkinBlock().Set(1, 74, "E  -3");
    auto full = EstimateAndCreate<CChemkinSpecie>(two.Text());
    ASSERT_TRUE(full.record);
    EXPECT_EQ(full.record->GetCharge(), -3);
    const Composition& composition = *full.record->GetComposition();
    ASSERT_NE(composition.find(FindElement("E")), composition.end());
    EXPECT_EQ(composition.find(FindElement("E"))->second, -3);
    EXPECT_EQ(full.record->GetName(), "CH4TEST");
    EXPECT_EQ(full.record->GetComment(), "T 1/99");

    ChemkinBlock one = ChemkinBlock::OneInterval().Set(1, 35, "E   1");
    // Rewrites columns 1 to 24, the name and the comment. The one-interval class drops the blank
    // inside the comment, giving "L8/88", while the two-interval class above keeps it in "T 1/99".
    one.Set(1, 1, "CH4               L 8/88");
    auto lite = EstimateAndCreate<CChemkinSpecieLite>(one.Text());
    ASSERT_TRUE(lite.record);
    EXPECT_EQ(lite.record->GetCharge(), 1);
    EXPECT_EQ(lite.record->GetName(), "CH4");
    EXPECT_EQ(lite.record->GetComment(), "L8/88");
    // The sign in the text is that of the electron: a count of 1 gives charge 1 here but a
    // trailing minus.
    EXPECT_EQ(lite.record->GetCompositionText(), "CH4-");
    EXPECT_EQ(lite.record->GetPhase(), PHASE_GAS);
}

TEST(ChemkinEstimate, TabsAreBlanksAndRemarksCutTheirField) {
    ChemkinBlock block;
    block.Set(1, 19, "\t");  // a tab in the comment columns reads as a blank
    block.lines[3] += " ! trailing remark after column 80";
    auto result = EstimateAndCreate<CChemkinSpecie>(block.Text());
    ASSERT_TRUE(result.record);
    // Two blanks lead: the tab that replaced the T, and the blank that already stood in column 20.
    // A tab takes one column and is not expanded, or the later fields would shift.
    EXPECT_EQ(result.record->GetComment(), "  1/99");
}
