/*
 * Checks the thermodynamic functions of records made from the fixture blocks. Values are compared
 * with separately computed polynomials, with the relations between the functions, and with those
 * of a clone. Temperatures lie on both sides of the common temperature, on it and outside the
 * stated range, because the choice of coefficient set is where a result can jump.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ChemkinFixtures.h"
#include "FormulaOracle.h"

TEST(ChemkinEvaluation, PicksTheIntervalAndExtrapolatesOutsideTheRange) {
    auto result = EstimateAndCreate<CChemkinSpecie>(ChemkinBlock().Text());
    ASSERT_TRUE(result.record);
    const CChemkinSpecie& s = *result.record;
    // Below the common temperature the lower set; at it and above, the upper set.
    for (double t : {100.0, 300.0, 999.999, 1000.0, 3000.0, 5000.0, 8000.0}) {
        // 999.999 and 1000 lie on either side of the switch; 100 and 8000 lie outside 300 to 5000
        // and use the nearer set.
        const double* a = t < 1000.0 ? s.GetCoefficients() : s.GetUpperCoefficients();
        EXPECT_TRUE(Nasa7CpR(a, t).Agrees(s.GetCpR(t))) << t;
        EXPECT_TRUE(Nasa7HRT(a, t).Agrees(s.GetHRT(t))) << t;
        EXPECT_TRUE(Nasa7SR(a, t).Agrees(s.GetSR(t))) << t;
        EXPECT_TRUE(Nasa7MinusGRT(a, t).Agrees(s.GetMinusGRT(t))) << t;
    }
    // Makes the check at 1000 meaningful: Cp/R is about 13.2 with the lower set and 8.49 with the
    // upper, so a wrong choice cannot pass unnoticed.
    EXPECT_NE(Nasa7CpR(s.GetCoefficients(), 1000.0).value,
              Nasa7CpR(s.GetUpperCoefficients(), 1000.0).value);
}

TEST(ChemkinEvaluation, DerivedFunctionsAgreeWithTheirDefinitions) {
    auto two = EstimateAndCreate<CChemkinSpecie>(ChemkinBlock().Text());
    auto one = EstimateAndCreate<CChemkinSpecieLite>(ChemkinBlock::OneInterval().Text());
    ASSERT_TRUE(two.record && one.record);
    for (const CSpecie* s : {static_cast<const CSpecie*>(two.record.get()),
                             static_cast<const CSpecie*>(one.record.get())}) {
        for (double t : {300.0, 700.0, 1000.0, 2500.0, 5000.0}) {
            const double g = s->GetSR(t) - s->GetHRT(t);
            // The error allowed is relative to S/R, not to the difference, which may be much
            // smaller than the terms it comes from.
            EXPECT_NEAR(s->GetMinusGRT(t), g, 1e-12 * std::fabs(s->GetSR(t))) << t;
            EXPECT_DOUBLE_EQ(s->GetURT(t), s->GetHRT(t) - 1.0) << t;
        }
    }
}

TEST(ChemkinEvaluation, WeightAndRangeComeFromTheBlock) {
    auto result = EstimateAndCreate<CChemkinSpecie>(ChemkinBlock().Text());
    ASSERT_TRUE(result.record);
    double tmin = 0, tmax = 0;
    result.record->GetTemperatureRange(tmin, tmax);
    EXPECT_EQ(tmin, 300.0);
    EXPECT_EQ(tmax, 5000.0);
    // The block has no field for the weight; this is the value for its composition, CH4.
    EXPECT_DOUBLE_EQ(result.record->GetWeight(), 16.04291);
    EXPECT_EQ(result.record->GetCommonTemperature(), 1000.0);
}

TEST(ChemkinEvaluation, CloneCopiesEveryFieldAndEvaluatesAlike) {
    auto result = EstimateAndCreate<CChemkinSpecie>(ChemkinBlock().Text());
    ASSERT_TRUE(result.record);
    const std::string text = result.record->GetText();
    std::unique_ptr<CSpecie> copy(result.record->Clone());
    // A copy made through the base pointer must still be a two-interval record, or the upper set
    // would be lost.
    ASSERT_NE(dynamic_cast<CChemkinSpecie*>(copy.get()), nullptr);
    EXPECT_EQ(copy->GetText(), text);
    EXPECT_EQ(copy->GetName(), "CH4TEST");
    EXPECT_EQ(copy->GetCompositionText(), "CH4");
    for (double t : {500.0, 1500.0}) EXPECT_EQ(copy->GetSR(t), result.record->GetSR(t));

    auto lite = EstimateAndCreate<CChemkinSpecieLite>(ChemkinBlock::OneInterval().Text());
    std::unique_ptr<CSpecie> liteCopy(lite.record->Clone());
    // typeid asks for the exact class, where a dynamic_cast would also accept a derived one.
    EXPECT_EQ(typeid(*liteCopy), typeid(CChemkinSpecieLite));
    EXPECT_EQ(liteCopy->GetCpR(400.0), lite.record->GetCpR(400.0));
}
