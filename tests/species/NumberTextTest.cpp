/*
 * Checks the conversions between numbers and text used for the fixed-column blocks. The first
 * tests pin the general parsing and formatting functions to the behaviour of their C counterparts.
 * The ChemkinCoefficient tests then cover the 15-column field, both written and read back,
 * including how blanks and D exponents are understood.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "species/ChemkinBlockReader.h"
#include "species/NumberText.h"

TEST(NumberText, ParsesLikeStrtodInTheCLocale) {
    struct Case {
        const char* text;
        double value;
        std::size_t consumed;
    };
    // The count includes leading blanks and stops before what does not belong to the number: "
    // 2.5" uses 5 characters, and "1.5E" uses 3 because an E without digits is left over. Text
    // without a number gives zero and uses nothing.
    const Case cases[] = {
        {"  2.5", 2.5, 5}, {"+2.5E+00", 2.5, 8},      {"-1.25e-3xyz", -1.25e-3, 8},
        {"++2.5", 0.0, 0}, {"+-2.5", 0.0, 0},         {"abc", 0.0, 0},
        {"", 0.0, 0},      {"1000.000  ", 1000.0, 8}, {"1.5E", 1.5, 3},
        {".5", 0.5, 2},    {"1e-320", 1e-320, 6},     {"-1e-400", -0.0, 7},
    };
    for (const Case& c : cases) {
        // The odd start value exposes a call that leaves the count untouched, which a zero would
        // hide in the cases expecting zero.
        std::size_t consumed = 99;
        EXPECT_EQ(ParseDouble(c.text, &consumed), c.value) << c.text;
        EXPECT_EQ(consumed, c.consumed) << c.text;
    }
    EXPECT_EQ(ParseDouble("1e400"), std::numeric_limits<double>::infinity());
}

TEST(NumberText, ParsesIntegersLikeAtoi) {
    EXPECT_EQ(ParseInt("  1"), 1);
    EXPECT_EQ(ParseInt(" -2x"), -2);
    EXPECT_EQ(ParseInt("+7"), 7);
    EXPECT_EQ(ParseInt("x1"), 0);
    // A number beyond the range of int is held at the largest int instead of wrapping round.
    EXPECT_EQ(ParseInt("99999999999999"), std::numeric_limits<int>::max());
}

TEST(NumberText, FormatsAsPrintfDoes) {
    EXPECT_EQ(FormatGeneral(300.0), "300");
    EXPECT_EQ(FormatGeneral(1000.5), "1000.5");
    EXPECT_EQ(FormatGeneral(1234567.0), "1.23457e+06");
    EXPECT_EQ(FormatScientific(-1.5, 8), "-1.50000000e+00");
    EXPECT_EQ(PadLeft("ab", 4), "  ab");
    EXPECT_EQ(PadRight("ab", 4), "ab  ");
    EXPECT_EQ(PadRight("abcdef", 4), "abcdef");
}

TEST(ChemkinCoefficient, KeepsFifteenColumnsAndReadsBack) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {1.5, "+1.50000000E+00"},
        {-2.91222592e4, "-2.91222592E+04"},
        {0.0, "+0.00000000E+00"},
        {1.2345678912e-99, "+1.23456789E-99"},
        // Three exponent digits: one mantissa digit is given up so the field still fits.
        {-1.2345678912e-120, "-1.2345679E-120"},
        {9.87654321e150, "+9.8765432E+150"},
    };
    for (const Case& c : cases) {
        const std::string text = ChemkinBlockReader::FormatCoefficient(c.value);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(text.size(), 15u);
        const double back = ChemkinBlockReader::Coefficient(text, 0);
        // Seven decimals round the mantissa by at most 5e-8, so a relative 1e-7 covers the short
        // form too. For zero the tolerance is zero and the match must be exact.
        EXPECT_NEAR(back, c.value, std::fabs(c.value) * 1e-7) << c.text;
    }
}

TEST(ChemkinCoefficient, BlanksReadAsPlusSignsAndDExponentsAsE) {
    struct Case {
        const char* field;
        double value;
    };
    // In the last case the blanks turn the field into "+2.5000000E+01+"; parsing ends before the
    // final plus and gives 25.
    const Case cases[] = {
        {" 2.50000000E+00", 2.5},    {"  2.5000000E+00", 0.0},  // two blanks become "++": no number
        {"-1.00000000D+02", -100.0}, {" 1.00000000d-02", 0.01},
        {" 2.5000000E 01 ", 25.0},  // a blank exponent sign reads as plus
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChemkinBlockReader::Coefficient(c.field, 0), c.value) << c.field;
}
