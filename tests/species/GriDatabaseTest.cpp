/*
 * Runs a whole species database through reading, evaluation and writing. ReadGri alternates
 * Estimate and Create on one stream and returns the records in file order, and the tests start
 * from that list. Function values are compared with directly evaluated formulas, and the fields
 * must survive a trip through text and through the binary form. The fixture skips the tests when
 * the database file is absent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ChemkinFixtures.h"
#include "FormulaOracle.h"
#include "species/TextLine.h"

namespace {

// Returns an empty vector when the file does not open. names must not be null; it collects the
// names, with a blank after each.
std::vector<std::unique_ptr<CChemkinSpecie>> ReadGri(std::string* names) {
    const std::string path = std::string(MORVANE_SHARED_DATA_DIR) + "/gri30_thermo.dat";
    std::ifstream in(path, std::ios::binary);
    std::vector<std::unique_ptr<CChemkinSpecie>> species;
    if (!in) return species;
    std::string line;
    // Every block must be a two-interval record; anything else (the END line, the blank lines
    // after it) is stepped over one line at a time.
    while (in.good()) {
        // The loop relies on Estimate leaving the stream at the same line: Create then reads the
        // block from its start, or ReadTextLine steps over a single line and the next pass tries
        // again.
        if (CChemkinSpecie::Estimate(in, nullptr) == 28) {
            int error = -1;
            species.emplace_back(
                static_cast<CChemkinSpecie*>(CChemkinSpecie::Create(in, &error, nullptr)));
            *names += species.back()->GetName() + " ";
        } else if (!ReadTextLine(in, line)) {
            break;
        } else {
            // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns
            // void.
            EXPECT_TRUE(line.empty() || line == "END") << "unread line: " << line;
        }
    }
    return species;
}

// |value - direct| against the sum of the magnitudes of the terms: the rounding a direct
// evaluation itself cannot beat when terms cancel.
}  // namespace

class GriDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(MORVANE_SHARED_DATA_DIR "/gri30_thermo.dat"))
            GTEST_SKIP() << "public databases not present";
    }
};

TEST_F(GriDatabase, EveryBlockIsATwoIntervalRecord) {
    std::string names;
    const auto species = ReadGri(&names);
    EXPECT_EQ(species.size(), 53u);
    // The 22 characters are seven names with their blanks and the H that starts the eighth.
    EXPECT_EQ(names.substr(0, 22), "O O2 H H2 OH H2O HO2 H");
    // The blanks on both sides make this a match of the whole name, not of a part of a longer one.
    EXPECT_NE(names.find(" AR "), std::string::npos);
    EXPECT_NE(names.find(" CH2CHO "), std::string::npos);
}

TEST_F(GriDatabase, FunctionsAgreeWithTheFormulas) {
    std::string names;
    for (const auto& s : ReadGri(&names)) {
        // Multiples of 50 are exact in a double, so the loop meets 1000 K and its last value, 3500
        // K, without drift.
        for (double t = 200.0; t <= 3500.0; t += 50.0) {
            // At the common temperature itself the upper set applies, so the comparison must stay
            // strict to pick the coefficients the record uses.
            const double* a =
                t < s->GetCommonTemperature() ? s->GetCoefficients() : s->GetUpperCoefficients();
            const std::string what = s->GetName() + " at " + std::to_string(t);
            EXPECT_TRUE(Nasa7CpR(a, t).Agrees(s->GetCpR(t))) << what;
            EXPECT_TRUE(Nasa7HRT(a, t).Agrees(s->GetHRT(t))) << what;
            EXPECT_TRUE(Nasa7SR(a, t).Agrees(s->GetSR(t))) << what;
            EXPECT_TRUE(Nasa7MinusGRT(a, t).Agrees(s->GetMinusGRT(t))) << what;
        }
    }
}

TEST_F(GriDatabase, TextAndBinaryRoundTripsKeepEveryField) {
    std::string names;
    for (const auto& s : ReadGri(&names)) {
        auto text = EstimateAndCreate<CChemkinSpecie>(s->GetText());
        ASSERT_TRUE(text.record) << s->GetName();
        std::stringstream binary;
        ASSERT_TRUE(s->Save(binary));
        std::unique_ptr<CGenericFactory> object(CChemkinSpecie::Load(binary, nullptr));
        // The cast gives null both when Load returned nothing and when it built another class;
        // object keeps the ownership.
        auto* loaded = dynamic_cast<CChemkinSpecie*>(object.get());
        ASSERT_NE(loaded, nullptr) << s->GetName();

        // Both copies go through the same checks, so a failure may come from either the text or
        // the binary form.
        const CChemkinSpecie* readBack[] = {text.record.get(), loaded};
        for (const CChemkinSpecie* b : readBack) {
            EXPECT_EQ(b->GetName(), s->GetName());
            EXPECT_EQ(b->GetComment(), s->GetComment());
            EXPECT_EQ(b->GetPhase(), s->GetPhase());
            EXPECT_EQ(b->GetCharge(), s->GetCharge());
            EXPECT_EQ(*b->GetComposition(), *s->GetComposition());
            EXPECT_EQ(b->GetWeight(), s->GetWeight());
            EXPECT_EQ(b->GetCommonTemperature(), s->GetCommonTemperature());
            double lo1, hi1, lo2, hi2;
            b->GetTemperatureRange(lo1, hi1);
            s->GetTemperatureRange(lo2, hi2);
            EXPECT_EQ(lo1, lo2);
            EXPECT_EQ(hi1, hi2);
            // The file holds nine significant digits, which is what the writer keeps.
            for (int i = 0; i < 7; ++i) {
                EXPECT_EQ(b->GetCoefficients()[i], s->GetCoefficients()[i]) << s->GetName();
                EXPECT_EQ(b->GetUpperCoefficients()[i], s->GetUpperCoefficients()[i]);
            }
        }
    }
}
