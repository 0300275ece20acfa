#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>

#include "engine/DatabaseCodes.h"
#include "engine/EngineFixtures.h"
#include "engine/MemoryInputStream.h"
#include "engine/yaml/CanteraYamlReader.h"
#include "engine/yaml/CanteraYamlWriter.h"
#include "engine/yaml/YamlText.h"
#include "species/ChemkinBlockReader.h"
#include "species/ChemkinSpecie.h"
#include "species/ElementTable.h"
#include "species/NasaTestSupport.h"

namespace {

std::string WriteYaml(const CSpeciesDBEx& db, std::ostream* log = nullptr) {
    std::ostringstream out;
    EXPECT_EQ(db.SaveToStream(out, FORMAT_CANTERA_YAML, log), 0);
    return out.str();
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The coefficient sets and inner bounds of two records of one class, bit for bit.
bool SameCoefficients(const CSpecie& a, const CSpecie& b) {
    const auto same = [](const double* x, const double* y, int n) {
        return std::memcmp(x, y, sizeof(double) * static_cast<std::size_t>(n)) == 0;
    };
    if (const auto* k = dynamic_cast<const CChemkinSpecie*>(&a)) {
        const auto& l = dynamic_cast<const CChemkinSpecie&>(b);
        return same(k->GetCoefficients(), l.GetCoefficients(), 7) &&
               same(k->GetUpperCoefficients(), l.GetUpperCoefficients(), 7) &&
               SameBits(k->GetCommonTemperature(), l.GetCommonTemperature());
    }
    if (const auto* k = dynamic_cast<const CChemkinSpecieLite*>(&a))
        return same(k->GetCoefficients(),
                    dynamic_cast<const CChemkinSpecieLite&>(b).GetCoefficients(), 7);
    const auto& n = dynamic_cast<const CNASASpecie1&>(a);
    const auto& m = dynamic_cast<const CNASASpecie1&>(b);
    bool equal = same(n.GetCoefficients(), m.GetCoefficients(), NasaPolynomial::kSetSize) &&
                 SameBits(n.GetFirstUpperBound(), m.GetFirstUpperBound());
    if (const auto* n2 = dynamic_cast<const CNASASpecie2*>(&n)) {
        const auto& m2 = dynamic_cast<const CNASASpecie2&>(m);
        equal = equal &&
                same(n2->GetSecondCoefficients(), m2.GetSecondCoefficients(),
                     NasaPolynomial::kSetSize) &&
                SameBits(n2->GetSecondUpperBound(), m2.GetSecondUpperBound());
    }
    if (const auto* n3 = dynamic_cast<const CNASASpecie3*>(&n))
        equal = equal && same(n3->GetThirdCoefficients(),
                              dynamic_cast<const CNASASpecie3&>(m).GetThirdCoefficients(),
                              NasaPolynomial::kSetSize);
    return equal;
}

// Every species of @p read matches the one of @p original at the same ordinal: name, class,
// composition, charge, range, and Cp/R, H/RT, S/R to the last bit at every @p step kelvin and at
// each bound.
void ExpectSameSpecies(const CSpeciesDBEx& original, const CSpeciesDBEx& read, double step) {
    ASSERT_EQ(read.GetCount(), original.GetCount());
    for (int i = 0; i < original.GetCount(); ++i) {
        const CSpecie& a = *original.GetEntry(i).species;
        const CSpecie& b = *read.GetEntry(i).species;
        ASSERT_EQ(b.GetName(), a.GetName());
        EXPECT_EQ(typeid(b), typeid(a)) << a.GetName();
        EXPECT_EQ(*b.GetComposition(), *a.GetComposition()) << a.GetName();
        EXPECT_EQ(b.GetCharge(), a.GetCharge()) << a.GetName();
        EXPECT_EQ(b.GetPhase(), a.GetPhase()) << a.GetName();
        EXPECT_TRUE(SameCoefficients(a, b)) << a.GetName();
        double amin, amax, bmin, bmax;
        a.GetTemperatureRange(amin, amax);
        b.GetTemperatureRange(bmin, bmax);
        EXPECT_TRUE(SameBits(amin, bmin) && SameBits(amax, bmax)) << a.GetName();
        for (double t = amin; t <= amax + step; t += step) {
            const double at = std::min(t, amax);
            ASSERT_TRUE(SameBits(a.GetCpR(at), b.GetCpR(at))) << a.GetName() << " at " << at;
            ASSERT_TRUE(SameBits(a.GetHRT(at), b.GetHRT(at))) << a.GetName() << " at " << at;
            ASSERT_TRUE(SameBits(a.GetSR(at), b.GetSR(at))) << a.GetName() << " at " << at;
        }
    }
}

// A name given to several records (NASA's condensed species over adjacent ranges) is written
// once, for its first record: the file holds each name's first record, and the save says so.
void RoundTrip(const CSpeciesDBEx& original, double step) {
    // Names are compared as written: "CO" and "Co" are two species.
    CSpeciesDBEx firsts;
    std::set<std::string> names;
    for (int i = 0; i < original.GetCount(); ++i)
        if (names.insert(original.GetEntry(i).species->GetName()).second)
            firsts.AddCopy(original.GetEntry(i));
    const bool duplicates = firsts.GetCount() != original.GetCount();
    std::ostringstream out;
    EXPECT_EQ(original.SaveToStream(out, FORMAT_CANTERA_YAML, nullptr),
              duplicates ? DB_SPECIE_NOT_SAVED : 0);
    const std::string yaml = out.str();
    EXPECT_TRUE(WriteYaml(firsts) == yaml);
    ASSERT_TRUE(CanteraYamlReader::Recognises(yaml));
    CSpeciesDBEx read;
    std::string detail;
    ASSERT_EQ(read.LoadFromYamlText(yaml, "round.yaml", nullptr, &detail), 0) << detail;
    ExpectSameSpecies(firsts, read, step);
    // Written again, the file is the same: nothing was lost on the way back.
    EXPECT_EQ(WriteYaml(read), yaml);
}

const char kOneInterval[] =
    "AR                L 6/88AR  1               G   300.000  5000.000 5000.00      1\n"
    "+0.00000000E+00+0.00000000E+00+0.00000000E+00+0.00000000E+00+0.00000000E+00    2\n"
    "+0.00000000E+00+0.00000000E+00+2.50000000E+00+0.00000000E+00+0.00000000E+00    3\n"
    "+0.00000000E+00+0.00000000E+00-7.45375000E+02+4.36600000E+00                   4\n";

}  // namespace

TEST(CanteraYaml, WritesNasa7WithRangesDataAndNote) {
    CSpeciesDBEx db;
    ASSERT_EQ(LoadText(db, ChemkinBlockNamed("CH4") + kOneInterval), 0);
    EXPECT_EQ(WriteYaml(db),
              "phases:\n"
              "- name: gas\n"
              "  thermo: ideal-gas\n"
              "  elements: [Ar, C, H]\n"
              "  species: [AR, CH4]\n"
              "species:\n"
              "- name: AR\n"
              "  composition: {Ar: 1}\n"
              "  thermo:\n"
              "    model: NASA7\n"
              "    temperature-ranges: [300.0, 5000.0]\n"
              "    data:\n"
              "    - [2.5, 0.0, 0.0, 0.0, 0.0, -745.375, 4.366]\n"
              "    note: L6/88\n"
              "- name: CH4\n"
              "  composition: {C: 1, H: 4}\n"
              "  thermo:\n"
              "    model: NASA7\n"
              "    temperature-ranges: [300.0, 1000.0, 5000.0]\n"
              "    data:\n"
              "    - [4.2, -0.003, 3.0e-05, -2.5e-08, 7.0e-12, -10200.0, -0.97]\n"
              "    - [1.8, 0.0095, -3.3e-06, 5.2e-10, -3.0e-14, -10706.0, 15.5]\n"
              "    note: T 1/99\n");
}

TEST(CanteraYaml, TextsThatNeedQuotesAreQuoted) {
    const std::pair<std::string, const char*> cases[] = {
        {"CH2(S)", "CH2(S)"},
        {"true", "\"true\""},
        {"1-C4H8", "\"1-C4H8\""},
        {"*CH2", "\"*CH2\""},
        {"A: B", "\"A: B\""},
        {"caf\xE9", "\"caf\xC3\xA9\""},
        {std::string("CH4 \0", 5), "\"CH4 \\x00\""},  // a zero byte written bare broke the file
    };
    for (const auto& [name, written] : cases) {
        // Records from a binary image may hold any bytes in their names.
        ParsedChemkinBlock fields;
        fields.name = name;
        fields.tlow = 300, fields.thigh = 5000, fields.tcommon = 1000;
        fields.lower[0] = fields.upper[0] = 3.5;
        fields.composition.emplace(FindElement("C"), 1);
        std::unique_ptr<CSpecie> specie(CChemkinSpecie::FromFields(fields));
        std::ostringstream out;
        ASSERT_TRUE(CanteraYamlWriter::Write(out, {specie.get()}, nullptr, nullptr));
        EXPECT_NE(out.str().find(std::string("- name: ") + written + "\n"), std::string::npos)
            << out.str();
        CSpeciesDBEx read;
        ASSERT_EQ(read.LoadFromYamlText(out.str(), "q.yaml", nullptr), 0) << out.str();
        EXPECT_EQ(read.GetEntry(0).species->GetName(), name);
    }
}

TEST(CanteraYaml, ChemkinFixtureRoundTripsToTheLastBit) {
    CSpeciesDBEx db;
    ASSERT_EQ(LoadText(db, ChemkinBlockNamed("CH4") + ChemkinBlockNamed("O2-") + kOneInterval), 0);
    RoundTrip(db, 0.5);
}

TEST(CanteraYaml, NasaFixtureRoundTripsWithNoteAndCode) {
    using namespace nasa_test;
    CSpeciesDBEx db;
    ASSERT_EQ(LoadText(db, Join(kIon) + Join(kHO2) + Join(kAr)), 0);
    RoundTrip(db, 0.5);
    const std::string yaml = WriteYaml(db);
    EXPECT_NE(yaml.find("    model: NASA9\n    temperature-ranges: [200.0, 1000.0, 6000.0, "
                        "20000.0]\n"),
              std::string::npos)
        << yaml;
    EXPECT_NE(yaml.find("note: \"made-up three-interval fit [tst 24]\""), std::string::npos)
        << yaml;
    EXPECT_NE(yaml.find("composition: {E: -1, \"N\": 2}"), std::string::npos) << yaml;
    CSpeciesDBEx read;
    ASSERT_EQ(read.LoadFromYamlText(yaml, "nasa.yaml", nullptr), 0);
    EXPECT_EQ(read.FindSpecie("Ar")->GetComment(), "tst 24; made-up three-interval fit");
    EXPECT_EQ(read.FindSpecie("N2+")->GetCharge(), -1);
}

TEST(CanteraYaml, PublicDatabasesRoundTripToTheLastBit) {
    const std::string gri = MORVANE_SHARED_DATA_DIR "/gri30_thermo.dat";
    const std::string cea = MORVANE_SHARED_DATA_DIR "/cea_thermo.inp";
    if (!std::filesystem::exists(gri) || !std::filesystem::exists(cea))
        GTEST_SKIP() << "public databases not present";
    CSpeciesDBEx chemkin;
    ASSERT_EQ(chemkin.LoadFromText(gri, nullptr), 0);
    ASSERT_EQ(chemkin.GetCount(), 53);
    RoundTrip(chemkin, 0.25);
    CSpeciesDBEx nasa;
    {
        // Its header of reference codes is no data: step over it.
        LogModeScope smart(LOG_DISABLE, true);
        ASSERT_EQ(nasa.LoadFromText(cea, nullptr), 0);
    }
    ASSERT_GT(nasa.GetCount(), 1000);
    RoundTrip(nasa, 10.0);
}

TEST(CanteraYaml, RecognisesATopLevelSpeciesOrPhasesKeyOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"species:\n- name: H2\n", true},
        {"\xEF\xBB\xBFspecies: []\n", true},
        {"description: x\nphases: []\nspecies:\r\n- name: H2\r\n", true},
        {"species: # list\n", true},
        // A file of phases is Cantera's too, and is told that it holds no species list.
        {"phases:\n  species: [H2]\n", true},
        {"  phases:\n", false},
        {"speciesList:\n", false},
        {"SPECIES\nH2 O2\nEND\n", false},
        {"", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(CanteraYamlReader::Recognises(text), expected) << text;
}

TEST(CanteraYaml, ParserErrorsGiveLineAndColumn) {
    const std::pair<const char*, const char*> cases[] = {
        {"species:\n- name: H2\n  composition: {H: 2\n", "line 4, column 1: "},
        {"species:\n  - [1, 2\n", "line 3, column 1: "},
        {"species:\n  - a\n - b\n", "line 3, column 2: "},
    };
    for (const auto& [text, where] : cases) {
        CSpeciesDBEx db;
        std::ostringstream log;
        std::string detail;
        EXPECT_EQ(db.LoadFromYamlText(text, "bad.yaml", &log, &detail),
                  CanteraYamlReader::kParseError)
            << text;
        EXPECT_EQ(detail.rfind(where, 0), 0u) << text << "\n" << detail;
        EXPECT_NE(log.str().find("CSpeciesDBEx: The YAML text does not parse: " + detail),
                  std::string::npos)
            << log.str();
        EXPECT_EQ(db.GetCount(), 0);
    }
    CSpeciesDBEx db;
    EXPECT_EQ(db.LoadFromYamlText("species: 5\n", "x.yaml", nullptr),
              CanteraYamlReader::kNoSpeciesList);
}

TEST(CanteraYaml, EntriesThatCannotBeReadAreSkippedByName) {
    const char* const text =
        "species:\n"
        "- name: H2\n"
        "  composition: {H: 2}\n"
        "  thermo: {model: NASA7, temperature-ranges: [200, 1000, 3500],\n"
        "    data: [[2.3, 0.008, -1.9e-05, 2.0e-08, -7.4e-12, -917.9, 0.68],\n"
        "           [3.3, -4.9e-05, 5.0e-07, -1.8e-10, 2.0e-14, -950.2, -3.2]]}\n"
        "- name: H2O(L)\n"
        "  composition: {H: 2, O: 1}\n"
        "  thermo: {model: Shomate, temperature-ranges: [298, 500], data: [[1, 2, 3, 4, 5, 6, "
        "7]]}\n"
        "- name: OH\n"
        "  composition: {O: 1, H: 1}\n"
        "  thermo: {model: NASA7, temperature-ranges: [200, 1000, 3500],\n"
        "    data: [[1, 2, 3], [1, 2, 3, 4, 5, 6, 7]]}\n"
        "- name: XY\n"
        "  composition: {Xq: 1}\n"
        "  thermo: {model: NASA7, temperature-ranges: [200, 3500], data: [[1, 2, 3, 4, 5, 6, 7]]}\n"
        "- name: C-half\n"
        "  composition: {C: 0.5}\n"
        "  thermo: {model: NASA7, temperature-ranges: [200, 3500], data: [[1, 2, 3, 4, 5, 6, 7]]}\n"
        "- name: Many\n"
        "  composition: {C: 1}\n"
        "  thermo: {model: NASA9, temperature-ranges: [200, 1000, 6000, 20000, 50000],\n"
        "    data: [[1, 2, 3, 4, 5, 6, 7, 8, 9], [1, 2, 3, 4, 5, 6, 7, 8, 9],\n"
        "           [1, 2, 3, 4, 5, 6, 7, 8, 9], [1, 2, 3, 4, 5, 6, 7, 8, 9]]}\n"
        "- just a text\n"
        "- name: NoThermo\n"
        "  composition: {C: 1}\n";
    CSpeciesDBEx db;
    std::ostringstream log;
    EXPECT_EQ(db.LoadFromYamlText(text, "mixed.yaml", &log), 1007);
    EXPECT_EQ(Names(db), std::vector<std::string>{"H2"});
    EXPECT_NE(dynamic_cast<const CChemkinSpecie*>(db.FindSpecie("H2")), nullptr);
    const std::vector<std::string> lines = Lines(log.str());
    const std::vector<std::string> expected = {
        "\tSpecie name: \"H2\"",
        "Species \"H2O(L)\" skipped: thermo model \"Shomate\" is not read.",
        "Species \"OH\" skipped: NASA7 data must be a list of 7 numbers.",
        "Species \"XY\" skipped: unknown element \"Xq\" in the composition.",
        "Species \"C-half\" skipped: the count of C is not a whole number.",
        "Species \"Many\" skipped: NASA9 thermo with 4 temperature ranges; records hold at most 3.",
        "Entry 7 of the species list skipped: the entry is not a mapping.",
        "Species \"NoThermo\" skipped: no thermo.",
        "7 species skipped.",
    };
    EXPECT_EQ(lines, expected);
}

TEST(CanteraYaml, RecordsWithoutACanteraModelAreRefusedAndCounted) {
    class PlugInSpecie : public CSpecie {
    public:
        CSpecie* Clone() const override { return new PlugInSpecie; }
        bool Save(std::ostream&) const override { return true; }
        const std::string& GetText() const override { return m_name; }
        const std::string& GetName() const override { return m_name; }
        int GetCharge() const override { return 0; }
        double GetWeight() const override { return 1; }
        int GetPhase() const override { return 0; }
        const Composition* GetComposition() const override { return &m_composition; }
        double GetSR(double) const override { return 1; }
        double GetHRT(double) const override { return 1; }
        double GetCpR(double) const override { return 1; }
        void GetTemperatureRange(double& a, double& b) const override { a = 300, b = 1000; }

    private:
        std::string m_name = "PLUG";
        Composition m_composition;
    };
    CSpeciesDBEx db;
    ASSERT_EQ(LoadText(db, ChemkinBlockNamed("CH4")), 0);
    db.Add(PlugInSpecie(), "plug-in");
    std::ostringstream log;
    int refused = 0;
    std::vector<const CSpecie*> species = {db.GetEntry(0).species.get(),
                                           db.GetEntry(1).species.get()};
    std::ostringstream out;
    EXPECT_TRUE(CanteraYamlWriter::Write(out, species, &log, &refused));
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(log.str(), "Specie \"PLUG\" not written: its layout has no Cantera thermo model.\n");
    CSpeciesDBEx read;
    ASSERT_EQ(read.LoadFromYamlText(out.str(), "x.yaml", nullptr), 0);
    EXPECT_EQ(Names(read), std::vector<std::string>{"CH4"});

    // The database's save says so by its code, as for THERMO text, with or without a log; the
    // species it can write are written all the same.
    for (const bool logged : {true, false}) {
        SCOPED_TRACE(logged);
        std::ostringstream saveLog, saved;
        EXPECT_EQ(db.SaveToStream(saved, FORMAT_CANTERA_YAML, logged ? &saveLog : nullptr),
                  DB_SPECIE_NOT_SAVED);
        EXPECT_EQ(saved.str(), out.str());
        if (logged) {
            EXPECT_EQ(saveLog.str(),
                      "Specie \"PLUG\" not written: its layout has no Cantera thermo model.\n"
                      "1 specie was not written to Cantera YAML (each named above).\n"
                      "CSpeciesDBEx: Save of a specie failed\n");
        }
    }
    // Without the refused record nothing is refused.
    db.Delete(1);
    std::ostringstream goodLog;
    EXPECT_EQ(WriteYaml(db, &goodLog), out.str());
    EXPECT_EQ(goodLog.str(), "");
}

TEST(CanteraYaml, NumbersReadBackToTheSameDoubles) {
    const double values[] = {
        0.1,  1.0 / 3.0, -2.2250738585072014e-308, 4.9e-324, 1.7976931348623157e308, 6.02214076e23,
        -0.0, 1e21,      123456789012345680.0};
    for (double value : values) {
        const std::string text = YamlText::FormatNumber(value);
        double back = 0;
        ASSERT_TRUE(YamlText::ParseNumber(text, back)) << text;
        EXPECT_TRUE(SameBits(back, value)) << text;
        EXPECT_NE(text.find('.'), std::string::npos) << text;
    }
    double v;
    EXPECT_TRUE(YamlText::ParseNumber("+1.5", v) && v == 1.5);
    EXPECT_TRUE(YamlText::ParseNumber("-.inf", v) && std::isinf(v) && v < 0);
    EXPECT_TRUE(YamlText::ParseNumber("1e999", v) && std::isinf(v));
    EXPECT_FALSE(YamlText::ParseNumber("1,5", v));
    EXPECT_FALSE(YamlText::ParseNumber("abc", v));
    EXPECT_FALSE(YamlText::ParseNumber("", v));
}
