/*
 * Loads Burcat-format text through the plug-in and checks the names, phases, ranges, messages and
 * values the database ends up with. ReadSets parses the same text again by plain column positions,
 * and the NASA-7 formulas applied to those coefficients are the yardstick for the species the
 * plug-in built. Further tests carry the records through a binary image and Cantera YAML, and
 * check that Chemkin blocks stay with the built-in class. The log level and the line-skipping flag
 * are static members of the factory, so code that changes them puts the old value back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "FormulaOracle.h"
#include "PluginFixture.h"
#include "app/DatabaseCheck.h"
#include "engine/DatabaseCodes.h"
#include "engine/SpecieFactory.h"
#include "engine/SpeciesDBEx.h"
#include "species/GenericFactory.h"
#include "species/SpeciePhase.h"

namespace {

const std::string kFixture = MORVANE_TEST_DATA_DIR "/burcat/burcat_sample.dat";

// Binary mode keeps the line ends as they stand in the file, which matters where a test searches
// for "\n" or compares record text. A file that cannot be opened yields an empty string, so the
// failure shows in the counts checked later.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The coefficient sets of every block of a file in Burcat's layout, read straight from their
// columns by name (columns 1-18 of line 1, trailing blanks removed).
struct Sets {
    // A block gives its upper interval first. ReadSets fills the struct by position and relies on
    // this order of the two arrays.
    double upper[7];
    double lower[7];
};
std::map<std::string, Sets> ReadSets(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    std::map<std::string, Sets> sets;
    for (std::size_t i = 0; i + 3 < lines.size(); ++i) {
        // Column 80 is index 79, so each length is tested before its character is read; free text
        // and short lines fall out here.
        if (lines[i].size() < 80 || lines[i][79] != '1' || lines[i + 1].size() < 80 ||
            lines[i + 1][79] != '2')
            continue;
        auto field = [&](std::size_t line, int k) {
            return std::stod(lines[i + line].substr(15 * k, 15));
        };
        Sets s{{field(1, 0), field(1, 1), field(1, 2), field(1, 3), field(1, 4), field(2, 0),
                field(2, 1)},
               {field(2, 2), field(2, 3), field(2, 4), field(3, 0), field(3, 1), field(3, 2),
                field(3, 3)}};
        std::string name = lines[i].substr(0, 18);
        // For a name of blanks only, find_last_not_of gives npos and npos + 1 wraps to 0, so the
        // name becomes empty.
        name.erase(name.find_last_not_of(' ') + 1);
        // A repeated name overwrites the earlier entry: the map keeps the last block of a name,
        // and its size counts distinct names.
        sets[name] = s;
    }
    return sets;
}

// A smart text load (free text stepped over) of @p text.
int LoadSmart(CSpeciesDBEx& db, const std::string& text, std::ostream* log = nullptr) {
    // The flag belongs to the factory and not to the database, so it is changed just for this load
    // and restored before the code is returned.
    const bool skip = CGenericFactory::SkipUnrecognisedLines;
    CGenericFactory::SkipUnrecognisedLines = true;
    std::istringstream in(text);
    const int code = db.LoadFromTextStream(in, "burcat.dat", log);
    CGenericFactory::SkipUnrecognisedLines = skip;
    return code;
}

// Returns the first entry whose name matches exactly, inner blanks included, or nullptr. The
// database keeps ownership, so the pointer must not outlive it.
const CSpecie* Named(const CSpeciesDBEx& db, const std::string& name) {
    for (int i = 0; i < db.GetCount(); ++i)
        if (db.GetEntry(i).species->GetName() == name) return db.GetEntry(i).species.get();
    return nullptr;
}

// The Burcat plug-in loaded for one test, released afterwards.
class Burcat : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path library = MORVANE_BURCAT_PLUGIN;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // the plug-in. The reason is read only when something was skipped, because front() of an
        // empty list is undefined.
        ASSERT_TRUE(m_plugins.LoadPlugin(library.string(), library.parent_path().string()))
            << (m_plugins.Skipped().empty() ? "" : m_plugins.Skipped().front().reason);
    }
    // As a member of the fixture it is destroyed after the locals of the test body, so the
    // databases and their species are gone before the plug-in is released.
    PluginManager m_plugins;
};

}  // namespace

TEST_F(Burcat, ReadsEveryBlockOfTheFixtureWithNamesCountsAndPhases) {
    CSpeciesDBEx db;
    ASSERT_EQ(LoadSmart(db, ReadAll(kFixture)), 0);
    ASSERT_EQ(db.GetCount(), 7);
    struct Expected {
        const char* name;
        const char* formula;
        int phase;
        int charge;
        double tmin, tmax;
    };
    // Five of the seven blocks are looked at closely. N2+ is expected with a charge of -1, the
    // opposite sign of the usual ionic charge.
    const Expected expected[] = {
        {"CH4   RRHO", "CH4", 0, 0, 200, 6000},       {"CH4   ANHARMONIC", "CH4", 0, 0, 200, 6000},
        {"C2H5OH ETHANOL", "C2H6O", 0, 0, 200, 6000}, {"H2O(L)", "H2O", 1, 0, 273.15, 600},
        {"N2+", "N2+", 0, -1, 298.15, 6000},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const CSpecie* s = Named(db, e.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(DescribeSpecie(*s), "Specie (Burcat's database)");
        EXPECT_EQ(s->GetPhase(), e.phase);
        EXPECT_EQ(s->GetCharge(), e.charge);
        double tmin = 0, tmax = 0;
        s->GetTemperatureRange(tmin, tmax);
        EXPECT_DOUBLE_EQ(tmin, e.tmin);
        EXPECT_DOUBLE_EQ(tmax, e.tmax);
    }
    EXPECT_EQ(Named(db, "CH4   RRHO")->GetComposition()->size(), 2u);
    EXPECT_NEAR(Named(db, "CH4   RRHO")->GetWeight(), 16.043, 1e-3);
    EXPECT_EQ(Named(db, "CH4   RRHO")->GetComment(), "T08/11");
    // The record's text is the block as written, H(298)/R of line 4 included.
    const std::string& text = Named(db, "H2O")->GetText();
    // The name field keeps its padding in the record's text: three characters and fifteen blanks
    // make 18 columns.
    EXPECT_EQ(text.substr(0, 18), "H2O               ");
    EXPECT_EQ(text.substr(text.size() - 20), "-9.89765848E+03    4");
}

TEST_F(Burcat, ValuesAgreeWithTheCoefficientsMeetingAt1000K) {
    const std::string text = ReadAll(kFixture);
    CSpeciesDBEx db;
    ASSERT_EQ(LoadSmart(db, text), 0);
    const auto sets = ReadSets(text);
    // Seven distinct names for seven records, so looking a species up by name below cannot hit the
    // wrong one of two.
    ASSERT_EQ(sets.size(), 7u);
    for (const auto& [name, set] : sets) {
        SCOPED_TRACE(name);
        const CSpecie* s = Named(db, name);
        ASSERT_NE(s, nullptr);
        // 999.99 and 1000 stand on either side of the switch, and 1000 itself belongs to the upper
        // set. The temperatures are not limited to a record's range: H2O(L), valid from 273.15 to
        // 600 K, is evaluated at 250 and 4000 K too.
        for (double t : {250.0, 298.15, 600.0, 999.99, 1000.0, 1500.0, 4000.0}) {
            const double* a = t < 1000.0 ? set.lower : set.upper;
            EXPECT_TRUE(Nasa7CpR(a, t).Agrees(s->GetCpR(t))) << t;
            EXPECT_TRUE(Nasa7HRT(a, t).Agrees(s->GetHRT(t))) << t;
            EXPECT_TRUE(Nasa7SR(a, t).Agrees(s->GetSR(t))) << t;
        }
    }
}

TEST_F(Burcat, BinaryImageKeepsTheRecords) {
    CSpeciesDBEx db;
    ASSERT_EQ(LoadSmart(db, ReadAll(kFixture)), 0);
    std::stringstream image;
    ASSERT_EQ(db.SaveToStream(image, FORMAT_BINARY_IMAGE, nullptr), 0);
    CSpeciesDBEx back;
    ASSERT_EQ(back.LoadFromImageStream(image, "image", nullptr), 0);
    ASSERT_EQ(back.GetCount(), db.GetCount());
    for (int i = 0; i < db.GetCount(); ++i) {
        const CSpecie& a = *db.GetEntry(i).species;
        const CSpecie& b = *back.GetEntry(i).species;
        EXPECT_EQ(a.GetName(), b.GetName());
        EXPECT_EQ(a.GetText(), b.GetText());
        EXPECT_EQ(a.GetCompositionText(), b.GetCompositionText());
        // Exact equality is intended: the image must return the same coefficients, not merely
        // close ones. The temperatures cover both intervals and their meeting point.
        for (double t : {300.0, 1000.0, 3000.0}) EXPECT_EQ(a.GetSR(t), b.GetSR(t));
    }
}

TEST_F(Burcat, TellsItsBlocksFromChemkinBlocks) {
    // A Chemkin-II block whose common temperature equals its molecular weight: C83H1 weighs
    // 998.0 g/mol. Its counts carry no point and 998 K lies in its range, so it stays Chemkin's.
    const std::string chemkin =
        "BIGPAH            T 1/99C  83H   1          G   300.000  5000.000  998.00      1\n"
        "+1.80000000E+00+9.50000000E-03-3.30000000E-06+5.20000000E-10-3.00000000E-14    2\n"
        "-1.07060000E+04+1.55000000E+01+4.20000000E+00-3.00000000E-03+3.00000000E-05    3\n"
        "-2.50000000E-08+7.00000000E-12-1.02000000E+04-9.70000000E-01                   4\n";
    const std::string burcatLine1 =
        "CH4 TEST          T 1/99C  1.H  4.          G   200.000  6000.000     16.04300 1\n";
    const std::string rest = chemkin.substr(chemkin.find('\n') + 1);
    struct Case {
        std::string block;
        const char* verdict;  // in the plug-in's Debug lines
        const char* describe;
    };
    const Case cases[] = {
        {chemkin,
         "No match: Element counts carry no decimal point and columns 66-73 may hold a common "
         "temperature.",
         "Specie (Chemkin-II with two temperature intervals)"},
        {burcatLine1 + rest, "Match found.", "Specie (Burcat's database)"},
        // Counts with points are Burcat's alone: a misprinted weight does not make it Chemkin's.
        {"CH4 TEST          T 1/99C  1.H  4.          G   200.000  6000.000     17.00000 1\n" +
             rest,
         "Match found.", "Specie (Burcat's database)"},
        // Without points, the weight must be the composition's.
        {"CH4 TEST          T 1/99C   1H   4          G   200.000  6000.000     17.00000 1\n" +
             rest,
         "No match: Columns 66-79 do not hold the molecular weight of the composition.", ""},
        {"CH4 TEST          T 1/99C   1H   4          G   200.000  6000.000     16.04300 1\n" +
             rest,
         "Match found.", "Specie (Burcat's database)"},
        {"CH4 TEST          T 1/99C 1.5H  4.          G   200.000  6000.000     16.04300 1\n" +
             rest,
         "No match: Element count is not a whole number.", ""},
    };
    const int mode = CGenericFactory::LogMode;
    // The verdicts are looked for in Debug lines, so the level must be raised before the blocks
    // are read.
    CGenericFactory::LogMode = LOG_DEBUG;
    for (const Case& c : cases) {
        std::istringstream in(c.block);
        std::ostringstream log;
        int error = 0;
        std::unique_ptr<CSpecie> s(CreateSpecie(in, &error, &log));
        EXPECT_NE(log.str().find(c.verdict), std::string::npos) << log.str();
        // An empty description marks a block the plug-in must refuse; for it just the verdict is
        // checked, not what CreateSpecie returns.
        if (*c.describe) {
            ASSERT_NE(s, nullptr) << error;
            EXPECT_EQ(DescribeSpecie(*s), c.describe);
        }
    }
    CGenericFactory::LogMode = mode;
}

// Uses plain TEST because the first load has to happen before the plug-in is there; the Burcat
// fixture would load it too early.
TEST(BurcatPlugin, AChemkinFileLoadsTheSameWithAndWithoutIt) {
    const std::string text = ReadAll(MORVANE_SAMPLES_DIR "/demo.dat");
    const int mode = CGenericFactory::LogMode;
    // Debug lines name the classes that are tried, so at that level the two logs would differ by
    // the plug-in's own lines.
    CGenericFactory::LogMode = LOG_NORMAL;
    auto load = [&](CSpeciesDBEx& db, std::string& log) {
        std::istringstream in(text);
        std::ostringstream trace;
        const int code = db.LoadFromTextStream(in, "demo.dat", &trace);
        log = trace.str();
        return code;
    };
    CSpeciesDBEx without, with;
    std::string logWithout, logWith;
    const int codeWithout = load(without, logWithout);
    PluginManager plugins;
    const fs::path library = MORVANE_BURCAT_PLUGIN;
    ASSERT_TRUE(plugins.LoadPlugin(library.string(), library.parent_path().string()));
    EXPECT_EQ(load(with, logWith), codeWithout);
    CGenericFactory::LogMode = mode;

    EXPECT_EQ(logWith, logWithout);
    ASSERT_EQ(with.GetCount(), without.GetCount());
    // Without this, two empty databases would pass the comparison.
    ASSERT_GT(with.GetCount(), 0);
    for (int i = 0; i < with.GetCount(); ++i) {
        const CSpecie& a = *without.GetEntry(i).species;
        const CSpecie& b = *with.GetEntry(i).species;
        EXPECT_EQ(a.GetName(), b.GetName());
        EXPECT_EQ(DescribeSpecie(a), DescribeSpecie(b));
        EXPECT_EQ(a.GetText(), b.GetText());
        for (double t : {300.0, 1000.0, 2500.0}) {
            EXPECT_EQ(a.GetCpR(t), b.GetCpR(t));
            EXPECT_EQ(a.GetHRT(t), b.GetHRT(t));
            EXPECT_EQ(a.GetSR(t), b.GetSR(t));
        }
    }
}

// One block of each kind the layout holds (tests/data/burcat/burcat_kinds.dat): every block loads,
// with the phase and range of its first line and the values its coefficients give; a record of
// one interval takes its non-zero set for every temperature, extrapolations included.
TEST_F(Burcat, ReadsEveryKindOfBlockWithItsValuesPhaseAndRange) {
    const std::string text = ReadAll(MORVANE_TEST_DATA_DIR "/burcat/burcat_kinds.dat");
    CSpeciesDBEx db;
    std::ostringstream log;
    ASSERT_EQ(LoadSmart(db, text, &log), 0) << log.str();
    std::size_t blocks = 0;
    // Counts blocks independently of the reader by the end of their second line: four blanks and
    // the 2 in column 80, followed directly by a line feed.
    for (std::size_t at = text.find("    2\n"); at != std::string::npos;
         at = text.find("    2\n", at + 1))
        ++blocks;
    ASSERT_EQ(db.GetCount(), static_cast<int>(blocks));
    // Ten blocks are the eight names of the table below and the two records of ZNO.
    ASSERT_EQ(blocks, 10u);

    struct Expected {
        const char* name;
        int phase;
        double tmin, tmax;
        const char* interval;  // the set that serves every temperature, or "both"
        const char* formula;
    };
    const Expected expected[] = {
        {"AG(L)", PHASE_LIQUID, 1235.08, 6000, "upper", "Ag"},
        {"AL(cr)", PHASE_SOLID, 200, 933.61, "lower", "Al"},
        {"B2O3(cr)", PHASE_SOLID, 100, 298.15, "lower", "B2O3"},
        {"BrBrO", PHASE_GAS, 2500, 5000, "upper", "Br2O"},
        {"C2H5OH", PHASE_GAS, 200, 6000, "both", "C2H6O"},
        {"MGO(L)", PHASE_LIQUID, 3105, 6000, "upper", "MgO"},
        {"FE(a)", PHASE_SOLID, 200, 1042, "lower", "Fe"},
        {"AL2O3(L)", PHASE_LIQUID, 2327, 6000, "upper", "Al2O3"},
    };
    // ZNO is left out of the table because this map holds one set per name; its two records are
    // told apart by their comments further down.
    const auto sets = ReadSets(text);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const CSpecie* s = Named(db, e.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetPhase(), e.phase);
        EXPECT_EQ(s->GetCompositionText(), e.formula);
        EXPECT_EQ(DescribeSpecie(*s), "Specie (Burcat's database)");
        double tmin = 0, tmax = 0;
        s->GetTemperatureRange(tmin, tmax);
        EXPECT_DOUBLE_EQ(tmin, e.tmin);
        EXPECT_DOUBLE_EQ(tmax, e.tmax);
        const Sets& set = sets.at(e.name);
        // 50 K lies below and 7000 K above every range in the table, so extrapolation is tested
        // for each record.
        for (double t : {50.0, 298.15, 999.0, 1000.0, 1500.0, 4000.0, 7000.0}) {
            const std::string which = e.interval;
            // AL(cr) is "lower" and uses that set even at 4000 K, while C2H5OH is "both" and
            // changes from lower at 999 K to upper at 1000 K.
            const double* a =
                which == "upper" || (which == "both" && t >= 1000) ? set.upper : set.lower;
            EXPECT_TRUE(Nasa7CpR(a, t).Agrees(s->GetCpR(t))) << t;
            EXPECT_TRUE(Nasa7HRT(a, t).Agrees(s->GetHRT(t))) << t;
            EXPECT_TRUE(Nasa7SR(a, t).Agrees(s->GetSR(t))) << t;
        }
    }
    // The misprinted weight: read with the composition's, and said with its line.
    EXPECT_NEAR(Named(db, "AL2O3(L)")->GetWeight(), 101.96, 0.01);
    EXPECT_NE(log.str().find("Warning! Line 45: columns 66-79 do not hold the molecular weight "
                             "of the composition (101.96"),
              std::string::npos)
        << log.str();
    // The leading line break makes sure that the quoted block line starts a line of the log.
    EXPECT_NE(log.str().find("\nAL2O3(L)          T 3/11AL 2.O  3."), std::string::npos);
    // Both records of one name, in file order, each with its own coefficients.
    const int first = db.FindOrdinal("ZNO", nullptr);
    ASSERT_GE(first, 0);
    EXPECT_EQ(db.GetEntry(first).species->GetComment(), "g 8/99");
    EXPECT_EQ(db.GetEntry(first + 1).species->GetName(), "ZNO");
    EXPECT_EQ(db.GetEntry(first + 1).species->GetComment(), "g 1/05");
    // The check names them; and, the condensed ones being condensed, finds no gas above the
    // classical Cp limit among them.
    int duplicates = 0;
    // The whole condition is worked out before +=, so each matching finding adds 1.
    for (const CheckFinding& finding : DatabaseCheck().Run(db)) {
        duplicates += finding.species == "ZNO" && finding.what == "Duplicate name";
        // The condensed names of this file carry their phase in parentheses, as AG(L) or FE(a) do;
        // the gases BrBrO and C2H5OH have none.
        const bool condensed = finding.species.find('(') != std::string::npos;
        EXPECT_FALSE(condensed && finding.kind == CHECK_CP_ABOVE_LIMIT) << finding.species;
    }
    // Two records of one name give one finding, not one for each record.
    EXPECT_EQ(duplicates, 1);

    // A binary image keeps the one-interval records as they were read.
    std::stringstream image;
    ASSERT_EQ(db.SaveToStream(image, FORMAT_BINARY_IMAGE, nullptr), 0);
    CSpeciesDBEx back;
    ASSERT_EQ(back.LoadFromImageStream(image, "image", nullptr), 0);
    ASSERT_EQ(back.GetCount(), db.GetCount());
    // 150 and 900 K lie below 1000 K and 3000 K above it, so a one-interval record that came back
    // with the wrong set would show.
    for (int i = 0; i < db.GetCount(); ++i)
        for (double t : {150.0, 900.0, 3000.0})
            EXPECT_EQ(back.GetEntry(i).species->GetCpR(t), db.GetEntry(i).species->GetCpR(t));
}

// Cantera YAML takes Burcat's records as the NASA-7 polynomials they are: each reads back with
// its range, its phase and, over the range, the values of the set or sets that serve it. A
// one-interval record is one range; the second record of a name is the only one left out.
TEST_F(Burcat, CanteraYamlWritesEveryRecordAsItsPolynomials) {
    CSpeciesDBEx db;
    ASSERT_EQ(LoadSmart(db, ReadAll(MORVANE_TEST_DATA_DIR "/burcat/burcat_kinds.dat")), 0);
    std::ostringstream yaml, log;
    // The code reports the record that was left out, yet the YAML written for the others is
    // complete and is read back below.
    EXPECT_EQ(db.SaveToStream(yaml, FORMAT_CANTERA_YAML, &log), DB_SPECIE_NOT_SAVED);
    EXPECT_EQ(log.str().substr(0, log.str().find('\n')),
              "Specie \"ZNO\" not written: a species of that name is written before it.");
    // A one-interval record has two temperature bounds and no 1000 K between them.
    EXPECT_NE(yaml.str().find("- name: AL(cr)\n  composition: {Al: 1}\n  morvane-phase: solid\n"
                              "  thermo:\n    model: NASA7\n    temperature-ranges: [200.0, "
                              "933.61]\n"),
              std::string::npos)
        << yaml.str();

    CSpeciesDBEx back;
    ASSERT_EQ(back.LoadFromYamlText(yaml.str(), "burcat.yaml", nullptr), 0);
    ASSERT_EQ(back.GetCount(), db.GetCount() - 1);
    for (int i = 0; i < back.GetCount(); ++i) {
        const CSpecie& read = *back.GetEntry(i).species;
        SCOPED_TRACE(read.GetName());
        // Named returns the first record of a name, which for ZNO is the one that was written, so
        // the comparison pairs the right records.
        const CSpecie* source = Named(db, read.GetName());
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(read.GetPhase(), source->GetPhase());
        double tmin = 0, tmax = 0, smin = 0, smax = 0;
        read.GetTemperatureRange(tmin, tmax);
        source->GetTemperatureRange(smin, smax);
        EXPECT_EQ(tmin, smin);
        EXPECT_EQ(tmax, smax);
        // Steps through the range in sixteenths, for AL(cr) about 45.9 K each. The range must not
        // be empty, or the step would be 0 and the loop would not end. Equality is exact, so the
        // YAML text must carry the numbers without loss.
        for (double t = tmin; t <= tmax; t += (tmax - tmin) / 16) {
            EXPECT_EQ(read.GetCpR(t), source->GetCpR(t)) << t;
            EXPECT_EQ(read.GetHRT(t), source->GetHRT(t)) << t;
            EXPECT_EQ(read.GetSR(t), source->GetSR(t)) << t;
        }
    }
}
