// The command-line tool on files as people keep them: a mechanism file in every command, a load
// that stops saying where, a file from which nothing loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CliFolderTest.h"
#include "CliRun.h"
#include "engine/RealFilesFixtures.h"

using namespace cli_support;

namespace {

// Adds nothing to the base fixture and only gives these tests a suite name of their own.
class RealFilesCli : public CliFolderTest {};

}  // namespace

TEST_F(RealFilesCli, EveryCommandReadsAMechanismFileAndSaysWhereALoadStops) {
    const std::string mechanism = Write("mech.inp", MechanismFile());
    std::string wideLine = Line1("BIN7AJ", "");
    // Offset 23 is column 24, and the new text is 11 characters long like the part it replaces, so
    // the later columns stay put. C lands in column 24 and " 1250" in columns 25-29, the field
    // that the refusal names.
    wideLine.replace(23, 11, "C 1250H 812");
    const std::string header = "THERMO\n   300.000  1000.000  5000.000\n";
    const std::string wide = Write("wide.dat", header + Block(wideLine) + "END\n");
    const std::string comments = Write("comments.dat", "! nothing here\n");
    const std::string surface = Write("surface.dat", header + Block(Line1("PT(S)", "PT  1", "I")) +
                                                         Block(Line1("H2", "H   2")) + "END\n");
    // AR has a NASA7 entry that loads, while X uses another model and is passed over. The run
    // still ends with status 0 and a note.
    const std::string yaml =
        Write("skipped.yaml",
              "species:\n- name: AR\n  composition: {Ar: 1}\n  thermo: {model: NASA7, "
              "temperature-ranges: [300, 5000],\n    data: [[2.5, 0, 0, 0, 0, -745.375, 4.366]]}\n"
              "- name: X\n  composition: {Ar: 1}\n  thermo: {model: Shomate, temperature-ranges: "
              "[298, 500], data: [[1, 2, 3, 4, 5, 6, 7]]}\n");
    // Both texts are looked for as substrings. An empty one is found at position 0, so it checks
    // nothing.
    struct Case {
        std::string arguments;
        int status;
        std::string out;  // in stdout
        std::string err;  // in stderr
    };
    // Starts at the bare file name, because the folder that precedes it differs between runs.
    const std::string refusal =
        "wide.dat: CGenericFactory: No compatible data found in the stream: line 3: element "
        "field 1 (columns 25-29) holds \" 1250\", not an element symbol and a count of at most "
        "three digits: \"" +
        wideLine + "\"\n";
    // The same file can give different statuses: HO2 without data leaves info at 0 but makes check
    // return 3. For wide.dat the strict load ends with 1, while --smart steps over the four lines
    // of the block, 3 to 6, and ends with 0 although no species is left.
    const Case cases[] = {
        {"info " + mechanism, 0,
         "Species: 4\n  4\tSpecie (Chemkin-II with two temperature intervals)\n"
         "Declared in SPECIES: 5\nDeclared without thermo data: HO2\n",
         ""},
        {"list --tsv " + mechanism, 0, "\nH2\t", ""},
        {"filter " + mechanism, 0, "H2\nH2O\nO2\nOH\n", ""},
        {"check --tsv " + mechanism, 3,
         "HO2\tfault\tDeclared without thermo data\tSPECIES section\tnot in the THERMO ALL "
         "section\n",
         ""},
        {"check " + mechanism, 3, "4 species checked: 1 fault, 0 warnings\n", ""},
        {"eval --raw --T 1500 --species OH " + mechanism, 0, "OH\t1500\t3.6499999999999999\t", ""},
        {"info " + wide, 1, "Species: 0\n", refusal},
        {"info --smart " + wide, 0, "Species: 0\n",
         "wide.dat: smart loading stepped over 4 lines, the first at line 3: \""},
        {"info " + comments, 1, "", "comments.dat: no species found\n"},
        {"filter --phase surface " + surface, 0, "PT(S)\n", ""},
        {"list --tsv " + surface, 0,
         "PT(S)\tSpecie (Chemkin-II with two temperature "
         "intervals)\tSurface\t",
         ""},
        {"info " + yaml, 0, "Skipped: some species (--log FILE names them)\n", ""},
    };
    for (const Case& c : cases) {
        const CliRun run = Cli(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.out << run.err;
        EXPECT_NE(run.out.find(c.out), std::string::npos) << c.arguments << "\n" << run.out;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << c.arguments << "\n" << run.err;
        // Holds for each case, whatever status it expects: a failure must not come out as an
        // unregistered error.
        EXPECT_EQ(run.out.find("Nonregistered error"), std::string::npos) << c.arguments;
    }
}
