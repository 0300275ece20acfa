/*
 * Checks how the NASA text reader decides whether a block is a record with the wanted number of
 * intervals, and what it then takes from the columns. Tests alter a line of a known block with
 * With, or cut the block with FirstLines, and compare the reason Verdict gives letter for letter,
 * so a reworded message breaks them. Others build the record and look at its fields. Estimate only
 * looks and Create consumes, so both can run on the same stream in that order.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "NasaTestSupport.h"
#include "species/NasaBlockReader.h"
#include "species/TextLine.h"

using namespace nasa_test;

namespace {

// line counts from zero within the block. verdict has no line end, which the test adds, and what
// is turned into the name of the test case.
struct Rejection {
    const char* what;
    std::size_t line;
    const char* replacement;
    const char* verdict;
};

class OneIntervalRejection : public testing::TestWithParam<Rejection> {};

// The other lines of the block stay valid, so the reason given can be traced to the replaced line.
TEST_P(OneIntervalRejection, WritesItsReason) {
    const Rejection& c = GetParam();
    EXPECT_EQ(Verdict<CNASASpecie1>(With(kIon, c.line, c.replacement)),
              std::string(c.verdict) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneIntervalRejection,
    testing::Values(
        Rejection{"blank first line", 0, "", "No match: Stream does not contain compatible data."},
        Rejection{"remark in place of the name line", 0, "! N2+",
                  "No match: Stream does not contain compatible data."},
        Rejection{"name starting with a digit", 0, "2N+ test ion",
                  "No match: Specie name can start with letters and '*(' only."},
        Rejection{"name with an 8-bit character", 0, "N2\xE9+ test ion",
                  "No match: Invalid symbol detected in specie name."},
        Rejection{
            "two intervals announced", 1,
            " 2 tst 24 E  -1.00N   2.00    0.00    0.00    0.00 0   28.0128550       1500.000",
            "No match: Number of temperarture intervals must be equal to 1."},
        Rejection{"second line of 79 columns", 1,
                  " 1 tst 24 E  -1.00N   2.00    0.00    0.00    0.00 0   28.0128550      1500.000",
                  "No match: Incomplete data."},
        Rejection{
            "second line cut short by a remark", 1,
            " 1 tst 24 E  -1.00N   2.00    0.00    0.00    0.00 0   28.0128550 !     1500.000",
            "No match: Incomplete data."},
        Rejection{
            "unknown symbol and a count below one", 1,
            " 1 tst 24 XX  1.00N   0.50    0.00    0.00    0.00 0   28.0128550       1500.000",
            "No match: Invalid specie composition."},
        Rejection{
            "declared weight 10.1 % above", 1,
            " 1 tst 24 E  -1.00N   2.00    0.00    0.00    0.00 0   30.8421534       1500.000",
            "No match: Declared specie weight does not match specie composition."},
        Rejection{
            "declared weight 10.1 % below", 1,
            " 1 tst 24 E  -1.00N   2.00    0.00    0.00    0.00 0   25.1835566       1500.000",
            "No match: Declared specie weight does not match specie composition."},
        Rejection{
            "eight coefficients", 2,
            "    200.000   1000.0008 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         8670.500",
            "No match: Unsupported polynomial detected. Number of coefficients nust be 7."},
        Rejection{
            "exponent 5 in place of 4", 2,
            "    200.000   1000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  5.0  0.0         8670.500",
            "No match: Unsupported polynomial detected."},
        Rejection{
            "exponents in another order", 2,
            "    200.000   1000.0007 -1.0 -2.0  0.0  1.0  2.0  3.0  4.0  0.0         8670.500",
            "No match: Unsupported polynomial detected."},
        Rejection{
            "exponent beyond every integer", 2,
            "    200.000   1000.0007 -2.0 -1.0  0.0  1.0  2.0  3.01e999  0.0         8670.500",
            "No match: Unsupported polynomial detected."},
        Rejection{
            "Tmin equal to Tmax", 2,
            "   1000.000   1000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         8670.500",
            "No match: Invalid temperature interval detected."},
        Rejection{
            "Tmin of zero", 2,
            "      0.000   1000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         8670.500",
            "No match: Invalid temperature interval detected."},
        Rejection{"END in place of the coefficients", 3, "END", "No match: Incomplete data."},
        Rejection{"end products in lower case", 3, "end products", "No match: Incomplete data."},
        Rejection{"indented End with a remark", 3, "   End ! of data",
                  "No match: Incomplete data."},
        Rejection{"a '#' remark is not skipped between interval lines", 3,
                  "# remark\n 1.500000000E+04-2.500000000E+02 4.000000000E+00 1.000000000E-03"
                  "-2.000000000E-06",
                  "No match: Incomplete data."},
        Rejection{"coefficient line of 79 columns", 4,
                  " 3.000000000E-09-1.000000000E-12 0.000000000E+00-1.000000000E+04 2.00000000E+00",
                  "No match: Incomplete data."}),
    [](const testing::TestParamInfo<Rejection>& info) { return CaseName(info.param.what); });

TEST(NasaEstimateTest, StreamEndingBeforeTheIntervalIsCompleteFailsDetection) {
    // Two header lines and three lines per interval make full blocks of 5, 8 and 11 lines, so each
    // block here lacks its last line. Running out of lines is reported as a failed detection,
    // unlike a line that is present but does not fit.
    EXPECT_EQ(Verdict<CNASASpecie1>(FirstLines(kIon, 4)),
              "One temperarture interval NASA specie detection failed.\n");
    EXPECT_EQ(Verdict<CNASASpecie2>(FirstLines(kHO2, 7)),
              "Two temperarture interval NASA specie detection failed.\n");
    EXPECT_EQ(Verdict<CNASASpecie3>(FirstLines(kAr, 10)),
              "Three temperarture interval NASA specie detection failed.\n");
}

TEST(NasaEstimateTest, StreamEndingInsideTheHeaderIsAnIncompatibleFormat) {
    EXPECT_EQ(Verdict<CNASASpecie1>(FirstLines(kIon, 1)), "No match: Incompatible format.\n");
    EXPECT_EQ(Verdict<CNASASpecie1>(""), "No match: Incompatible format.\n");
}

TEST(NasaEstimateTest, FailedStreamIsAnIncompatibleFormatAndStaysFailed) {
    std::istringstream in(Join(kIon));
    in.setstate(std::ios::failbit);
    std::ostringstream log;
    // Estimate returns 0 for no match and must not clear an error state that was there before the
    // call.
    EXPECT_EQ(CNASASpecie1::Estimate(in, &log), 0);
    EXPECT_EQ(log.str(), "No match: Incompatible format.\n");
    EXPECT_TRUE(in.fail());
}

TEST(NasaEstimateTest, EachClassTakesOnlyItsOwnIntervalCount) {
    const std::string blocks[] = {Join(kIon), Join(kHO2), Join(kAr)};
    for (int intervals = 1; intervals <= 3; ++intervals) {
        const std::string& block = blocks[intervals - 1];
        const std::string verdicts[] = {Verdict<CNASASpecie1>(block), Verdict<CNASASpecie2>(block),
                                        Verdict<CNASASpecie3>(block)};
        for (int k = 1; k <= 3; ++k) {
            // The message names the count the class wants, k, and not the count found in the
            // block.
            const std::string expected =
                k == intervals ? "Match found.\n"
                               : "No match: Number of temperarture intervals must be equal to " +
                                     std::to_string(k) + ".\n";
            EXPECT_EQ(verdicts[k - 1], expected) << intervals << " intervals, class " << k;
        }
    }
}

// block is a std::string and not a pointer because the cases assemble it at run time.
struct Acceptance {
    const char* what;
    std::string block;
};

class OneIntervalAcceptance : public testing::TestWithParam<Acceptance> {};

// The unaltered block gives the expected record; the variants differ in form only and must yield
// the same fields.
TEST_P(OneIntervalAcceptance, ReadsTheSameRecord) {
    const auto expected = CreateAs<CNASASpecie1>(Join(kIon));
    std::string log;
    const auto actual = CreateAs<CNASASpecie1>(GetParam().block, &log);
    ASSERT_TRUE(actual) << log;
    EXPECT_EQ(log, "Match found.\n");
    ExpectSameRecord(*expected, *actual);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneIntervalAcceptance,
    testing::Values(
        Acceptance{"remark between the header lines",
                   With(kIon, 0, kIon[0] + "\n! a remark\n# another")},
        Acceptance{"skipped lines between interval lines",
                   With(kIon, 3, "\n! a remark\n/ another\n" + kIon[3])},
        Acceptance{"declared weight 10 % above",
                   With(kIon, 1,
                        " 1 tst 24 E  -1.00N   2.00    0.00    0.00    0.00 0   30.8141405       "
                        "1500.000")},
        Acceptance{"exponents that truncate to the expected ones",
                   With(kIon, 2,
                        "    200.000   1000.0007 -2.5 -1.9  0.4  1.7  2.2  3.9  4.5  9.0         "
                        "8670.500")},
        Acceptance{"a word containing end after column 80",
                   With(kIon, 2, kIon[2] + " Allendorf, 2024")},
        Acceptance{
            "Fortran D exponents in either case",
            With(kIon, 3,
                 " 1.500000000D+04-2.500000000d+02 4.000000000D+00 1.000000000d-03-2.000000000D-"
                 "06")},
        Acceptance{"CR LF line ends",
                   [] {
                       // With CR LF the CR stays at the end of a line read up to LF, and it must
                       // not become part of a name or a number.
                       std::string text;
                       for (const auto& line : kIon) text += line + "\r\n";
                       return text;
                   }()}),
    [](const testing::TestParamInfo<Acceptance>& info) { return CaseName(info.param.what); });

TEST(NasaEstimateTest, BlankPhaseColumnMeansCondensed) {
    const auto gas = CreateAs<CNASASpecie1>(Join(kIon));
    const auto condensed = CreateAs<CNASASpecie1>(
        With(kIon, 1,
             " 1 tst 24 E  -1.00N   2.00    0.00    0.00    0.00     28.0128550       1500.000"));
    ASSERT_TRUE(gas && condensed);
    EXPECT_EQ(gas->GetPhase(), PHASE_GAS);
    // A 0 in the phase column means gas; the second block differs in nothing but a blank there.
    EXPECT_EQ(condensed->GetPhase(), PHASE_CONDENSED);
}

TEST(NasaEstimateTest, RepeatedElementKeepsItsFirstCountAndEveryElectronCountsToTheCharge) {
    const auto specie = CreateAs<CNASASpecie2>(
        With(kHO2, 1,
             " 2 tst 24 H   1.00O   2.00H   3.00E  -1.00E  -1.00 0   33.0067000      12020.000"));
    ASSERT_TRUE(specie);
    EXPECT_EQ(CompositionOf(*specie), "E:-1 H:1 O:2 ");
    // The two E fields of -1 add up to -2 for the charge, while the composition keeps the first
    // alone. The second H, with 3, is dropped in the same way.
    EXPECT_EQ(specie->GetCharge(), -2);
}

TEST(NasaEstimateTest, CountsAreReadFromTheirIntegerColumns) {
    const auto specie = CreateAs<CNASASpecie2>(
        With(kHO2, 1,
             " 2 tst 24 C  12.00H 123.00O   0.75cl  1.00    0.00 0   33.0067000      12020.000"));
    ASSERT_TRUE(specie);
    // O at 0.75 has the integer part 0 and is left out. H shows that three digits fit, and "cl"
    // that letter case does not matter.
    EXPECT_EQ(CompositionOf(*specie), "C:12 Cl:1 H:123 ");
}

TEST(NasaEstimateTest, NameAndCommentAndIdentificationComeFromTheirColumns) {
    const auto specie = CreateAs<CNASASpecie1>(With(kIon, 0, "N2+      ion  with  remark   "));
    ASSERT_TRUE(specie);
    EXPECT_EQ(specie->GetName(), "N2+");
    // The identification from the second line comes first, then the rest of the name line. Blanks
    // inside that rest are kept and those at its end are dropped.
    EXPECT_EQ(specie->GetComment(), "tst 24;      ion  with  remark");
}

TEST(NasaEstimateTest, NameEndsAtColumn24) {
    const auto specie =
        CreateAs<CNASASpecie1>(With(kIon, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ and more"));
    ASSERT_TRUE(specie);
    EXPECT_EQ(specie->GetName(), "ABCDEFGHIJKLMNOPQRSTUVWX");
    // Column 25 counts as the gap behind the name, so the Y standing there appears in neither the
    // name nor the comment.
    EXPECT_EQ(specie->GetComment(), "tst 24; Z and more");
}

TEST(NasaEstimateTest, UpperBoundIsReadFromAllItsColumns) {
    // Tmax ends in column 22 and the number of coefficients follows in column 23 without a gap, so
    // "332.5037" is 332.503 and 7. In the second line the number stands one column further left,
    // with a blank before the 7, and must still give 1000.
    const struct {
        const char* line;
        double tmax;
    } cases[] = {
        {"    265.900    332.5037 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0        24520.000",
         332.503},
        {"    200.000  1000.000 7 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0        10027.417",
         1000.0},
    };
    for (const auto& c : cases) {
        const auto specie = CreateAs<CNASASpecie1>(With(kIon, 2, c.line));
        ASSERT_TRUE(specie) << c.line;
        EXPECT_EQ(specie->GetFirstUpperBound(), c.tmax);
    }
}

TEST(NasaEstimateTest, LaterIntervalMayStartWithinTenKelvinOfTheEarlierOnesEnd) {
    const struct {
        const char* start;
        bool adjacent;
    } cases[] = {{"    990.000", true},
                 {"   1010.000", true},
                 {"    989.500", false},
                 {"   1010.500", false}};
    for (const auto& c : cases) {
        // The first 11 columns hold Tmin, so this changes the start of the second interval and
        // nothing else. The earlier one ends at 1000 K: 990 and 1010 are just allowed, so a small
        // overlap is accepted as well as a small gap.
        const std::string line = std::string(c.start) + kHO2[5].substr(11);
        EXPECT_EQ(
            Verdict<CNASASpecie2>(With(kHO2, 5, line)),
            c.adjacent ? "Match found.\n" : "No match: Temperature intervals must be adjacent.\n")
            << c.start;
    }
}

// Both altered intervals start where the earlier one ends, so adjacency holds and the upper bound
// alone decides: equal to the start in the first block, below it in the second.
TEST(NasaEstimateTest, LaterIntervalMustEndAboveTheEarlierOne) {
    EXPECT_EQ(
        Verdict<CNASASpecie2>(With(
            kHO2, 5,
            "   1000.000   1000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0        10002.162")),
        "No match: Invalid temperature interval detected.\n");
    EXPECT_EQ(
        Verdict<CNASASpecie3>(With(
            kAr, 8,
            "   6000.000   5000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         6197.428")),
        "No match: Invalid temperature interval detected.\n");
}

TEST(NasaEstimateTest, SeveralIntervalsNeedOnlyAPositiveDeclaredWeight) {
    // The smallest accepted weight is 0.00001, the limit included. A blank field is refused like a
    // zero. Unlike the one-interval class, these classes do not compare the weight with the
    // composition, so 999 passes for HO2.
    const struct {
        const char* weight;
        bool accepted;
    } cases[] = {{"  999.0000000", true},  {"    0.0000100", true},  {"    0.0000099", false},
                 {"    0.0000000", false}, {"   -1.0000000", false}, {"             ", false}};
    for (const auto& c : cases) {
        std::string line = kHO2[1];
        // The weight takes 13 columns from column 53 on. The replacements have the same width, so
        // the heat of formation behind them stays in its place.
        line.replace(52, 13, c.weight);
        EXPECT_EQ(Verdict<CNASASpecie2>(With(kHO2, 1, line)),
                  c.accepted
                      ? "Match found.\n"
                      : "No match: Declared specie weight does not match specie composition.\n")
            << c.weight;
    }
}

TEST(NasaEstimateTest, SeveralIntervalsReportShortLinesAsTheEndOfTheData) {
    // One column short of 80. The one-interval class calls such a line "Incomplete data", while
    // the classes with several intervals report the end of the data, in the first interval as in
    // the second. An END line gives "Incomplete data" in both.
    const std::string shortLine = kHO2[6].substr(0, 79);
    EXPECT_EQ(Verdict<CNASASpecie2>(With(kHO2, 6, shortLine)),
              "No match: Stream does not contain any more data.\n");
    EXPECT_EQ(Verdict<CNASASpecie2>(With(kHO2, 3, shortLine)),
              "No match: Stream does not contain any more data.\n");
    EXPECT_EQ(Verdict<CNASASpecie3>(With(kAr, 5, "END")), "No match: Incomplete data.\n");
}

TEST(NasaEstimateTest, EstimateLeavesTheStreamWhereAndAsItFoundIt) {
    const std::string prefix = "! lines before\n";
    // One block that is accepted, one refused at an END line and one that runs out. The last makes
    // the reader hit the end of the stream, so the state has to be restored as well as the
    // position.
    const std::string blocks[] = {Join(kHO2), With(kHO2, 5, "END"), FirstLines(kHO2, 7)};
    for (const std::string& block : blocks) {
        std::istringstream in(prefix + block);
        std::string skipped;
        // Moves off the start of the stream, so that a reader which simply rewound to zero would
        // be noticed.
        std::getline(in, skipped);
        const auto position = in.tellg();
        CNASASpecie2::Estimate(in, nullptr);
        EXPECT_EQ(in.tellg(), position);
        EXPECT_TRUE(in.good());
    }
}

TEST(NasaEstimateTest, CreateMovesJustPastTheBlockAndLogsNothing) {
    std::istringstream in(Join(kAr) + "NEXT LINE\n");
    ASSERT_EQ(CNASASpecie3::Estimate(in, nullptr), 1);
    std::ostringstream log;
    // Starts at -1 so that the 0 expected below must have been written by Create.
    int error = -1;
    std::unique_ptr<CGenericFactory> specie(CNASASpecie3::Create(in, &error, &log));
    ASSERT_TRUE(specie);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(log.str(), "");
    std::string next;
    std::getline(in, next);
    EXPECT_EQ(next, "NEXT LINE");
}

TEST(NasaEstimateTest, BlockEndingWithoutLineEndLeavesTheStreamAtItsEnd) {
    std::string text = Join(kIon);
    // Removes the final line end, so reading the last line sets eofbit. Estimate has to clear it
    // again, while after Create the stream stays at its end.
    text.pop_back();
    std::istringstream in(text);
    ASSERT_EQ(CNASASpecie1::Estimate(in, nullptr), 1);
    EXPECT_TRUE(in.good());
    int error = -1;
    std::unique_ptr<CGenericFactory> specie(CNASASpecie1::Create(in, &error, nullptr));
    ASSERT_TRUE(specie);
    EXPECT_TRUE(in.eof());
    EXPECT_EQ(in.peek(), std::char_traits<char>::eof());
}

// The word ends at a blank, a tab, '!' or '/', or with the line. "ENDING" goes on with a letter
// and is another word, and in "/END" or "! END" the remark sign comes first, so no marker is seen.
TEST(NasaEstimateTest, EndMarkerIsTheFirstWordOnly) {
    for (const char* line : {"END", "end", "eNd ! remark", "END PRODUCTS", "  End REACTANTS",
                             "end!", "END/", "END/x", "End\t"})
        EXPECT_TRUE(IsEndLine(line)) << line;
    for (const char* line : {"", "EN", "Allendorf 1999", "ENDING", "  friend", "! END", "/END",
                             "/ end", "x END", "THE END", "CH2END"})
        EXPECT_FALSE(IsEndLine(line)) << line;
}

}  // namespace
