/*
 * Runs the command-line tool on small databases and judges it by exit status and printed text.
 * Most tests write YAML or THERMO text into the fixture's own folder, pass the returned paths to
 * Cli, and look for expected fragments in the captured streams. A result, even one that lists
 * faults, is expected on stdout, while usage and file errors are expected on stderr. The
 * conversion tests run the same subcommand on a source and on its YAML copy and compare the two
 * outputs as strings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CliFolderTest.h"
#include "CliRun.h"
#include "app/CheckFixtures.h"

namespace {

class CliFiles : public CliFolderTest {};

// Counts newline characters, so a last line without its newline would not be counted.
std::size_t LineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

TEST_F(CliFiles, CheckExitsWithThreeOnFaults) {
    const std::string clean = Write("clean.yaml", check_fixtures::kClean);
    const std::string faults = Write("faults.yaml", check_fixtures::kFaults);
    // The first coefficient makes Cp/R a constant 4.0 for one atom, above the gas limit of 3.5
    // named in the phase test below. The record gives a single warning, so the same file can show
    // that --strict turns it into a fault and status 0 into 3.
    const std::string warning = Write("warning.yaml",
                                      "species:\n- name: H\n  composition: {H: 1}\n"
                                      "  thermo: {model: NASA7, temperature-ranges: [300, 5000],\n"
                                      "    data: [[4.0, 0, 0, 0, 0, 25000, 0.5]]}\n");
    struct Case {
        std::string arguments;
        int status;
        const char* out;  // expected in stdout (or in stderr for statuses 1 and 2)
    };
    // The two runs on the faults file differ by one fault: the Cp/R jump of O2 is 0.0286, above
    // the default limit of 0.01 but below the 0.05 given with --cp, so 6 faults become 5. A bad
    // option value gives status 2 and an unreadable file gives 1, which keeps both apart from the
    // 3 for faults found.
    const Case cases[] = {
        {"check " + clean, 0, "4 species checked: 0 faults, 0 warnings\n"},
        {"check " + faults, 3, "9 species checked: 6 faults, 2 warnings\n"},
        {"check " + warning, 0, "1 species checked: 0 faults, 1 warning\n"},
        {"check --strict " + warning, 3, "1 species checked: 1 fault, 0 warnings\n"},
        {"check --cp 0.05 " + faults, 3, "9 species checked: 5 faults, 2 warnings\n"},
        {"check --cp x " + faults, 2, "--cp takes a number not below 0"},
        {"check --h -1 " + faults, 2, "--h takes a number not below 0"},
        {"check " + Path("missing.yaml"), 1, "Stream I/O error"},
    };
    for (const Case& c : cases) {
        const CliRun run = Cli(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.out << run.err;
        // Statuses 0 and 3 both mean that the check ran to its end, so their summary is sought in
        // stdout.
        const std::string& text = c.status == 1 || c.status == 2 ? run.err : run.out;
        EXPECT_NE(text.find(c.out), std::string::npos) << c.arguments << "\n" << text;
    }
    const CliRun tsv = Cli("check --tsv " + faults);
    EXPECT_EQ(tsv.out.substr(0, tsv.out.find('\n')), "Species\tSeverity\tWhat\tWhere\tBy how much");
    // One header line and a row for each finding: 1 + 6 faults + 2 warnings = 9. A summary line in
    // the table form would break this count.
    EXPECT_EQ(LineCount(tsv.out), 9u);
    // The leading newline ties the match to the start of a row, so a longer name ending in O2
    // cannot satisfy it.
    EXPECT_NE(tsv.out.find("\nO2\tfault\tCp/R jump\tat 1000 K\t0.0286 (limit 0.01)"),
              std::string::npos)
        << tsv.out;
}

// NASA writes a solid as records over adjacent ranges: one species, a note that leaves the status
// alone, even with --strict. Records whose ranges leave a gap are a fault.
TEST_F(CliFiles, CheckNotesOneSpeciesInSeveralRecords) {
    const std::string phases = MORVANE_TEST_DATA_DIR "/phases_thermo.inp";
    std::ifstream in(phases, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Both temperatures are searched for together because 1200 is also the upper end of the first
    // MgO(cr) range. The pair 1200 and 3098 picks out the start of the second one.
    const std::size_t upper = text.find("   1200.000   3098.000");
    // The test must stop here if the text is not found, since replace throws when its position is
    // past the end.
    ASSERT_NE(upper, std::string::npos);
    // Eleven characters replace eleven, so the columns after the number stay in place. The second
    // range now starts at 1300 K while the first still ends at 1200 K.
    const std::string gap = Write("gap_thermo.inp", text.replace(upper, 11, "   1300.000"));
    struct Case {
        std::string arguments;
        int status;
        const char* out;
    };
    // The species count stays 3 in the file with the gap too: the two MgO(cr) records count as one
    // name whether their ranges meet or not. What changes is the finding, from a note with status
    // 0 to a fault with status 3.
    const Case cases[] = {
        {"check " + phases, 0,
         "\nMgO(cr)            note     2 records over adjacent ranges     200-1200, 1200-3098 K"
         "    read as one species over 200-3098 K\n"
         "3 species checked: 0 faults, 0 warnings, 1 note\n"},
        {"check --strict " + phases, 0, "3 species checked: 0 faults, 0 warnings, 1 note\n"},
        {"check --tsv " + phases, 0,
         "\nMgO(cr)\tnote\t2 records over adjacent ranges\t200-1200, 1200-3098 K\t"
         "read as one species over 200-3098 K\n"},
        {"check " + gap, 3, "3 species checked: 1 fault, 0 warnings\n"},
        {"check --tsv " + gap, 3,
         "\nMgO(cr)\tfault\tGap between ranges of one name\tbetween 1200 and 1300 K\t"
         "lines 8 (200-1200 K) and 13 (1300-3098 K)\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = Cli(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.out << run.err;
        EXPECT_NE(run.out.find(c.out), std::string::npos) << c.arguments << "\n" << run.out;
    }
}

TEST_F(CliFiles, YamlConvertsAndEverySubcommandReadsIt) {
    const std::string yaml = Path("demo.yaml");
    const CliRun convert = Cli("convert " + kDemo + " " + yaml + " --to yaml");
    // The rest of the test reads the converted file, so a failed conversion ends it here.
    ASSERT_EQ(convert.status, 0) << convert.err;
    EXPECT_EQ(convert.err, "");
    const CliRun info = Cli("info " + yaml);
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("Loaded as: Cantera YAML\nSpecies: 9\n"), std::string::npos)
        << info.out;
    // The same values to the last printed digit (17 significant ones).
    const std::string eval = "eval --raw --T 300,999.5,1000,2500,5000 ";
    const CliRun fromText = Cli(eval + kDemo);
    const CliRun fromYaml = Cli(eval + yaml);
    EXPECT_EQ(fromYaml.status, 0) << fromYaml.err;
    EXPECT_EQ(fromYaml.out, fromText.out);
    EXPECT_EQ(Cli("filter --element C=1 " + yaml).out, Cli("filter --element C=1 " + kDemo).out);
    EXPECT_EQ(Cli("check " + yaml).status, Cli("check " + kDemo).status);

    const std::string bad = Write("bad.yaml", "species:\n- name: [H2\n");
    const CliRun broken = Cli("list " + bad);
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("CSpeciesDBEx: The YAML text does not parse: line 3, column 1: "),
              std::string::npos)
        << broken.err;
}

// A record of a plug-in class made of NASA-7 polynomials (Burcat's) is written as such, beside
// the built-in ones, and gives its values back.
TEST_F(CliFiles, YamlConvertWritesPlugInRecordsMadeOfPolynomials) {
    const std::string source = MORVANE_TEST_DATA_DIR "/burcat/burcat_and_chemkin.dat";
    const std::string yaml = Path("mixed.yaml");
    const CliRun convert = Cli("convert " + source + " " + yaml + " --to yaml");
    EXPECT_EQ(convert.status, 0) << convert.err;
    EXPECT_EQ(convert.err, "");
    const std::string eval = "eval --raw --T 300,999.5,1000,2500,5000 ";
    const CliRun fromYaml = Cli(eval + yaml);
    EXPECT_EQ(fromYaml.status, 0) << fromYaml.err;
    // Without this check the comparison below would also pass if the plug-in record were missing
    // from both outputs.
    EXPECT_NE(fromYaml.out.find("CH4   RRHO"), std::string::npos) << fromYaml.out;
    EXPECT_EQ(fromYaml.out, Cli(eval + source).out);
}

// Condensed and surface species of a YAML file are no gases: the classical limit of a gas's Cp
// does not apply to them, and the phase filter finds them.
TEST_F(CliFiles, YamlSpeciesTakeTheirPhasesInCheckAndFilter) {
    // Cp/R 12 for one atom is far above a gas's limit of 3.5.
    const std::string yaml =
        Write("condensed.yaml",
              "phases:\n"
              "- {name: gas, thermo: ideal-gas, species: [AR]}\n"
              "- {name: metal, thermo: fixed-stoichiometry, species: [CU]}\n"
              "species:\n"
              "- {name: AR, composition: {Ar: 1}, thermo: {model: NASA7,\n"
              "   temperature-ranges: [300, 5000], data: [[12, 0, 0, 0, 0, -3000, -60]]}}\n"
              "- {name: AL(L), composition: {Al: 1}, thermo: {model: NASA7,\n"
              "   temperature-ranges: [933, 6000], data: [[12, 0, 0, 0, 0, -3000, -60]]}}\n"
              "- {name: AL(cr), composition: {Al: 1}, thermo: {model: NASA7,\n"
              "   temperature-ranges: [300, 933], data: [[12, 0, 0, 0, 0, -3000, -60]]}}\n"
              "- {name: CU, composition: {Cu: 1}, thermo: {model: NASA7,\n"
              "   temperature-ranges: [300, 1358], data: [[12, 0, 0, 0, 0, -3000, -60]]}}\n");
    const CliRun check = Cli("check --tsv " + yaml);
    EXPECT_EQ(check.status, 0) << check.err;
    // AR is the counterpart to the two checks after it: it shows that the limit is applied to a
    // gas in this very file. Status 0 above means that the finding is not a fault.
    EXPECT_NE(check.out.find("AR\t"), std::string::npos) << check.out;
    EXPECT_EQ(check.out.find("AL("), std::string::npos) << check.out;
    EXPECT_EQ(check.out.find("CU"), std::string::npos) << check.out;
    const std::pair<const char*, const char*> filters[] = {
        {"gas", "AR\n"},
        {"liquid", "AL(L)\n"},
        {"solid", "AL(cr)\n"},
        {"condensed", "AL(cr)\nAL(L)\n"},
    };
    for (const auto& [phase, names] : filters) {
        const CliRun filter = Cli(std::string("filter --phase ") + phase + " " + yaml);
        EXPECT_EQ(filter.status, 0) << filter.err;
        // The whole output is compared, so an extra name fails as well. The names are not in file
        // order: AL(cr) comes before AL(L), although the file has them the other way round.
        EXPECT_EQ(filter.out, names) << phase;
    }
    EXPECT_NE(Cli("list --tsv " + yaml)
                  .out.find("CU\tSpecie (Chemkin-II with one temperature "
                            "interval)\tCondensed"),
              std::string::npos);
}
