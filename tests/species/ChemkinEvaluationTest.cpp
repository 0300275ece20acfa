#include <gtest/gtest.h>

#include <cmath>

#include "ChemkinFixtures.h"

namespace {

// Cp/R, H/RT, S/R and -G/RT straight from the formulas, for comparison with the tables.
struct Direct {
    const double* a;
    double CpR(double t) const {
        return a[0] + a[1] * t + a[2] * t * t + a[3] * t * t * t + a[4] * t * t * t * t;
    }
    double HRT(double t) const {
        return a[0] + a[1] * t / 2 + a[2] * t * t / 3 + a[3] * t * t * t / 4 +
               a[4] * t * t * t * t / 5 + a[5] / t;
    }
    double SR(double t) const {
        return a[0] * std::log(t) + a[1] * t + a[2] * t * t / 2 + a[3] * t * t * t / 3 +
               a[4] * t * t * t * t / 4 + a[6];
    }
};

}  // namespace

TEST(ChemkinEvaluation, PicksTheIntervalAndExtrapolatesOutsideTheRange) {
    auto result = EstimateAndCreate<CChemkinSpecie>(ChemkinBlock().Text());
    ASSERT_TRUE(result.record);
    const CChemkinSpecie& s = *result.record;
    const Direct lower{s.GetCoefficients()}, upper{s.GetUpperCoefficients()};
    // Below the common temperature the lower set; at it and above, the upper set.
    for (double t : {100.0, 300.0, 999.999, 1000.0, 3000.0, 5000.0, 8000.0}) {
        const Direct& d = t < 1000.0 ? lower : upper;
        EXPECT_NEAR(s.GetCpR(t), d.CpR(t), 1e-12 * std::fabs(d.CpR(t))) << t;
        EXPECT_NEAR(s.GetHRT(t), d.HRT(t), 1e-11 * std::fabs(d.HRT(t))) << t;
        EXPECT_NEAR(s.GetSR(t), d.SR(t), 1e-12 * std::fabs(d.SR(t))) << t;
    }
    EXPECT_NE(lower.CpR(1000.0), upper.CpR(1000.0));
}

TEST(ChemkinEvaluation, DerivedFunctionsAgreeWithTheirDefinitions) {
    auto two = EstimateAndCreate<CChemkinSpecie>(ChemkinBlock().Text());
    auto one = EstimateAndCreate<CChemkinSpecieLite>(ChemkinBlock::OneInterval().Text());
    ASSERT_TRUE(two.record && one.record);
    for (const CSpecie* s : {static_cast<const CSpecie*>(two.record.get()),
                             static_cast<const CSpecie*>(one.record.get())}) {
        for (double t : {300.0, 700.0, 1000.0, 2500.0, 5000.0}) {
            const double g = s->GetSR(t) - s->GetHRT(t);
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
    EXPECT_DOUBLE_EQ(result.record->GetWeight(), 16.04291);
    EXPECT_EQ(result.record->GetCommonTemperature(), 1000.0);
}

TEST(ChemkinEvaluation, CloneCopiesEveryFieldAndEvaluatesAlike) {
    auto result = EstimateAndCreate<CChemkinSpecie>(ChemkinBlock().Text());
    ASSERT_TRUE(result.record);
    const std::string text = result.record->GetText();
    std::unique_ptr<CSpecie> copy(result.record->Clone());
    ASSERT_NE(dynamic_cast<CChemkinSpecie*>(copy.get()), nullptr);
    EXPECT_EQ(copy->GetText(), text);
    EXPECT_EQ(copy->GetName(), "CH4TEST");
    EXPECT_EQ(copy->GetCompositionText(), "CH4");
    for (double t : {500.0, 1500.0}) EXPECT_EQ(copy->GetSR(t), result.record->GetSR(t));

    auto lite = EstimateAndCreate<CChemkinSpecieLite>(ChemkinBlock::OneInterval().Text());
    std::unique_ptr<CSpecie> liteCopy(lite.record->Clone());
    EXPECT_EQ(typeid(*liteCopy), typeid(CChemkinSpecieLite));
    EXPECT_EQ(liteCopy->GetCpR(400.0), lite.record->GetCpR(400.0));
}
