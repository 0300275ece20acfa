/*
 * Checks how TemperatureGrid::Build turns two bounds and a step into a list of temperatures. One
 * test feeds it walks it accepts, in both directions, and compares the points exactly; the other
 * feeds it input it refuses and looks for the reason in the message. The vector passed in already
 * holds a value each time, which shows what happens to old content: it is replaced on success and
 * kept on failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/TemperatureGrid.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace

// An ascending walk starts at from and a descending one at to, so the two can visit different
// points: 300 to 325 by 10 gives 300, 310, 320 going up but 325, 315, 305 going down. Bounds in
// the wrong order, or a NaN upper bound, count as success with no points.
TEST(TemperatureGrid, WalksUpOrDownToTheInclusiveBound) {
    struct Case {
        double from, to, step;
        bool descending;
        std::vector<double> points;
    };
    const Case cases[] = {
        {300, 320, 10, false, {300, 310, 320}},
        {300, 325, 10, false, {300, 310, 320}},
        {300, 320, 10, true, {320, 310, 300}},
        {300, 325, 10, true, {325, 315, 305}},
        {500, 500, 10, false, {500}},
        {500, 500, 10, true, {500}},
        {600, 500, 10, false, {}},
        {600, 500, 10, true, {}},
        {300, kNaN, 10, false, {}},
        // Repeated addition, not from + i * step: 0.1 + 0.2 lands above 0.3.
        {0.1, 0.3, 0.1, false, {0.1, 0.2}},
    };
    for (const Case& c : cases) {
        std::vector<double> points{-1};
        std::string error;
        EXPECT_TRUE(TemperatureGrid::Build(c.from, c.to, c.step, c.descending, points, &error))
            << c.from << ".." << c.to << " by " << c.step << ": " << error;
        EXPECT_EQ(points, c.points) << c.from << ".." << c.to << " by " << c.step;
    }
}

TEST(TemperatureGrid, RefusesWalksThatCannotEndBeforeStarting) {
    struct Case {
        double from, to, step;
        const char* error;
    };
    // NaN is not greater than 0, so it gets the same message as zero or a negative value, while an
    // infinite step passes that test and is caught as not finite. In the last row the range is
    // just 65536 steps long, but doubles near 1e20 lie 16384 apart, so adding 1 is lost in
    // rounding.
    const Case cases[] = {
        {300, 6000, 0, "Step must be greater than 0 K"},
        {300, 6000, -10, "Step must be greater than 0 K"},
        {300, 6000, kNaN, "Step must be greater than 0 K"},
        {0, 6000, 10, "From must be greater than 0 K"},
        {-100, 6000, 10, "From must be greater than 0 K"},
        {kNaN, 6000, 10, "From must be greater than 0 K"},
        // Refused even when the grid would be empty: the input is wrong either way.
        {6000, 300, -10, "Step must be greater than 0 K"},
        {300, 6000, kInf, "From and Step must be finite"},
        {300, kInf, 10, "too small for the range"},
        {1, 1e8, 1, "too small for the range"},
        // 1e20 + 1 rounds back to 1e20: the walk would stand still.
        {1e20, 1e20 + 65536, 1, "too small to advance"},
    };
    for (const Case& c : cases) {
        for (bool descending : {false, true}) {
            std::vector<double> points{42};
            std::string error;
            EXPECT_FALSE(TemperatureGrid::Build(c.from, c.to, c.step, descending, points, &error))
                << c.from << ".." << c.to << " by " << c.step;
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_EQ(points, std::vector<double>{42});
        }
    }
}
