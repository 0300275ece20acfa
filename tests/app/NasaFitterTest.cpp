/*
 * Checks the fitting of NASA-7 and NASA-9 polynomials to existing records and to tables of values.
 * Sources with a known exact answer must give back their coefficients or functions; others must
 * keep H and S at the reference temperature, stay continuous where intervals meet and report their
 * deviation truthfully. Settings go into a NasaFitter, and the result carries either a record or
 * an error text, together with the quality figures. ContinuousRecord and the FXO2 record of a data
 * file supply the sources, and TableOf turns them into table text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "FitFixtures.h"
#include "app/FitMeasure.h"
#include "app/NasaFitter.h"
#include "app/ThermoTableReader.h"
#include "engine/SpeciesDBEx.h"
#include "species/NASASpecie3.h"

namespace {

using fit_fixtures::ContinuousRecord;
using fit_fixtures::TableOf;

// The macro has to expand to a string literal, since the path is joined to it at compile time.
const std::string kNasa9File = MORVANE_TEST_DATA_DIR "/fit/nasa9.inp";

// The coefficients of two Chemkin sets agree when each term a_k T^k at 1000 K, and a6 and a7,
// agree to @p tolerance of the set's largest term.
void ExpectSameSet(const double* expected, const double* actual, double tolerance) {
    // The largest term sets the scale for the others, because small terms carry the rounding of
    // large ones. For the low set of ContinuousRecord the terms at 1000 K are about 4.2, -2.0,
    // 6.5, -5.5 and 1.8, so a tolerance of 1e-10 allows each to be off by 6.5e-10.
    double largest = 0.0;
    for (int k = 0; k < 5; ++k)
        largest = std::max(largest, std::fabs(expected[k] * std::pow(1e3, k)));
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(actual[k] * std::pow(1e3, k), expected[k] * std::pow(1e3, k),
                    tolerance * largest)
            << "a" << k + 1;
    // a6 is in kelvin while the terms above have no unit, hence the factor of 1000 K on the
    // largest term. It also keeps the bound above zero when a6 itself is near zero.
    EXPECT_NEAR(actual[5], expected[5], tolerance * (std::fabs(expected[5]) + 1e3 * largest))
        << "a6";
    EXPECT_NEAR(actual[6], expected[6], tolerance * (std::fabs(expected[6]) + largest)) << "a7";
}

// Every function of @p fitted agrees with @p source at 298.15 K, where the fit holds H and S.
void ExpectSameAtReference(const CSpecie& source, const CSpecie& fitted) {
    // Cp is left out on purpose of this check: it is fitted over the range and not held at this
    // temperature, so it may differ here.
    const double t = kStandardTemperature;
    EXPECT_NEAR(fitted.GetHRT(t), source.GetHRT(t), 1e-12 * std::fabs(source.GetHRT(t)));
    EXPECT_NEAR(fitted.GetSR(t), source.GetSR(t), 1e-12 * std::fabs(source.GetSR(t)));
}

// The returned pointer comes from a lookup in db, so callers keep db in their own scope while they
// use it. EXPECT is needed for the load, because the ASSERT macros of GoogleTest cannot be used in
// a function that returns a value.
CSpecie* LoadFixture(CSpeciesDBEx& db, const char* name) {
    std::ostringstream log;
    EXPECT_EQ(db.LoadFromText(kNasa9File, &log), 0) << log.str();
    return db.FindSpecie(name);
}

}  // namespace

TEST(NasaFitter, Nasa7RecordRefittedOnItsOwnRangeGivesBackItsCoefficients) {
    // The source already meets the conditions a fit imposes at 1000 K, so the exact coefficients
    // are within reach. A source with a jump there could not be given back by a continuous fit.
    const auto source = ContinuousRecord();
    struct Case {
        const char* what;
        CommonChoice common;
    };
    // All three ways of setting the common temperature have to arrive at 1000 K, and only the
    // search may report the temperature as chosen.
    for (const Case& c :
         {Case{"fixed 1000 K", CommonChoice::Fixed}, Case{"default", CommonChoice::Default},
          Case{"chosen by the fit", CommonChoice::Auto}}) {
        SCOPED_TRACE(c.what);
        FitSettings settings;
        settings.common = c.common;
        const FitResult result = NasaFitter(settings).Refit(*source);
        ASSERT_TRUE(result.error.empty()) << result.error;
        // The cast only looks at the record; result still owns it, so fitted is valid no longer
        // than result.
        const auto* fitted = dynamic_cast<const CChemkinSpecie*>(result.record.get());
        ASSERT_NE(fitted, nullptr);
        EXPECT_EQ(fitted->GetCommonTemperature(), 1000.0);
        EXPECT_EQ(result.quality.commonChosen, c.common == CommonChoice::Auto);
        ExpectSameSet(source->GetCoefficients(), fitted->GetCoefficients(), 1e-10);
        ExpectSameSet(source->GetUpperCoefficients(), fitted->GetUpperCoefficients(), 1e-10);
        EXPECT_EQ(fitted->GetName(), "FXH2O");
        EXPECT_EQ(fitted->GetComment(), "tst26");
        EXPECT_LT(result.quality.cp.relative, 1e-12);
        EXPECT_LT(result.quality.h.relative, 1e-12);
        EXPECT_LT(result.quality.s.relative, 1e-12);
        EXPECT_TRUE(result.quality.Meets());
        // Samples 1 K apart from 200 to 6000 K, both ends included: 5800 steps and 5801 points.
        EXPECT_EQ(result.quality.points, 5801);
    }
}

TEST(NasaFitter, Nasa9RecordRefittedToNasa7IsContinuousAndReportsItsDeviation) {
    CSpeciesDBEx db;
    const CSpecie* source = LoadFixture(db, "FXO2");
    // Makes sure that the source has three NASA-9 intervals, a form that two Chemkin sets cannot
    // reproduce exactly, so that a deviation is there to be reported.
    ASSERT_NE(dynamic_cast<const CNASASpecie3*>(source), nullptr);
    for (CommonChoice common : {CommonChoice::Fixed, CommonChoice::Auto}) {
        FitSettings settings;
        // Without this flag tmin and tmax would not be a requested range; with it the new record
        // must carry exactly these limits.
        settings.rangeGiven = true;
        settings.tmin = 200.0;
        settings.tmax = 6000.0;
        settings.common = common;
        const FitResult result = NasaFitter(settings).Refit(*source);
        ASSERT_TRUE(result.error.empty()) << result.error;
        const auto* fitted = dynamic_cast<const CChemkinSpecie*>(result.record.get());
        ASSERT_NE(fitted, nullptr);
        double tmin, tmax;
        fitted->GetTemperatureRange(tmin, tmax);
        EXPECT_EQ(tmin, 200.0);
        EXPECT_EQ(tmax, 6000.0);
        // The NASA reference code takes the comment's six columns.
        EXPECT_EQ(fitted->GetComment(), "tst 26");
        ExpectSameAtReference(*source, *fitted);

        const FitQuality& quality = result.quality;
        // Two coefficient sets meet at one temperature, so there is one jump to report.
        ASSERT_EQ(quality.jumps.size(), 1u);
        EXPECT_EQ(quality.jumps[0].t, fitted->GetCommonTemperature());
        EXPECT_LT(quality.LargestJump(), 1e-10);
        // A deviation is found and placed, and it is what the record shows there.
        EXPECT_GT(quality.cp.relative, 1e-6);
        EXPECT_GE(quality.cp.at, 200.0);
        EXPECT_LE(quality.cp.at, 6000.0);
        // Works the deviation out again from the two records at the reported temperature. This
        // ties the size to the place: a right maximum with a wrong temperature fails here.
        const double t = quality.cp.at;
        EXPECT_NEAR(quality.cp.relative,
                    std::fabs(fitted->GetCpR(t) - source->GetCpR(t)) / source->GetCpR(t), 1e-12);
        // H and S follow from the fitted Cp, so they drift from the source away from the reference
        // temperature, where they are held.
        EXPECT_GT(quality.h.absolute, 0.0);
        EXPECT_GT(quality.s.absolute, 0.0);
    }
}

TEST(NasaFitter, AutomaticCommonTemperatureFitsNoWorseThanTheFixedOne) {
    CSpeciesDBEx db;
    const CSpecie* source = LoadFixture(db, "FXO2");
    FitSettings settings;
    settings.rangeGiven = true;
    settings.tmin = 200.0;
    settings.tmax = 6000.0;
    settings.common = CommonChoice::Fixed;
    const FitResult fixed = NasaFitter(settings).Refit(*source);
    settings.common = CommonChoice::Auto;
    const FitResult chosen = NasaFitter(settings).Refit(*source);
    // Without both records the comparison below would be between quality figures of fits that
    // failed.
    ASSERT_TRUE(chosen.record && fixed.record);
    // The search may end up to 1 % worse in the largest Cp deviation: a fixed fit at 0.0100 allows
    // 0.0101.
    EXPECT_LE(chosen.quality.cp.relative, fixed.quality.cp.relative * 1.01);
    ASSERT_EQ(chosen.quality.bounds.size(), 1u);
    // The search has to settle on a whole kelvin, which rounding leaves unchanged.
    EXPECT_EQ(chosen.quality.bounds[0], std::round(chosen.quality.bounds[0]));
}

TEST(NasaFitter, MinimaxLowersTheLargestDeviationAndKeepsTheConditions) {
    CSpeciesDBEx db;
    const CSpecie* source = LoadFixture(db, "FXO2");
    FitSettings settings;
    settings.rangeGiven = true;
    settings.tmin = 200.0;
    settings.tmax = 6000.0;
    const FitResult plain = NasaFitter(settings).Refit(*source);
    // Only this setting changes between the two fits, so the difference in deviation comes from it
    // alone.
    settings.minimax = true;
    const FitResult minimax = NasaFitter(settings).Refit(*source);
    ASSERT_TRUE(plain.record && minimax.record);
    // Asks for a gain of more than a fifth: a plain deviation of 0.010 has to fall below 0.008.
    // The checks after it show that the gain is not bought by giving up continuity or the held H
    // and S.
    EXPECT_LT(minimax.quality.cp.relative, 0.8 * plain.quality.cp.relative);
    EXPECT_LT(minimax.quality.LargestJump(), 1e-10);
    ExpectSameAtReference(*source, *minimax.record);
}

TEST(NasaFitter, FittedRecordsReadBackFromEveryWriter) {
    const auto source = ContinuousRecord();
    const FitResult result = NasaFitter().Refit(*source);
    ASSERT_TRUE(result.record);
    // Each format goes through its own writer and reader, starting from a fresh database, so that
    // a record can only be found if it was read back.
    for (int format : {FORMAT_THERMO_TEXT, FORMAT_BINARY_IMAGE, FORMAT_CANTERA_YAML}) {
        SCOPED_TRACE(format);
        CSpeciesDBEx out;
        ASSERT_EQ(out.Add(*result.record, "fit"), 0);
        std::ostringstream bytes;
        ASSERT_EQ(out.SaveToStream(bytes, format, nullptr), 0);
        CSpeciesDBEx back;
        std::istringstream in(bytes.str());
        // The YAML reader takes the whole text, the other two take a stream, so in stays unread
        // for YAML.
        const int loaded = format == FORMAT_BINARY_IMAGE
                               ? back.LoadFromImageStream(in, "fit", nullptr)
                           : format == FORMAT_CANTERA_YAML
                               ? back.LoadFromYamlText(bytes.str(), "fit.yaml", nullptr)
                               : back.LoadFromTextStream(in, "fit.dat", nullptr);
        ASSERT_EQ(loaded, 0);
        const auto* read = dynamic_cast<const CChemkinSpecie*>(back.FindSpecie("FXH2O"));
        ASSERT_NE(read, nullptr);
        // 999 and 1000 K lie on the two sides of the change from the low to the high set, and 300
        // and 4000 K lie well inside each. The relative tolerance of 1e-8 leaves room for
        // coefficients rounded in decimal text.
        for (double t : {300.0, 999.0, 1000.0, 4000.0})
            EXPECT_NEAR(read->GetCpR(t), result.record->GetCpR(t), 1e-8 * read->GetCpR(t));
    }
}

TEST(NasaFitter, TableOfKnownPolynomialsFitsBackToThem) {
    const auto source = ContinuousRecord();
    // ReadText returns an error text, and an empty one means success.
    ThermoTable table;
    ASSERT_EQ(
        ThermoTableReader::ReadText(TableOf(*source, 200.0, 6000.0, 10.0), "known.tsv", table), "");
    // The table holds only numbers by temperature, so the name, comment and composition of the new
    // record have to come from here.
    FitIdentity identity;
    identity.name = "FXH2O";
    identity.comment = "tst26";
    identity.composition = *source->GetComposition();
    const FitResult result = NasaFitter().FitTable(table, identity);
    ASSERT_TRUE(result.error.empty()) << result.error;
    const auto* fitted = dynamic_cast<const CChemkinSpecie*>(result.record.get());
    ASSERT_NE(fitted, nullptr);
    // The table's numbers carry 17 digits; the fit is only as close as they are.
    ExpectSameSet(source->GetCoefficients(), fitted->GetCoefficients(), 1e-9);
    ExpectSameSet(source->GetUpperCoefficients(), fitted->GetUpperCoefficients(), 1e-9);
    // TableOf puts an extra row at 298.15 K between 290 and 300 K, so the reference temperature is
    // a row of the table itself.
    EXPECT_EQ(result.quality.tref, kStandardTemperature);
    // A table is fitted at its own rows and not on a 1 K grid: 200 to 6000 K in steps of 10 gives
    // 581 rows, and the one at 298.15 K makes 582.
    EXPECT_EQ(result.quality.points, static_cast<int>(table.rows.size()));
}

TEST(NasaFitter, TableFitsBackToNasa9IntervalsAtGivenBounds) {
    CSpeciesDBEx db;
    const auto* source = dynamic_cast<const CNASASpecie3*>(LoadFixture(db, "FXO2"));
    ASSERT_NE(source, nullptr);
    // Over its first interval alone the record is one NASA-9 polynomial.
    ThermoTable table;
    ASSERT_EQ(ThermoTableReader::ReadText(TableOf(*source, 200.0, 1000.0, 5.0), "fxo2.tsv", table),
              "");
    FitSettings settings;
    // No bounds are given for this first fit, so the whole table forms one interval.
    settings.kind = FitKind::Nasa9;
    FitIdentity identity;
    identity.name = "FXO2";
    identity.composition = *source->GetComposition();
    FitResult result = NasaFitter(settings).FitTable(table, identity);
    ASSERT_TRUE(result.error.empty()) << result.error;
    const auto* one = dynamic_cast<const CNASASpecie1*>(result.record.get());
    ASSERT_NE(one, nullptr);
    // Rules out a record with a second interval, which the cast to CNASASpecie1 alone need not do.
    EXPECT_EQ(dynamic_cast<const CNASASpecie2*>(one), nullptr);
    // The tolerance of H/(R T) is scaled by Cp/R, because H/(R T) may come near zero, where a
    // bound relative to itself would shrink to nothing.
    for (double t = 200.0; t <= 1000.0; t += 50.0) {
        EXPECT_NEAR(one->GetCpR(t), source->GetCpR(t), 1e-9 * source->GetCpR(t)) << t;
        EXPECT_NEAR(one->GetHRT(t), source->GetHRT(t), 1e-9 * source->GetCpR(t)) << t;
        EXPECT_NEAR(one->GetSR(t), source->GetSR(t), 1e-9 * source->GetSR(t)) << t;
    }
    // Three intervals at chosen bounds are continuous there.
    ASSERT_EQ(
        ThermoTableReader::ReadText(TableOf(*source, 200.0, 20000.0, 10.0), "fxo2.tsv", table), "");
    // Two inner bounds divide the table into 200-1000, 1000-6000 and 6000-20000 K, which is why
    // two jumps are expected below.
    settings.nasa9Bounds = {1000.0, 6000.0};
    result = NasaFitter(settings).FitTable(table, identity);
    ASSERT_TRUE(result.error.empty()) << result.error;
    const auto* three = dynamic_cast<const CNASASpecie3*>(result.record.get());
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->GetFirstUpperBound(), 1000.0);
    EXPECT_EQ(three->GetSecondUpperBound(), 6000.0);
    ASSERT_EQ(result.quality.jumps.size(), 2u);
    EXPECT_LT(result.quality.LargestJump(), 1e-10);
    EXPECT_LT(result.quality.cp.relative, 0.005);
}

TEST(NasaFitter, RefusesWhatCannotBeFitted) {
    // The narrower source range of 300-5000 K lets the usual 200-6000 K serve as a request that
    // reaches outside at both ends.
    const auto source = ContinuousRecord(300.0, 5000.0);
    struct Case {
        const char* what;
        FitSettings settings;
        const char* error;
    };
    FitSettings outside;
    outside.rangeGiven = true;
    outside.tmin = 200.0;
    outside.tmax = 6000.0;
    // 5000 K is the upper end of the source. The common temperature has to lie strictly inside,
    // since the high set would otherwise have no range.
    FitSettings fixedOutside;
    fixedOutside.common = CommonChoice::Fixed;
    fixedOutside.tcommon = 5000.0;
    // Three inner bounds ask for four intervals, one more than a record can hold.
    FitSettings tooMany;
    tooMany.kind = FitKind::Nasa9;
    tooMany.nasa9Bounds = {1000.0, 2000.0, 3000.0};
    // Around the default 1000 K the lower interval is only 1 K wide. Its single value of Cp cannot
    // determine the five Cp coefficients of a set.
    FitSettings narrow;
    narrow.rangeGiven = true;
    narrow.tmin = 999.0;
    narrow.tmax = 1002.0;
    narrow.common = CommonChoice::Fixed;
    for (const Case& c : {
             Case{"range outside", outside,
                  "the range 200-6000 K reaches outside the record's 300-5000 K"},
             Case{"common temperature at the end", fixedOutside,
                  "the common temperature 5000 K does not lie inside the range 300-5000 K"},
             Case{"four NASA intervals", tooMany, "a NASA record holds at most 3 intervals"},
             Case{"too few samples", narrow, "the interval 999-1000 K holds 1 value(s) of Cp"},
         }) {
        SCOPED_TRACE(c.what);
        const FitResult result = NasaFitter(c.settings).Refit(*source);
        // A refusal leaves the record null and explains itself in error. The text is searched for
        // the expected part, so the message may say more.
        EXPECT_EQ(result.record, nullptr);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
}

TEST(NasaFitter, ChoiceOfTheCommonTemperatureOverAnAbsurdRangeEnds) {
    // Candidates a fixed step apart over 1e12 K would never end.
    ThermoTable table;
    ASSERT_EQ(ThermoTableReader::ReadText("T Cp S H-H298\n300 30 200 0\n400 31 209 3\n"
                                          "500 32 216 6\n600 33 222 9.3\n700 34 227 13\n"
                                          "800 35 232 16\n900 36 236 20\n1e12 40 900 4e8\n",
                                          "wide.tsv", table),
              "");
    FitIdentity identity;
    identity.name = "WIDE";
    identity.composition = {{FindElement("C"), 1}};
    FitSettings settings;
    settings.common = CommonChoice::Auto;
    const FitResult result = NasaFitter(settings).FitTable(table, identity);
    // Either outcome will do, a record or an error text; what matters is that the call returns.
    // The temperature still counts as chosen, because Auto was asked for.
    EXPECT_TRUE(result.record || !result.error.empty());
    EXPECT_TRUE(result.quality.commonChosen);
}

TEST(NasaFitter, DefaultCommonTemperatureOutsideTheRangeIsChosen) {
    const auto source = ContinuousRecord(300.0, 5000.0);
    FitSettings settings;
    // The default of 1000 K lies below this range of 1200-5000 K and cannot divide it, so the fit
    // has to search for another temperature and report that it did.
    settings.rangeGiven = true;
    settings.tmin = 1200.0;
    settings.tmax = 5000.0;
    const FitResult result = NasaFitter(settings).Refit(*source);
    ASSERT_TRUE(result.record) << result.error;
    EXPECT_TRUE(result.quality.commonChosen);
    // H and S are held at the lowest temperature when 298.15 K lies outside the range.
    EXPECT_EQ(result.quality.tref, 1200.0);
    EXPECT_NEAR(result.record->GetHRT(1200.0), source->GetHRT(1200.0), 1e-12 * 50);
    EXPECT_LT(result.quality.LargestJump(), 1e-10);
}
