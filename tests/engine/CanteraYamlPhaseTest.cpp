#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/DatabaseCodes.h"
#include "engine/EngineFixtures.h"
#include "engine/yaml/CanteraPhases.h"
#include "engine/yaml/CanteraYamlReader.h"
#include "engine/yaml/YamlSections.h"
#include "species/PhaseSuffix.h"
#include "species/SpeciePhase.h"

namespace {

std::string Fixture() {
    std::ifstream in(MORVANE_TEST_DATA_DIR "/phases.yaml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string WriteYaml(const CSpeciesDBEx& db, int expected = 0, std::ostream* log = nullptr) {
    std::ostringstream out;
    EXPECT_EQ(db.SaveToStream(out, FORMAT_CANTERA_YAML, log), expected);
    return out.str();
}

std::vector<std::pair<std::string, int>> Phases(const CSpeciesDBEx& db) {
    std::vector<std::pair<std::string, int>> phases;
    for (int i = 0; i < db.GetCount(); ++i)
        phases.emplace_back(db.GetEntry(i).species->GetName(), db.GetEntry(i).species->GetPhase());
    return phases;
}

// The fixture's species by name order with the phase each must take.
const std::vector<std::pair<std::string, int>> kFixturePhases = {
    {"AL(cr)", PHASE_SOLID},       // in no phase: its name's mark
    {"AL(L)", PHASE_LIQUID},       // in no phase: its name's mark
    {"ALF3(a)", PHASE_SOLID},      // a crystal form
    {"ALUMINA", PHASE_CONDENSED},  // fixed-stoichiometry, the name says nothing more
    {"AR", PHASE_GAS},             // in no phase, no mark
    {"BaF2(b,c)", PHASE_SOLID},    // crystal forms joined
    {"CH2(S)", PHASE_GAS},         // in the gas phase; "(S)" is no mark anyway
    {"H(S)", PHASE_SURFACE},       // all of a section an ideal surface takes
    {"H2", PHASE_GAS},             // ideal-gas phase, with transport data stepped over
    {"H2O", PHASE_GAS},            // ideal-gas phase
    {"H2O(L)", PHASE_LIQUID},      // fixed-stoichiometry, the name says liquid
    {"O2", PHASE_GAS},             // ideal-gas phase
    {"PT(S)", PHASE_SURFACE},      // ideal surface
    {"SI-LATTICE", PHASE_SOLID},   // a lattice is a solid
};

}  // namespace

TEST(CanteraYamlPhase, SpeciesOfAnInputFileTakeThePhaseThatNamesThem) {
    const std::string text = Fixture();
    ASSERT_FALSE(text.empty());
    // The same file read part by part, read whole (a directive keeps the split from being
    // taken), and with its phases after the species, which a reading of the whole meets last.
    const std::size_t phases = text.find("phases:\n");
    const std::size_t species = text.find("species:\n-");
    const std::string phasesLast =
        text.substr(0, phases) + text.substr(species) + text.substr(phases, species - phases);
    const std::pair<const char*, std::string> cases[] = {
        {"as written", text},
        {"read whole", "%YAML 1.1\n---\n" + text},
        {"phases last, read whole", "%YAML 1.1\n---\n" + phasesLast},
    };
    for (const auto& [what, yaml] : cases) {
        SCOPED_TRACE(what);
        std::vector<YamlSections::Section> sections;
        EXPECT_EQ(YamlSections::Split(yaml, sections), yaml == text);
        CSpeciesDBEx db;
        std::ostringstream log;
        std::string detail;
        ASSERT_EQ(db.LoadFromYamlText(yaml, "phases.yaml", &log, &detail), 0)
            << detail << log.str();
        EXPECT_EQ(Phases(db), kFixturePhases);
    }
}

TEST(CanteraYamlPhase, NamesMarkThePhaseAsNasaTablesWriteIt) {
    const std::pair<const char*, int> cases[] = {
        {"Al(cr)", PHASE_SOLID},
        {"H2O(L)", PHASE_LIQUID},
        {"H2O(l)", PHASE_LIQUID},
        {"Al2O3(a)", PHASE_SOLID},
        {"BaF2(b,c)", PHASE_SOLID},
        {"SiO2(b-qz)", PHASE_SOLID},
        {"S(II)", PHASE_SOLID},
        {"Fe(crII)", PHASE_SOLID},
        {"BeF2(Lqz)", PHASE_SOLID},
        {"C(gr)", PHASE_SOLID},
        {"Mg(s)", PHASE_SOLID},
        {"B2O3(a')", PHASE_SOLID},
        {"CH2(S)", -1},
        {"C3H5(A)", -1},
        {"H2O", -1},
        {"HNO3(g)", PHASE_GAS},
        {"(L)", -1},
        {"X()", -1},
        {"C2H4(L", -1},
        {"N2(bc-x)", -1},
    };
    for (const auto& [name, phase] : cases) EXPECT_EQ(PhaseFromName(name), phase) << name;
}

TEST(CanteraYamlPhase, PhaseSurvivesAWriteAndAReadBack) {
    CSpeciesDBEx db;
    ASSERT_EQ(db.LoadFromYamlText(Fixture(), "phases.yaml", nullptr), 0);
    const std::string yaml = WriteYaml(db);
    // Cantera's Solution opens the file as its gas; the other species keep their phase in a key
    // Cantera ignores.
    EXPECT_EQ(yaml.rfind("phases:\n"
                         "- name: gas\n"
                         "  thermo: ideal-gas\n"
                         "  elements: [Ar, C, H, O]\n"
                         "  species: [AR, CH2(S), H2, H2O, O2]\n"
                         "species:\n",
                         0),
              0u)
        << yaml;
    EXPECT_NE(yaml.find("- name: ALUMINA\n  composition: {Al: 2, O: 3}\n  morvane-phase: "
                        "condensed\n"),
              std::string::npos);
    EXPECT_NE(yaml.find("- name: PT(S)\n  composition: {Pt: 1}\n  morvane-phase: surface\n"),
              std::string::npos);
    EXPECT_NE(yaml.find("- name: AL(L)\n  composition: {Al: 1}\n  morvane-phase: liquid\n"),
              std::string::npos);
    CSpeciesDBEx read;
    ASSERT_EQ(read.LoadFromYamlText(yaml, "again.yaml", nullptr), 0);
    EXPECT_EQ(Phases(read), kFixturePhases);
    EXPECT_EQ(WriteYaml(read), yaml);
}

TEST(CanteraYamlPhase, GasNamesThatStopAFlowListAreQuoted) {
    const char* const text =
        "species:\n"
        "- name: C3H6O,propanal\n"
        "  composition: {C: 3, H: 6, O: 1}\n"
        "  thermo: {model: NASA7, temperature-ranges: [300.0, 5000.0],\n"
        "    data: [[3.5, 0.0, 0.0, 0.0, 0.0, -1000.0, 5.0]]}\n"
        "- name: \"[X]\"\n"
        "  composition: {C: 1}\n"
        "  thermo: {model: NASA7, temperature-ranges: [300.0, 5000.0],\n"
        "    data: [[3.5, 0.0, 0.0, 0.0, 0.0, -1000.0, 5.0]]}\n";
    CSpeciesDBEx db;
    ASSERT_EQ(db.LoadFromYamlText(text, "comma.yaml", nullptr), 0);
    const std::string yaml = WriteYaml(db);
    EXPECT_NE(yaml.find("  species: [\"C3H6O,propanal\", \"[X]\"]\n"), std::string::npos) << yaml;
    EXPECT_NE(yaml.find("- name: C3H6O,propanal\n"), std::string::npos) << yaml;
    CSpeciesDBEx read;
    ASSERT_EQ(read.LoadFromYamlText(yaml, "again.yaml", nullptr), 0);
    EXPECT_EQ(Names(read), Names(db));
}

TEST(CanteraYamlWrite, ANameIsWrittenOnceAndTheOthersAreReported) {
    CSpeciesDBEx db;
    ASSERT_EQ(LoadText(db, ChemkinBlockNamed("CH4") + ChemkinBlockNamed("H2") +
                               ChemkinBlockNamed("CH4") + ChemkinBlockNamed("CH4")),
              0);
    ASSERT_EQ(db.GetCount(), 4);
    std::ostringstream log;
    const std::string yaml = WriteYaml(db, DB_SPECIE_NOT_SAVED, &log);
    EXPECT_EQ(Lines(log.str()),
              (std::vector<std::string>{
                  "Specie \"CH4\" not written: a species of that name is written before it.",
                  "Specie \"CH4\" not written: a species of that name is written before it.",
                  "2 species were not written to Cantera YAML (each named above).",
                  "CSpeciesDBEx: Save of a specie failed"}));
    EXPECT_NE(yaml.find("  species: [CH4, H2]\n"), std::string::npos) << yaml;
    EXPECT_EQ(yaml.find("- name: CH4\n"), yaml.rfind("- name: CH4\n"));
    CSpeciesDBEx read;
    ASSERT_EQ(read.LoadFromYamlText(yaml, "once.yaml", nullptr), 0);
    EXPECT_EQ(Names(read), (std::vector<std::string>{"CH4", "H2"}));
    // Names that differ in case are names of their own, as for Cantera.
    CSpeciesDBEx cases;
    ASSERT_EQ(LoadText(cases, ChemkinBlockNamed("CH2(S)") + ChemkinBlockNamed("CH2(s)")), 0);
    EXPECT_NE(WriteYaml(cases).find("  species: [CH2(S), CH2(s)]\n"), std::string::npos);
}

TEST(CanteraYamlNotes, NotesLongerThanTheRecordsHoldComeBackWhole) {
    const char* const text =
        "species:\n"
        "- name: H2\n"
        "  composition: {H: 2}\n"
        "  thermo:\n"
        "    model: NASA7\n"
        "    temperature-ranges: [200.0, 3500.0]\n"
        "    data:\n"
        "    - [2.34, 0.008, -1.9e-05, 2.0e-08, -7.4e-12, -917.9, 0.68]\n"
        "    note: |-\n"
        "      TPIS78 fitted by hand\n"
        "      second line: from another source\n"
        "- name: O2\n"
        "  composition: {O: 2}\n"
        "  thermo:\n"
        "    model: NASA9\n"
        "    temperature-ranges: [200.0, 1000.0]\n"
        "    data:\n"
        "    - [0.0, 0.0, 3.5, 0.0, 0.0, 0.0, 0.0, -1000.0, 4.0]\n"
        "  note: a species note of some length [reference-code-longer-than-six]\n"
        "- name: N2\n"
        "  composition: {N: 2}\n"
        "  thermo:\n"
        "    model: NASA7\n"
        "    temperature-ranges: [200.0, 3500.0]\n"
        "    data:\n"
        "    - [3.5, 0.0, 0.0, 0.0, 0.0, -1000.0, 4.0]\n"
        "    note: G 8/02\n";
    CSpeciesDBEx db;
    ASSERT_EQ(db.LoadFromYamlText(text, "notes.yaml", nullptr), 0);
    // The records hold what their text layouts have room for; the entries keep the rest.
    EXPECT_EQ(db.FindSpecie("H2")->GetComment(), "TPIS78 fitted by hand");
    EXPECT_EQ(db.FindSpecie("O2")->GetComment(), "refere; a species note of some length");
    EXPECT_EQ(db.GetEntry(db.FindOrdinal("H2", nullptr)).Note(),
              "TPIS78 fitted by hand\nsecond line: from another source");
    EXPECT_EQ(db.GetEntry(db.FindOrdinal("N2", nullptr)).Note(), "");
    const std::string yaml = WriteYaml(db);
    EXPECT_NE(yaml.find("    note: \"TPIS78 fitted by hand\\nsecond line: from another source\"\n"),
              std::string::npos)
        << yaml;
    EXPECT_NE(yaml.find("    note: \"a species note of some length "
                        "[reference-code-longer-than-six]\"\n"),
              std::string::npos)
        << yaml;
    EXPECT_NE(yaml.find("    note: G 8/02\n"), std::string::npos) << yaml;
    // Through a copy of the database, as a save of the selection makes, and back.
    CSpeciesDBEx copy;
    copy.Assign(db);
    CSpeciesDBEx read;
    ASSERT_EQ(read.LoadFromYamlText(WriteYaml(copy), "again.yaml", nullptr), 0);
    EXPECT_EQ(WriteYaml(read), yaml);
}

TEST(CanteraYaml, AliasesStandForTheirNodesAndRunawayAliasesStop) {
    const char* const anchors =
        "species:\n"
        "- &h2\n"
        "  name: H2\n"
        "  composition: &comp {H: 2}\n"
        "  thermo: &th {model: NASA7, temperature-ranges: [200, 1000, 3500], data: [&d [2.3, "
        "0.008, -1.9e-05, 2.0e-08, -7.4e-12, -917.9, 0.68], *d]}\n"
        "- {name: O2, composition: {O: 2}, thermo: *th}\n"
        "- *h2\n";
    CSpeciesDBEx db;
    ASSERT_EQ(db.LoadFromYamlText(anchors, "anchors.yaml", nullptr), 0);
    EXPECT_EQ(Names(db), (std::vector<std::string>{"H2", "H2", "O2"}));

    // Ten lists of ten aliases of the list before: 10^10 events if they were all repeated.
    std::string laughs = "species:\n- &a [x, x, x, x, x, x, x, x, x, x]\n";
    for (char c = 'b'; c <= 'k'; ++c) {
        laughs += std::string("- &") + c + " [";
        for (int i = 0; i < 10; ++i) laughs += std::string(i ? ", *" : "*") + char(c - 1);
        laughs += "]\n";
    }
    const std::pair<std::string, const char*> failing[] = {
        {laughs, " more than 262144 events"},
        {"species:\n- *nowhere\n", "line 2, column 3: the alias *nowhere names no anchor"},
        {"species: &s\n- *s\n", "stands inside the node it names"},
    };
    for (const auto& [text, why] : failing) {
        std::string detail;
        EXPECT_EQ(db.LoadFromYamlText(text, "bad.yaml", nullptr, &detail),
                  CanteraYamlReader::kParseError);
        EXPECT_NE(detail.find(why), std::string::npos) << detail;
    }
}

TEST(YamlSectionsTest, SplitsAtPlainKeysInTheFirstColumnOnly) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"a: 1\nb:\n- x\n  # note\n\nc: [1,\n  2]\n", {"a", "b", "c"}},
        {"\xEF\xBB\xBF# head\nspecies: []\n", {"species"}},
        {"gas-species:\n- name: H\nreactions: x\n", {"gas-species", "reactions"}},
        {"%YAML 1.1\n---\na: 1\n", {}},
        {"\"a\": 1\n", {}},
        {"{a: 1}\n", {}},
        {"  a: 1\n", {}},
        {"- a\n", {}},
        {"a: 1\n\tb: 2\n", {}},
        {"a: [1,\n2]\n", {}},
    };
    for (const auto& [text, keys] : cases) {
        std::vector<YamlSections::Section> sections;
        EXPECT_EQ(YamlSections::Split(text, sections), !keys.empty()) << text;
        std::vector<std::string> found;
        for (const auto& section : sections) found.emplace_back(section.key);
        if (!keys.empty()) {
            EXPECT_EQ(found, keys) << text;
        }
    }
}
