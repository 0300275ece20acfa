/*
 * Checks the arithmetic behind a chart axis without drawing anything: rounding a range, choosing
 * decades, placing labels and ticks, and mapping values to pixels. Most tests fill an AxisSettings
 * and hand it to the functions of Axis or to an AxisMap; prepare writes its results back into the
 * settings, where labels reads them. The last part checks which number patterns may be used for
 * printing labels. Expected pixels are whole numbers, so they also pin down the truncation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "Axis.h"
#include "NumberFormat.h"

namespace {

struct RoundCase {
    double min;
    double max;
    bool logarithmic;
    double expectedMin;
    double expectedMax;
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of
// RoundCase. A failing case then prints as "3 to 47".
void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << c.min << " to " << c.max << (c.logarithmic ? " log" : "");
}

class RoundRangeTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundRangeTest, RoundsOutwardsToTheStep) {
    const RoundCase c = GetParam();
    // roundRange changes its arguments in place, so it works on copies.
    double min = c.min;
    double max = c.max;
    Axis::roundRange(min, max, c.logarithmic);
    EXPECT_DOUBLE_EQ(min, c.expectedMin);
    EXPECT_DOUBLE_EQ(max, c.expectedMax);
}

// The steps fit a tenth of the largest power of ten within the span: 47 - 3 = 44 gives 10 / 10 =
// 1, and 4870 - 120 = 4750 gives 1000 / 10 = 100. A single value is widened by a thousandth of
// itself on each side, 300 to 299.7 and 300.3, which leaves 0 as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundRangeTest,
    ::testing::Values(RoundCase{3, 47, false, 3, 47},        // step 1, ends on the grid
                      RoundCase{3.5, 47.2, false, 3, 48},    // step 1, ends snap outwards
                      RoundCase{-55, -25, false, -55, -25},  // negative, on the grid
                      RoundCase{-55.5, -25.5, false, -56, -25},
                      RoundCase{300, 300, false, 299.7, 300.3},  // one value is widened
                      RoundCase{-5, -5, false, -5.005, -4.995},  // ... also when negative
                      RoundCase{0, 0, false, 0, 0},
                      RoundCase{0.123, 0.987, false, 0.12, 0.99},  // step 0.01
                      RoundCase{0.3, 1.3, false, 0.3, 1.3},        // 0.1 steps on the grid
                      RoundCase{120, 4870, false, 100, 4900},      // step 100
                      RoundCase{0.05, 700, true, 0.05, 700},       // logarithmic: untouched
                      RoundCase{9, 1, false, 9, 1},                // reversed: untouched
                      RoundCase{0, INFINITY, false, 0, INFINITY},  // no step to find
                      RoundCase{0, 5e-324, false, 0, 5e-324}));    // a span too small to measure

TEST(AxisTest, LogarithmicAxisTakesWholeDecades) {
    AxisSettings axis;
    axis.logarithmic = true;
    // 0.05 goes down to 10^-2 and 700 up to 10^3. Those five decades have 4 inner borders, the
    // major count, and the 8 minor steps are the digits 2 to 9.
    Axis::prepare(axis, 0.05, 700);
    EXPECT_DOUBLE_EQ(axis.minimum, 0.01);
    EXPECT_DOUBLE_EQ(axis.maximum, 1000);
    EXPECT_EQ(axis.majorCount, 4);
    EXPECT_EQ(axis.minorCount, 8);
    const AxisLabels labels = Axis::labels(axis);
    // The number format sets the text, not the value: 0.01 prints as 0.0 with one decimal, and
    // 1000.0 outgrows the width of five.
    EXPECT_EQ(labels.major,
              (std::vector<std::string>{"  0.0", "  0.1", "  1.0", " 10.0", "100.0", "1000.0"}));
    EXPECT_TRUE(labels.minor.empty());
}

TEST(AxisTest, LogarithmicEndsThatAreNotPositiveStartAtTenToTheMinusFive) {
    int low = 0;
    int high = 0;
    // The results are exponents, not values: 10 gives 1. A low end of 0 has no logarithm and takes
    // -5 instead.
    Axis::decades(0, 10, low, high);
    EXPECT_EQ(low, -5);
    EXPECT_EQ(high, 1);
    Axis::decades(-3, 0, low, high);  // both ends gone: still one decade to draw
    EXPECT_EQ(low, -5);
    EXPECT_EQ(high, -4);
    // Equal ends would leave no decade, so the high exponent moves up by one.
    Axis::decades(10, 10, low, high);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 2);
}

TEST(AxisTest, LogarithmicAxisKeepsMinorCountWithoutMinorLabels) {
    AxisSettings axis;
    axis.logarithmic = true;
    axis.autoscale = 0;
    axis.minimum = 1;
    axis.maximum = 100;
    axis.minorLabels = 0;
    // With autoscale off the range passed here is ignored: 1 to 100 has two decades and so one
    // inner border, where 0 to 1 would give more.
    Axis::prepare(axis, 0, 1);
    EXPECT_EQ(axis.majorCount, 1);
    // The count of 8 is set only when minor labels are shown, so the value already there stays.
    EXPECT_EQ(axis.minorCount, 1);
}

TEST(AxisTest, LinearLabelsAlternateMajorAndMinor) {
    AxisSettings axis;
    axis.maximum = 10;
    axis.format = "%g";
    const AxisLabels labels = Axis::labels(axis);
    // Four inner major marks make five intervals and one minor mark halves each, so there are (4 +
    // 1) * (1 + 1) = 10 parts. Even positions get major labels and odd ones minor.
    EXPECT_EQ(labels.parts, 10);
    EXPECT_EQ(labels.major, (std::vector<std::string>{"0", "2", "4", "6", "8", "10"}));
    EXPECT_EQ(labels.minor, (std::vector<std::string>{"1", "3", "5", "7", "9"}));

    axis.minorLabels = 0;
    axis.majorCount = 1;
    axis.minorCount = 0;
    const AxisLabels fewer = Axis::labels(axis);
    // One inner mark and no minor ones leave (1 + 1) * (0 + 1) = 2 parts, hence three labels.
    EXPECT_EQ(fewer.major, (std::vector<std::string>{"0", "5", "10"}));
    EXPECT_TRUE(fewer.minor.empty());
}

TEST(AxisTest, LinearTicksDivideTheAxisWithoutTheFarEnd) {
    AxisSettings axis;
    std::vector<std::pair<int, AxisTick::Kind>> ticks;
    // Reduced to pairs so that offset and kind are compared together and in order.
    for (const AxisTick& t : Axis::ticks(axis, 105)) ticks.emplace_back(t.offset, t.kind);
    const auto M = AxisTick::Major;
    const auto m = AxisTick::Minor;
    // 105 pixels in ten parts are 10.5 each. Every offset is truncated from its own product, 3 *
    // 10.5 = 31.5 to 31, so the error does not add up along the axis.
    EXPECT_EQ(ticks, (std::vector<std::pair<int, AxisTick::Kind>>{{0, M},
                                                                  {10, m},
                                                                  {21, M},
                                                                  {31, m},
                                                                  {42, M},
                                                                  {52, m},
                                                                  {63, M},
                                                                  {73, m},
                                                                  {84, M},
                                                                  {94, m}}));

    axis.majorTicks = 0;
    axis.minorTicks = 0;
    EXPECT_TRUE(Axis::ticks(axis, 105).empty());
}

TEST(AxisTest, LogarithmicTicksAddTheDigitsOfEveryDecade) {
    AxisSettings axis;
    axis.logarithmic = true;
    axis.majorCount = 1;
    axis.minorCount = 8;
    axis.minorTicks = 0;  // the in-decade ticks are drawn anyway
    std::vector<int> majors;
    std::vector<int> digits;
    // Sorts the ticks by kind. Whatever is not major counts as a digit tick.
    for (const AxisTick& t : Axis::ticks(axis, 100))
        (t.kind == AxisTick::Major ? majors : digits).push_back(t.offset);
    EXPECT_EQ(majors, (std::vector<int>{0, 50}));
    // Two decades of 50 pixels each. Digit d lies at trunc(50 * log10(d)): 2 at 15, 3 at 23, 9 at
    // 47, and the second decade repeats this from 50.
    EXPECT_EQ(digits, (std::vector<int>{15, 23, 30, 34, 38, 42, 45, 47,  //
                                        65, 73, 80, 84, 88, 92, 95, 97}));
}

TEST(AxisTest, LinearMappingKeepsDataOffTheFrame) {
    AxisSettings axis;  // 0 to 1
    // Two pixels are kept free at each end, so 0 to 1 covers 102 to 498 and 0.5 falls on 102 + 198
    // = 300.
    const AxisMap x(axis, 100, 500, false);
    EXPECT_EQ(x(0), 102);
    EXPECT_EQ(x(0.5), 300);
    EXPECT_EQ(x(1), 498);
    // The last argument turns the direction round, as pixel rows grow downwards while values grow
    // upwards.
    const AxisMap y(axis, 50, 350, true);
    EXPECT_EQ(y(0), 348);
    EXPECT_EQ(y(1), 52);
    EXPECT_EQ(y(0.25), 274);  // 348 - trunc(0.25 * 296)
}

TEST(AxisTest, LogarithmicMappingUsesWholePixelDecades) {
    AxisSettings axis;
    axis.logarithmic = true;
    axis.minimum = 0.01;
    axis.maximum = 1000;
    axis.majorCount = 4;
    const AxisMap x(axis, 0, 504, false);  // decade width trunc(500 / 5) = 100
    EXPECT_EQ(x(0.01), 2);
    EXPECT_EQ(x(1), 202);
    // 0.05 is log10(5) = 0.699 of a decade above the minimum, so the offset is trunc(69.9) = 69,
    // plus the 2 free pixels.
    EXPECT_EQ(x(0.05), 71);
    const AxisMap y(axis, 0, 504, true);
    EXPECT_EQ(y(10), 502 - 300);
}

TEST(AxisTest, MappingStaysFiniteOnDegenerateInput) {
    AxisSettings empty;  // 0 to 0: drawn as if one unit wide
    empty.maximum = 0;
    EXPECT_EQ(AxisMap(empty, 0, 104, false)(0), 2);
    AxisSettings axis;
    const AxisMap x(axis, 0, 104, false);
    // Converting so large a double to int is undefined, so the position is limited first. The
    // lower limit counts from the free pixels, hence the 2 in the next check.
    EXPECT_EQ(x(1e300), static_cast<int>(Axis::kPixelLimit));
    EXPECT_EQ(x(-1e300), 2 - static_cast<int>(Axis::kPixelLimit));
}

struct FormatCase {
    const char* pattern;
    bool safe;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << '"' << c.pattern << '"';
}

class NumberFormatTest : public ::testing::TestWithParam<FormatCase> {};

// printf receives a single double, so a pattern that asks for another type or for more arguments
// would have undefined behaviour. Such patterns must be sorted out beforehand.
TEST_P(NumberFormatTest, OnlyOneDoubleConversionReachesPrintf) {
    EXPECT_EQ(NumberFormat::isSafe(GetParam().pattern), GetParam().safe) << GetParam().pattern;
}

// Text without any conversion passes, and so does %%, which takes no argument. %*f is refused
// because the star takes an int argument of its own, %Lf because it expects a long double, and
// three-digit widths and precisions because of their size.
INSTANTIATE_TEST_SUITE_P(Patterns, NumberFormatTest,
                         ::testing::Values(FormatCase{"%5.1f", true}, FormatCase{"%g", true},
                                           FormatCase{"T = %-+8.3e K", true},
                                           FormatCase{"%lf %%", true}, FormatCase{"none", true},
                                           FormatCase{"%s", false}, FormatCase{"%n", false},
                                           FormatCase{"%d", false}, FormatCase{"%f%f", false},
                                           FormatCase{"%*f", false}, FormatCase{"%999f", false},
                                           FormatCase{"%.100f", false}, FormatCase{"%Lf", false},
                                           FormatCase{"%", false}));

TEST(NumberFormatTest, UnsafePatternsFallBackToShortestForm) {
    EXPECT_EQ(NumberFormat::format("%5.1f", 3.14159), "  3.1");
    EXPECT_EQ(NumberFormat::format("%s", 1.5), "1.5");
    // The explicit length keeps the zero byte inside the string. A check that stopped there would
    // see a harmless %f and print 2.000000; the result "2" shows that the rest was looked at too.
    EXPECT_EQ(NumberFormat::format(std::string("%f\0%s", 5), 2.0), "2");
    // The widest field of two digits is still accepted and must come out whole, not cut off.
    EXPECT_EQ(NumberFormat::format("%99.1f", 1.0).size(), 99u);
}

}  // namespace
