/*
 * Loads two public thermodynamic databases from a shared data directory and checks how many
 * species come out, that saved copies read back to equal species, and that parallel loads give the
 * same result as single ones. Tests are skipped when the files they need are absent. LoadFile sets
 * the log mode and smart loading for one load, and ExpectSameSpecies compares two databases entry
 * by entry. The threaded test instead sets the static flag in CGenericFactory itself, before the
 * threads start, and clears it after they have joined.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "EngineFixtures.h"
#include "engine/MemoryInputStream.h"

namespace {

// The directory macro must expand to a string literal, since it is joined to the file name by
// literal concatenation.
const std::string kGri = MORVANE_SHARED_DATA_DIR "/gri30_thermo.dat";
const std::string kCea = MORVANE_SHARED_DATA_DIR "/cea_thermo.inp";

int LoadFile(CSpeciesDBEx& db, const std::string& path, bool smart) {
    LogModeScope mode(LOG_NORMAL, smart);
    return db.LoadFromText(path, nullptr);
}

// Every species of @p back has the same name, class, fields and values as that of @p db.
void ExpectSameSpecies(const CSpeciesDBEx& db, const CSpeciesDBEx& back) {
    // The loop below uses one index for both databases, so a different count has to end the
    // comparison here.
    ASSERT_EQ(back.GetCount(), db.GetCount());
    for (int i = 0; i < db.GetCount(); ++i) {
        const CSpecie& a = *db.GetEntry(i).species;
        const CSpecie& b = *back.GetEntry(i).species;
        // Entries are paired by position. Once a name differs the pairs no longer match, so the
        // helper returns instead of reporting every later field.
        ASSERT_EQ(b.GetName(), a.GetName());
        // Applied to references of a polymorphic type, typeid gives the class of the object
        // itself, so a species read back as another class is caught.
        EXPECT_EQ(typeid(b), typeid(a)) << a.GetName();
        EXPECT_EQ(b.GetComment(), a.GetComment()) << a.GetName();
        EXPECT_EQ(b.GetCharge(), a.GetCharge()) << a.GetName();
        EXPECT_EQ(b.GetPhase(), a.GetPhase()) << a.GetName();
        EXPECT_EQ(*b.GetComposition(), *a.GetComposition()) << a.GetName();
        double lo1, hi1, lo2, hi2;
        a.GetTemperatureRange(lo1, hi1);
        b.GetTemperatureRange(lo2, hi2);
        EXPECT_EQ(lo2, lo1) << a.GetName();
        EXPECT_EQ(hi2, hi1) << a.GetName();
        // Steps of a seventh of the range sample both sides of an inner interval boundary: from
        // 300 to 5000 the points are 300, about 971, about 1643 and so on. The values must be
        // exactly equal, not merely close.
        for (double t = lo1; t <= hi1; t += (hi1 - lo1) / 7) {
            EXPECT_EQ(b.GetCpR(t), a.GetCpR(t)) << a.GetName() << " " << t;
            EXPECT_EQ(b.GetHRT(t), a.GetHRT(t)) << a.GetName() << " " << t;
            EXPECT_EQ(b.GetSR(t), a.GetSR(t)) << a.GetName() << " " << t;
        }
    }
}

class PublicDatabase : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the body can take the file for
        // granted.
        if (!std::filesystem::exists(GetParam())) GTEST_SKIP() << "public databases not present";
    }
};

}  // namespace

TEST(PublicDatabases, GriLoadsAsTextWithoutError) {
    if (!std::filesystem::exists(kGri)) GTEST_SKIP() << "public databases not present";
    CSpeciesDBEx db;
    EXPECT_EQ(LoadFile(db, kGri, false), 0);
    EXPECT_EQ(db.GetCount(), 53);
}

TEST(PublicDatabases, CeaProductsLoadInSmartLoadingUpToTheirEnd) {
    if (!std::filesystem::exists(kCea)) GTEST_SKIP() << "public databases not present";
    CSpeciesDBEx db;
    EXPECT_EQ(LoadFile(db, kCea, true), 0);
    // The products part holds 2025 blocks; five have more intervals than any class takes or
    // fractional counts and are stepped over.
    EXPECT_EQ(db.GetCount(), 2020);
    EXPECT_NE(db.FindSpecie("CH4"), nullptr);
    EXPECT_NE(db.FindSpecie("H2O(L)"), nullptr);
    // Reactants after "END PRODUCTS" are not read.
    EXPECT_EQ(db.FindSpecie("JP-10(L)"), nullptr);

    // Without smart loading the first unreadable block stops the load.
    CSpeciesDBEx strict;
    EXPECT_EQ(LoadFile(strict, kCea, false), 1000);
    // The species read before the stop stay in the database. This 1000 is a number of species, not
    // the code checked above.
    EXPECT_GT(strict.GetCount(), 1000);
    EXPECT_LT(strict.GetCount(), 2020);
}

TEST_P(PublicDatabase, ThermoTextAndBinaryImageReadBackToTheSameSpecies) {
    CSpeciesDBEx db;
    ASSERT_EQ(LoadFile(db, GetParam(), true), 0);
    for (int format : {FORMAT_THERMO_TEXT, FORMAT_BINARY_IMAGE}) {
        std::ostringstream out;
        ASSERT_EQ(db.SaveToStream(out, format, nullptr), 0);
        CSpeciesDBEx back;
        MemoryInputStream in(out.str());
        LogModeScope mode(LOG_NORMAL);
        ASSERT_EQ(format == FORMAT_THERMO_TEXT ? back.LoadFromTextStream(in, "copy", nullptr)
                                               : back.LoadFromImageStream(in, "copy", nullptr),
                  0);
        ExpectSameSpecies(db, back);
    }
}

// Test names must be unique within a suite, so a third file would need a name of its own here.
INSTANTIATE_TEST_SUITE_P(Files, PublicDatabase, ::testing::Values(kGri, kCea),
                         [](const auto& info) { return info.index == 0 ? "Gri" : "Cea"; });

// Two documents opening at once: the loads take turns in the engine and neither corrupts the
// other's species.
TEST(PublicDatabases, SimultaneousLoadsDoNotDisturbEachOther) {
    if (!std::filesystem::exists(kGri) || !std::filesystem::exists(kCea))
        GTEST_SKIP() << "public databases not present";
    CSpeciesDBEx gri, cea;
    ASSERT_EQ(LoadFile(gri, kGri, false), 0);
    ASSERT_EQ(LoadFile(cea, kCea, true), 0);
    // The threads call LoadFromText directly, so this static flag is set once for all of them
    // while no load is running.
    CGenericFactory::SkipUnrecognisedLines = true;  // both loads run in smart loading
    // Both vectors have their full size before the first thread starts: each thread writes to its
    // own element and nothing is reallocated.
    std::vector<std::unique_ptr<CSpeciesDBEx>> results(8);
    std::vector<int> codes(results.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < results.size(); ++i) {
        // The index is captured by value because the loop goes on changing it while the threads
        // run. Even indexes load one file and odd ones the other, four loads of each.
        threads.emplace_back([&, i] {
            results[i] = std::make_unique<CSpeciesDBEx>();
            codes[i] = results[i]->LoadFromText(i % 2 ? kCea : kGri, nullptr);
        });
    }
    // The results, the codes and the flag may be touched again only after every thread has ended.
    for (auto& t : threads) t.join();
    CGenericFactory::SkipUnrecognisedLines = false;
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(codes[i], 0);
        ExpectSameSpecies(i % 2 ? cea : gri, *results[i]);
    }
}
