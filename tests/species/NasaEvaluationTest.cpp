/*
 * Checks the thermodynamic functions of NASA records against values computed straight from the
 * same coefficients. The parameterised suite takes a number of intervals, builds the matching
 * record with CreateReference, splits it with IntervalsOf and compares the results with their
 * Direct counterparts. It looks at points within the range, at points outside it and at the
 * relations between the functions. The last test settles which interval a shared bound belongs to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "NasaTestSupport.h"

using namespace nasa_test;

namespace {

// Three intervals fall under the default label, as the suite runs with 1, 2 and 3. The result is
// null when the class rejects its block, so callers assert it before use.
std::unique_ptr<CNASASpecie1> CreateReference(int intervals) {
    switch (intervals) {
        case 1:
            return CreateAs<CNASASpecie1>(Join(kIon));
        case 2:
            return CreateAs<CNASASpecie2>(Join(kHO2));
        default:
            return CreateAs<CNASASpecie3>(Join(kAr));
    }
}

void ExpectNear(double actual, const Direct& direct, const char* what, double t) {
    // The tolerance grows with direct.scale and not with direct.value, so a result near zero is
    // not held to an unreachable accuracy.
    EXPECT_NEAR(actual, direct.value, 1e-13 * direct.scale) << what << " at " << t << " K";
}

class NasaEvaluationTest : public testing::TestWithParam<int> {};

TEST_P(NasaEvaluationTest, FunctionsFollowTheFormulasOfTheIntervalHoldingT) {
    const auto specie = CreateReference(GetParam());
    ASSERT_TRUE(specie);
    const auto intervals = IntervalsOf(*specie);
    ASSERT_EQ(intervals.size(), static_cast<std::size_t>(GetParam()));
    for (const IntervalView& interval : intervals) {
        for (double t :
             {interval.tlow, 0.3 * interval.tlow + 0.7 * interval.thigh, interval.thigh}) {
            // The upper interval does not own a shared bound, so its low end is left out. For
            // kHO2, 1000 K is checked as the high end of 200 to 1000 K and skipped as the low end
            // of 1000 to 6000 K.
            if (t == interval.tlow && &interval != &intervals.front()) continue;
            ExpectNear(specie->GetCpR(t), DirectCpR(interval.set, t), "Cp/R", t);
            ExpectNear(specie->GetHRT(t), DirectHRT(interval.set, t), "H/RT", t);
            ExpectNear(specie->GetSR(t), DirectSR(interval.set, t), "S/R", t);
            ExpectNear(specie->GetMinusGRT(t), DirectMinusGRT(interval.set, t), "-G/RT", t);
        }
    }
}

TEST_P(NasaEvaluationTest, OutsideTheRangeTheNearestIntervalIsExtrapolated) {
    const auto specie = CreateReference(GetParam());
    ASSERT_TRUE(specie);
    const auto intervals = IntervalsOf(*specie);
    double tmin, tmax;
    specie->GetTemperatureRange(tmin, tmax);
    EXPECT_EQ(tmin, intervals.front().tlow);
    EXPECT_EQ(tmax, intervals.back().thigh);
    // With kHO2 the range is 200 to 6000 K, which puts the two points at 50 K and 18000 K.
    const double below = 0.25 * tmin, above = 3.0 * tmax;
    ExpectNear(specie->GetCpR(below), DirectCpR(intervals.front().set, below), "Cp/R", below);
    ExpectNear(specie->GetSR(below), DirectSR(intervals.front().set, below), "S/R", below);
    ExpectNear(specie->GetCpR(above), DirectCpR(intervals.back().set, above), "Cp/R", above);
    ExpectNear(specie->GetHRT(above), DirectHRT(intervals.back().set, above), "H/RT", above);
}

TEST_P(NasaEvaluationTest, GibbsAndInternalEnergyFollowFromEnthalpyAndEntropy) {
    const auto specie = CreateReference(GetParam());
    ASSERT_TRUE(specie);
    for (const IntervalView& interval : IntervalsOf(*specie)) {
        const double t = 0.5 * (interval.tlow + interval.thigh);
        const double s = specie->GetSR(t), h = specie->GetHRT(t);
        // The difference s - h can be much smaller than its terms, so the rounding allowance is
        // taken from their magnitudes.
        const double scale = std::fabs(s) + std::fabs(h);
        EXPECT_NEAR(specie->GetMinusGRT(t), s - h, 1e-13 * scale) << t << " K";
        EXPECT_NEAR(specie->GetURT(t), h - 1.0, 1e-15 * (std::fabs(h) + 1.0)) << t << " K";
    }
}

INSTANTIATE_TEST_SUITE_P(Intervals, NasaEvaluationTest, testing::Values(1, 2, 3));

TEST(NasaIntervalChoiceTest, CommonBoundBelongsToTheLowerInterval) {
    const auto two = CreateAs<CNASASpecie2>(Join(kHO2));
    const auto three = CreateAs<CNASASpecie3>(Join(kAr));
    ASSERT_TRUE(two && three);
    const struct {
        const CNASASpecie1* specie;
        double t;
        std::size_t interval;
    } cases[] = {
        {two.get(), 1000.0, 0},   {two.get(), std::nextafter(1000.0, 2000.0), 1},
        {three.get(), 1000.0, 0}, {three.get(), std::nextafter(1000.0, 2000.0), 1},
        {three.get(), 6000.0, 1}, {three.get(), std::nextafter(6000.0, 7000.0), 2},
    };
    for (const auto& c : cases) {
        // The vector is a temporary that ends with this statement; the pointer taken from it came
        // from the record's accessor and does not point into the vector.
        const double* set = IntervalsOf(*c.specie)[c.interval].set;
        ExpectNear(c.specie->GetCpR(c.t), DirectCpR(set, c.t), "Cp/R", c.t);
        ExpectNear(c.specie->GetHRT(c.t), DirectHRT(set, c.t), "H/RT", c.t);
        ExpectNear(c.specie->GetSR(c.t), DirectSR(set, c.t), "S/R", c.t);
        ExpectNear(c.specie->GetMinusGRT(c.t), DirectMinusGRT(set, c.t), "-G/RT", c.t);
    }
}

}  // namespace
