/*
 * Supplies the NASA tests with reference blocks, helpers that alter them as text, and helpers that
 * turn text into records and compare records. A test usually joins a block, passes it to CreateAs
 * for one record class and inspects the result directly or through IntervalsOf, which gives the
 * three classes one common shape. ExpectSameRecord builds on that shape to compare two records
 * field by field. The blocks are fixed-column text, so an altered line must keep its columns.
 */
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FormulaOracle.h"
#include "species/NASASpecie1.h"
#include "species/NASASpecie2.h"
#include "species/NASASpecie3.h"

namespace nasa_test {

// Reference blocks with made-up coefficients, one per class; tests change single lines of them.

// One interval.
inline const std::vector<std::string> kIon = {
    "N2+ test ion, made-up fit                                                       ",
    " 1 tst 24 E  -1.00N   2.00    0.00    0.00    0.00 0   28.0128550       1500.000",
    "    200.000   1000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         8670.500",
    " 1.500000000E+04-2.500000000E+02 4.000000000E+00 1.000000000E-03-2.000000000E-06",
    " 3.000000000E-09-1.000000000E-12 0.000000000E+00-1.000000000E+04 2.000000000E+00",
};

// Two intervals meeting at 1000 K.
inline const std::vector<std::string> kHO2 = {
    "HO2 made-up two-interval fit                                                    ",
    " 2 tst 24 H   1.00O   2.00    0.00    0.00    0.00 0   33.0067400      12020.000",
    "    200.000   1000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0        10002.162",
    " 1.500000000E+04-2.500000000E+02 4.000000000E+00 1.000000000E-03-2.000000000E-06",
    " 3.000000000E-09-1.000000000E-12 0.000000000E+00-1.000000000E+04 2.000000000E+00",
    "   1000.000   6000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0        10002.162",
    "-3.000000000E+05 1.200000000E+03 2.500000000E+00 2.000000000E-04-5.000000000E-08",
    " 6.000000000E-12-3.000000000E-16 0.000000000E+00 2.000000000E+03-8.000000000E+00",
};

// Three intervals meeting at 1000 K and 6000 K.
inline const std::vector<std::string> kAr = {
    "Ar made-up three-interval fit                                                   ",
    " 3 tst 24 Ar  1.00    0.00    0.00    0.00    0.00 0   39.9480000          0.000",
    "    200.000   1000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         6197.428",
    " 1.500000000E+04-2.500000000E+02 4.000000000E+00 1.000000000E-03-2.000000000E-06",
    " 3.000000000E-09-1.000000000E-12 0.000000000E+00-1.000000000E+04 2.000000000E+00",
    "   1000.000   6000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         6197.428",
    "-3.000000000E+05 1.200000000E+03 2.500000000E+00 2.000000000E-04-5.000000000E-08",
    " 6.000000000E-12-3.000000000E-16 0.000000000E+00 2.000000000E+03-8.000000000E+00",
    "   6000.000  20000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         6197.428",
    " 4.000000000E+08-2.000000000E+05 4.000000000E+01-3.000000000E-03 2.000000000E-07",
    "-5.000000000E-12 4.000000000E-17 0.000000000E+00 1.600000000E+06-3.000000000E+02",
};

// Ends the last line with a line break too, which is why the writer's text has to be compared with
// one character less.
inline std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// The block with line @p index replaced by @p replacement (which may hold several lines).
inline std::string With(const std::vector<std::string>& lines, std::size_t index,
                        const std::string& replacement) {
    // Works on a copy, so the shared block stays intact for other tests. The index is not checked
    // and must lie within the block.
    auto changed = lines;
    changed[index] = replacement;
    return Join(changed);
}

// The block cut after its first @p count lines.
inline std::string FirstLines(const std::vector<std::string>& lines, std::size_t count) {
    // The count must not exceed the number of lines, since the end iterator is computed without a
    // check.
    return Join(std::vector<std::string>(lines.begin(), lines.begin() + count));
}

/// A test name made of the letters and digits of @p description.
inline std::string CaseName(const char* description) {
    std::string name;
    // A run of other characters becomes one underscore, and none is put at the front. "H2O (L)"
    // gives "H2O_L_": the blank adds an underscore, the bracket after it adds nothing, and the
    // closing bracket adds the last one.
    for (const char* c = description; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    return name;
}

/// One interval of a NASA record as its accessors state it.
struct IntervalView {
    double tlow;
    double thigh;
    double enthalpyOffset;
    // Points at the coefficients handed out by the record, so a view must not be used after its
    // record is gone.
    const double* set;
};

/// The intervals of a record, lowest first, whatever its class.
inline std::vector<IntervalView> IntervalsOf(const CNASASpecie1& specie) {
    double tmin, tmax;
    specie.GetTemperatureRange(tmin, tmax);
    std::vector<IntervalView> intervals{
        {tmin, specie.GetFirstUpperBound(), specie.GetEnthalpyOffset(), specie.GetCoefficients()}};
    // These are two separate tests and not alternatives: a three-interval record also passes the
    // cast to CNASASpecie2 and collects its second interval here before the third is added below.
    // Each later interval takes the previous upper bound as its low end, so the views join without
    // gaps.
    if (auto* two = dynamic_cast<const CNASASpecie2*>(&specie))
        intervals.push_back({two->GetFirstUpperBound(), two->GetSecondUpperBound(),
                             two->GetSecondEnthalpyOffset(), two->GetSecondCoefficients()});
    if (auto* three = dynamic_cast<const CNASASpecie3*>(&specie))
        intervals.push_back({three->GetSecondUpperBound(), three->GetThirdUpperBound(),
                             three->GetThirdEnthalpyOffset(), three->GetThirdCoefficients()});
    return intervals;
}

/// Estimate and Create of one class on @p text; null when the class does not accept it.
template <class Record>
std::unique_ptr<Record> CreateAs(const std::string& text, std::string* log = nullptr) {
    std::istringstream in(text);
    std::ostringstream out;
    std::unique_ptr<Record> record;
    // The stream is not rewound between the two calls, so Create reads from wherever Estimate
    // leaves it. A verdict of zero or less skips Create and leaves the record null.
    if (Record::Estimate(in, &out) > 0) {
        // Starting at -1 makes the check below fail if Create never reports a status.
        int error = -1;
        record.reset(dynamic_cast<Record*>(Record::Create(in, &error, &out)));
        // EXPECT is needed here because the ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_EQ(error, 0);
    }
    // Filled for rejected text as well, so a test can read why it got null.
    if (log) *log = out.str();
    return record;
}

/// The verdict line Estimate of @p Record writes for @p text.
template <class Record>
std::string Verdict(const std::string& text) {
    // The number returned by Estimate is dropped; what counts here is the text it logs.
    std::istringstream in(text);
    std::ostringstream log;
    Record::Estimate(in, &log);
    return log.str();
}

inline std::string CompositionOf(const CSpecie& specie) {
    // Entries follow the container's own iteration order, so two texts are equal just when the
    // order agrees as well as the symbols and counts.
    std::string text;
    for (const auto& [element, count] : *specie.GetComposition())
        text += element->symbol + ":" + std::to_string(count) + " ";
    return text;
}

/// Every field of two NASA records, compared exactly.
inline void ExpectSameRecord(const CNASASpecie1& expected, const CNASASpecie1& actual) {
    // Through references typeid gives the dynamic class, so a record cut down to its base class is
    // noticed even if the base fields agree.
    EXPECT_EQ(typeid(expected), typeid(actual));
    EXPECT_EQ(expected.GetName(), actual.GetName());
    EXPECT_EQ(expected.GetComment(), actual.GetComment());
    EXPECT_EQ(expected.GetIdentification(), actual.GetIdentification());
    EXPECT_EQ(expected.GetCharge(), actual.GetCharge());
    EXPECT_EQ(expected.GetWeight(), actual.GetWeight());
    EXPECT_EQ(expected.GetPhase(), actual.GetPhase());
    EXPECT_EQ(expected.GetHeatOfFormation(), actual.GetHeatOfFormation());
    EXPECT_EQ(CompositionOf(expected), CompositionOf(actual));
    const auto want = IntervalsOf(expected), got = IntervalsOf(actual);
    // Must stop the function on a mismatch, because the loop uses the indices of one list for
    // both. The return ends this helper alone; the calling test goes on.
    ASSERT_EQ(want.size(), got.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(want[k].tlow, got[k].tlow) << "interval " << k;
        EXPECT_EQ(want[k].thigh, got[k].thigh) << "interval " << k;
        EXPECT_EQ(want[k].enthalpyOffset, got[k].enthalpyOffset) << "interval " << k;
        for (int i = 0; i < NasaPolynomial::kSetSize; ++i)
            EXPECT_EQ(want[k].set[i], got[k].set[i]) << "interval " << k << " number " << i;
        // The midpoint, 600 K for 200 to 1000 K, also exercises the evaluation. Exact equality is
        // fair because both records run the same code on the same numbers.
        const double t = 0.5 * (want[k].tlow + want[k].thigh);
        EXPECT_EQ(expected.GetCpR(t), actual.GetCpR(t));
        EXPECT_EQ(expected.GetMinusGRT(t), actual.GetMinusGRT(t));
    }
}

}  // namespace nasa_test
