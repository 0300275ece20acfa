/*
 * Checks the text that NASA records write, and that reading it back loses nothing. Blocks already
 * in the writer's layout must come back unchanged, while tolerated deviations must come back in
 * the standard form. The other cases cover numbers that strain their columns, the round trip
 * through text, the stored text, the descriptive strings and Clone. Records are made with CreateAs
 * and, where whole records matter, compared with ExpectSameRecord.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "NasaTestSupport.h"

using namespace nasa_test;

namespace {

// The block as the writer lays it out: the given lines without the last line end.
std::string Written(const std::vector<std::string>& lines) {
    std::string text = Join(lines);
    // Join ends each line with a break, but the writer puts none after the last line. The list
    // must not be empty, as pop_back needs a character to remove.
    text.pop_back();
    return text;
}

TEST(NasaTextTest, BlocksInTheWritersLayoutAreWrittenBackUnchanged) {
    const auto one = CreateAs<CNASASpecie1>(Join(kIon));
    const auto two = CreateAs<CNASASpecie2>(Join(kHO2));
    const auto three = CreateAs<CNASASpecie3>(Join(kAr));
    ASSERT_TRUE(one && two && three);
    EXPECT_EQ(one->GetText(), Written(kIon));
    EXPECT_EQ(two->GetText(), Written(kHO2));
    EXPECT_EQ(three->GetText(), Written(kAr));
}

TEST(NasaTextTest, WriterRestatesWhatTheReaderTolerates) {
    // Remark lines, D exponents, a blank phase column, a declared weight far from the
    // composition's, a blank eighth value and a second interval starting 10 K late.
    const auto specie = CreateAs<CNASASpecie2>(
        "HO2       leading blanks kept\n"
        "! a remark\n"
        " 2 tst 24 H   1.00O   2.00    0.00    0.00    0.00     99.0000000      12020.000\n"
        "    200.000   1000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0        10002.162\n"
        " 1.500000000D+04-2.500000000D+02 4.000000000D+00 1.000000000D-03-2.000000000D-06\n"
        " 3.000000000D-09-1.000000000D-12 7.000000000D+00-1.000000000D+04 2.000000000D+00\n"
        "   1010.000   6000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0        10002.162\n"
        "-3.000000000d+05 1.200000000d+03 2.500000000d+00 2.000000000d-04-5.000000000d-08\n"
        " 6.000000000D-12-3.000000000D-16                 2.000000000D+03-8.000000000D+00\n");
    ASSERT_TRUE(specie);
    // The expected block shows how each deviation is settled: the name line is padded to 80
    // columns, the remark line is dropped, the blank phase becomes 1, the weight is 33.00674 from
    // the composition instead of the declared 99, D becomes E, the blank value becomes zero, and
    // the second interval starts at the first one's upper bound, 1000 K and not 1010 K.
    EXPECT_EQ(specie->GetText(),
              "HO2       leading blanks kept                                                   \n"
              " 2 tst 24 H   1.00O   2.00    0.00    0.00    0.00 1   33.0067400      12020.000\n"
              "    200.000   1000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0        10002.162\n"
              " 1.500000000E+04-2.500000000E+02 4.000000000E+00 1.000000000E-03-2.000000000E-06\n"
              " 3.000000000E-09-1.000000000E-12 7.000000000E+00-1.000000000E+04 2.000000000E+00\n"
              "   1000.000   6000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0        10002.162\n"
              "-3.000000000E+05 1.200000000E+03 2.500000000E+00 2.000000000E-04-5.000000000E-08\n"
              " 6.000000000E-12-3.000000000E-16 0.000000000E+00 2.000000000E+03-8.000000000E+00");
}

// A field has 16 columns. A third exponent digit takes the place of one decimal, so nine decimals
// become eight and the neighbouring fields do not shift.
TEST(NasaTextTest, CoefficientsWithThreeExponentDigitsKeepTheirColumns) {
    const auto specie = CreateAs<CNASASpecie1>(
        With(kIon, 4,
             " 3.000000000E-09-1.000000000E-12 0.000000000E+00-2.50000000E+150 1.00000000E-300"));
    ASSERT_TRUE(specie);
    // The second coefficient line holds numbers 5 to 9, so its last two fields are found at
    // indices 8 and 9.
    EXPECT_EQ(specie->GetCoefficients()[8], -2.5e150);
    EXPECT_EQ(specie->GetCoefficients()[9], 1e-300);
    const std::string& text = specie->GetText();
    // The text has no final line break, so the last one found stands just before the last line.
    EXPECT_EQ(text.substr(text.rfind('\n') + 1),
              " 3.000000000E-09-1.000000000E-12 0.000000000E+00-2.50000000E+150 1.00000000E-300");
}

TEST(NasaTextTest, NumbersTooLargeForTheirFieldsKeepTheLayout) {
    std::string header = kIon[1], interval = kIon[2];
    // Each replacement is exactly as long as the field it covers, 15 or 11 columns, so the fields
    // after it stay in place.
    header.replace(65, 15, "        1.5E+15");
    interval.replace(11, 11, "20000000.00");
    interval.replace(65, 15, "     2.5000E+12");
    const auto specie = CreateAs<CNASASpecie1>(Join({kIon[0], header, interval, kIon[3], kIon[4]}));
    ASSERT_TRUE(specie);
    std::istringstream lines(specie->GetText());
    // Fixed columns are the only separators between some fields, so a line longer or shorter than
    // 80 would be misread. The second reading below confirms that the values survive as well.
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.size(), 80u) << line;
    const auto copy = CreateAs<CNASASpecie1>(specie->GetText());
    ASSERT_TRUE(copy) << specie->GetText();
    EXPECT_EQ(copy->GetHeatOfFormation(), 1.5e15);
    EXPECT_EQ(copy->GetFirstUpperBound(), 2e7);
    EXPECT_EQ(copy->GetEnthalpyOffset(), 2.5e12);
}

TEST(NasaTextTest, WritingAndReadingBackKeepsEveryField) {
    const std::string blocks[] = {
        Join(kIon),
        // A name of the full 24 columns, a condensed phase and negative values.
        With(kIon, 1,
             " 1 tst 24 E  -1.00N   2.00    0.00    0.00    0.00 3   28.0128550    -123456.789"),
        With(kIon, 0, "ABCDEFGHIJKLMNOPQRSTUVWXyz remark"),
        Join(kHO2),
        Join(kAr),
    };
    for (const std::string& block : blocks) {
        // The classes are tried from one interval to three, and a class that rejects the block
        // gives null, which leads on to the next.
        std::unique_ptr<CNASASpecie1> specie = CreateAs<CNASASpecie1>(block);
        if (!specie) specie = CreateAs<CNASASpecie2>(block);
        if (!specie) specie = CreateAs<CNASASpecie3>(block);
        ASSERT_TRUE(specie) << block;
        std::unique_ptr<CNASASpecie1> copy;
        // The three-interval class has to be asked first, because such a record also passes the
        // cast to CNASASpecie2 and would then be read back with the wrong class.
        if (dynamic_cast<CNASASpecie3*>(specie.get()))
            copy = CreateAs<CNASASpecie3>(specie->GetText());
        else if (dynamic_cast<CNASASpecie2*>(specie.get()))
            copy = CreateAs<CNASASpecie2>(specie->GetText());
        else
            copy = CreateAs<CNASASpecie1>(specie->GetText());
        ASSERT_TRUE(copy) << specie->GetText();
        ExpectSameRecord(*specie, *copy);
        // Writing the copy again must give the same text, so repeated saving does not make a
        // record drift.
        EXPECT_EQ(copy->GetText(), specie->GetText());
    }
}

TEST(NasaTextTest, TextIsBuiltOnceAndKept) {
    const auto specie = CreateAs<CNASASpecie2>(Join(kHO2));
    ASSERT_TRUE(specie);
    const std::string& first = specie->GetText();
    const std::string& second = specie->GetText();
    // Equal addresses show that both calls return the same stored string. Strings returned by
    // value would live in two separate temporaries and fail here.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first, Written(kHO2));
}

TEST(NasaTextTest, DescriptiveTexts) {
    const auto specie = CreateAs<CNASASpecie1>(Join(kIon));
    ASSERT_TRUE(specie);
    EXPECT_EQ(specie->GetName(), "N2+");
    // The comment joins the identification from the header line with the remark that follows the
    // name on the first line.
    EXPECT_EQ(specie->GetComment(), "tst 24; test ion, made-up fit");
    EXPECT_EQ(specie->GetCompositionText(), "N2+");
    // The value repeats the count of E in the header, -1.00, although the composition text ends in
    // a plus: one electron is missing. The weight below agrees, being two nitrogen atoms less one
    // electron, 28.012855.
    EXPECT_EQ(specie->GetCharge(), -1);
    EXPECT_DOUBLE_EQ(specie->GetWeight(), 2 * 14.0067 - 0.000545);

    EXPECT_EQ(CNASASpecie1::Describe(), "Specie (NASA with one temperature interval)");
    EXPECT_EQ(CNASASpecie2::Describe(), "Specie (NASA with two temperature intervals)");
    EXPECT_EQ(CNASASpecie3::Describe(), "Specie (NASA with three temperature intervals)");
    EXPECT_EQ(&CNASASpecie3::Describe(), &CNASASpecie3::Describe());
}

TEST(NasaTextTest, CloneKeepsEveryFieldAndTheClass) {
    const std::unique_ptr<CNASASpecie1> records[] = {CreateAs<CNASASpecie1>(Join(kIon)),
                                                     CreateAs<CNASASpecie2>(Join(kHO2)),
                                                     CreateAs<CNASASpecie3>(Join(kAr))};
    for (const auto& record : records) {
        ASSERT_TRUE(record);
        // Clone returns a raw pointer that the caller owns. A class that inherited Clone from its
        // base without overriding it would yield a base record, which the class comparison in
        // ExpectSameRecord catches.
        std::unique_ptr<CNASASpecie1> copy(dynamic_cast<CNASASpecie1*>(record->Clone()));
        ASSERT_TRUE(copy);
        ExpectSameRecord(*record, *copy);
        EXPECT_EQ(copy->GetText(), record->GetText());
        EXPECT_EQ(copy->GetCompositionText(), record->GetCompositionText());
    }
}

}  // namespace
