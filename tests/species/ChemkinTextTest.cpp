/*
 * Checks the text a CHEMKIN record writes: one block in full, one first line by its columns, and
 * one record by reading its text back. The tests edit a ChemkinBlock by line and column, turn it
 * into a record through EstimateAndCreate and then look at GetText. Feeding that text to the
 * reader again ties the two directions together, so a column moved in the writer alone shows up
 * here.
 */
#include <gtest/gtest.h>

#include "ChemkinFixtures.h"

TEST(ChemkinText, OneIntervalRecordWritesTheGoldenBlock) {
    ChemkinBlock block = ChemkinBlock::OneInterval();
    block.Set(1, 1, "NH2OE             ").Set(1, 25, "N   1H   2O   1E   1");
    auto result = EstimateAndCreate<CChemkinSpecieLite>(block.Text());
    ASSERT_TRUE(result.record);
    const std::string& text = result.record->GetText();
    EXPECT_EQ(text,
              "NH2OE             T1/99 E   1H   2N   1O   1G       300      5000    5000      1\n"
              "+0.00000000E+00+0.00000000E+00+0.00000000E+00+0.00000000E+00+0.00000000E+00    2\n"
              "+0.00000000E+00+0.00000000E+00+4.20000000E+00-3.00000000E-03+3.00000000E-05    3\n"
              "-2.50000000E-08+7.00000000E-12-1.02000000E+04-9.70000000E-01                   4");
    EXPECT_EQ(&result.record->GetText(), &text);  // built once, then served from the cache

    // What it wrote reads back as one interval only.
    EXPECT_EQ(EstimateAndCreate<CChemkinSpecie>(text).weight, 0);
    auto back = EstimateAndCreate<CChemkinSpecieLite>(text);
    ASSERT_TRUE(back.record);
    EXPECT_EQ(back.record->GetText(), text);
}

TEST(ChemkinText, FiveElementsPutTheRangeBeforeTheFifthField) {
    ChemkinBlock block;
    block.Set(1, 25, "C   1H   4O   1N   2").Set(1, 74, "AR  1");
    auto result = EstimateAndCreate<CChemkinSpecie>(block.Text());
    ASSERT_TRUE(result.record);
    const std::string text = result.record->GetText();
    // The 81 characters are 80 columns and the line end. In table order the elements are Ar, C, H,
    // N, O, so O is the fifth and goes behind the common temperature, although the input had AR
    // there.
    EXPECT_EQ(text.substr(0, 81),
              "CH4TEST           T 1/99AR  1C   1H   4N   2G       300      5000    1000O   1 1\n");
}

TEST(ChemkinText, TwoIntervalRecordReadsBackToTheSameFields) {
    ChemkinBlock block;
    block.Set(1, 25, "C   1H   3E  -1     ").Set(1, 45, "L").Set(2, 16, "-1.2345678E-120");
    block.Set(2, 1, "+1.00000000E+00");
    auto first = EstimateAndCreate<CChemkinSpecie>(block.Text());
    ASSERT_TRUE(first.record);
    auto back = EstimateAndCreate<CChemkinSpecie>(first.record->GetText());
    ASSERT_TRUE(back.record);
    const CChemkinSpecie &a = *first.record, &b = *back.record;
    EXPECT_EQ(b.GetName(), a.GetName());
    EXPECT_EQ(b.GetComment(), a.GetComment());
    EXPECT_EQ(b.GetPhase(), PHASE_LIQUID);
    EXPECT_EQ(b.GetCharge(), -1);
    EXPECT_EQ(*b.GetComposition(), *a.GetComposition());
    EXPECT_EQ(b.GetCommonTemperature(), a.GetCommonTemperature());
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(b.GetCoefficients()[i], a.GetCoefficients()[i],
                    5e-9 * std::fabs(a.GetCoefficients()[i]));
        // The limit is ten times wider than for the lower set because an exponent of three digits
        // costs a decimal: 15 columns hold +1.00000000E+00 with eight decimals but -1.2345678E-120
        // with seven.
        EXPECT_NEAR(b.GetUpperCoefficients()[i], a.GetUpperCoefficients()[i],
                    5e-8 * std::fabs(a.GetUpperCoefficients()[i]));
    }
    EXPECT_EQ(b.GetText(), a.GetText());
}
