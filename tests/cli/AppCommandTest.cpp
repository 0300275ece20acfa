/*
 * Runs the export, compare, reaction and filter commands through Cli, which takes an argument
 * string and hands back the exit status and the text of both output streams. One test goes through
 * refusals and help; the others run each command on the demo database and check its output or the
 * files it writes. Files go to a ScratchDir made for the test, so nothing is left behind. The
 * expected species names and counts depend on what the demo database holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "CliRun.h"
#include "app/TestSpecies.h"
#include "engine/EngineFixtures.h"
#include "species/NumberText.h"

namespace {

// getline yields nothing after a final tab, so an empty last cell is not returned, while empty
// cells in the middle are. A carriage return at the end of a line stays in the last cell.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
    return cells;
}

}  // namespace

TEST(CliApp, ExitStatusesOfExportCompareReactionAndFilter) {
    struct Case {
        std::string arguments;
        int status;
        const char* err;  // expected in stderr
    };
    // The target cannot be created. Options are judged first, so a bad step or range gives status
    // 2 here, and the write error appears only when everything else is in order.
    const std::string multi = "export --kind multi --target /nonexistent/x.txt ";
    // Status 2 means the command line itself is wrong, such as a missing option, a bad number or
    // an equation that cannot be read. Status 1 means a well-formed request failed on its data or
    // files, such as an unknown species, an unbalanced reaction or a path that cannot be opened.
    // Single quotes keep an equation with blanks together as one argument.
    const Case cases[] = {
        {"export --help", 0, ""},
        {"export " + kDemo, 2, "--kind must be separate, continuous or multi"},
        {"export --kind multi " + kDemo, 2, "--target PATH is needed"},
        {multi + "--step 0 " + kDemo, 2, "Step must be greater than 0 K"},
        {multi + "--from -5 " + kDemo, 2, "From must be greater than 0 K"},
        {multi + "--to 3e4x " + kDemo, 2, "take a number of kelvins"},
        {multi + "--species XYZ " + kDemo, 1, "no species XYZ"},
        {multi + kDemo, 1, "cannot write /nonexistent/x.txt"},
        {"export --kind continuous --target " + kDemo + " " + kDemo, 2, "will not overwrite"},
        {"compare --help", 0, ""},
        {"compare " + kDemo, 2, "expected two database files A and B"},
        {"compare " + kDemo + " /nonexistent/db.dat", 1, "Stream I/O error occured"},
        {"compare " + kDemo + " " + kDemo + " --save " + kDemo, 2, "will not overwrite"},
        {"compare " + kDemo + " " + kDemo + " --save /nonexistent/d.thdb", 1,
         "/nonexistent/d.thdb: No such file or directory"},
        {"reaction --help", 0, ""},
        {"reaction " + kDemo, 2, "expected FILE and EQUATION"},
        {"reaction " + kDemo + " 'CH4 O2 = CO2'", 2, "a '+' is missing before O2"},
        {"reaction " + kDemo + " 'CH4 + = CO2'", 2, "a '+' without a species after it"},
        {"reaction " + kDemo + " '+ CH4 = CO2'", 2, "a '+' without a species before it"},
        {"reaction " + kDemo + " 'CH4 + 2 O2'", 2, "no '=' between the reagents and the products"},
        {"reaction " + kDemo + " 'CH4 = CO2 = H2O'", 2, "more than one '='"},
        {"reaction " + kDemo + " '0 CH4 = CO2'", 2, "the coefficient 0 is not greater than 0"},
        {"reaction --step -25 " + kDemo + " 'N2 = N2'", 2, "Step must be greater than 0 K"},
        {"reaction --from 0 " + kDemo + " 'N2 = N2'", 2, "From must be greater than 0 K"},
        {"reaction " + kDemo + " 'H2 = H2'", 1, "no species H2 in"},
        {"reaction " + kDemo + " 'n2 = N2'", 1, "names are matched exactly"},
        {"reaction " + kDemo + " 'N2 = O2'", 1, "the reaction is not balanced"},
        {"filter --help", 0, ""},
        {"filter --phase plasma " + kDemo, 2,
         "--phase must be gas, liquid, solid, condensed, surface or other"},
        {"filter --charge 0 " + kDemo, 2, "--charge takes"},
        {"filter --charge '>x' " + kDemo, 2, "--charge takes"},
        {"filter --element Xq=1 " + kDemo, 2, "no element Xq"},
        {"filter --element C=0 " + kDemo, 2, "must be 1 to 20"},
        {"filter --element C=21 " + kDemo, 2, "must be 1 to 20"},
        {"filter --element C " + kDemo, 2, "SYMBOL=COUNT or SYMBOL>=COUNT"},
        {"filter --element C=1 --element 'c>=2' " + kDemo, 2, "element C is given twice"},
    };
    for (const Case& c : cases) {
        const CliRun run = Cli(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.err;
        // An empty expected text is found in any string, so the help cases check the status alone.
        EXPECT_NE(run.err.find(c.err), std::string::npos) << c.arguments << "\n" << run.err;
    }
}

TEST(CliApp, ExportMapsItsOptionsOntoTheTable) {
    ScratchDir dir("cli-export");
    // Only the upper bound is given, so the rows at 300 and 310 also fix the default start and
    // step. ch4 is accepted for CH4, though the reaction command insists on exact names.
    const CliRun multi = Cli("export --kind multi --target " + dir.File("m.txt") +
                             " --to 310 --no-s --absolute-h --species O2 --species ch4 " + kDemo);
    ASSERT_EQ(multi.status, 0) << multi.err;
    const std::vector<std::string> lines = Lines(ReadBytes(dir.File("m.txt")));
    ASSERT_EQ(lines.size(), 3u);
    // Columns follow the database's spelling and put CH4 before O2, although O2 was asked for
    // first. Without S there are two columns per species, five with T.
    EXPECT_EQ(lines[0], "T,K     \tCp(CH4)\tH(CH4)\tCp(O2)\tH(O2)\r");
    EXPECT_EQ(Cells(lines[1]).size(), 5u);
    EXPECT_EQ(Cells(lines[1])[0], " 300.0");
    EXPECT_EQ(Cells(lines[2])[0], " 310.0");

    const CliRun separate =
        Cli("export --kind separate --target " + dir.Path().string() +
            " --ext dat --from 1000 --to 1000 --species O2- --species O2 --species O2 " + kDemo);
    ASSERT_EQ(separate.status, 0) << separate.err;
    // O2 was asked for twice and gives one file. m.txt is left from the first export. The order is
    // by character code: '-' sorts before '.', and capitals before small letters.
    EXPECT_EQ(FileNames(dir.Path()), (std::vector<std::string>{"O2-.dat", "O2.dat", "m.txt"}));
    EXPECT_EQ(Lines(ReadBytes(dir.File("O2-.dat"))).size(), 4u);

    // A database named like one of the files the export would write stays as it is.
    const std::string database = ReadBytes(kDemo);
    // The stream is a temporary, destroyed at the end of this statement, so the file is written
    // out and closed before the command reads it. Exporting O2 with the default extension would
    // produce this same name.
    std::ofstream(dir.File("O2.txt"), std::ios::binary) << database;
    const CliRun over =
        Cli("export --kind separate --target " + dir.Path().string() + " " + dir.File("O2.txt"));
    EXPECT_EQ(over.status, 2);
    EXPECT_NE(over.err.find("will not overwrite the input file"), std::string::npos) << over.err;
    // The status alone would not show whether the input had been damaged before the refusal, so
    // the bytes are compared too.
    EXPECT_EQ(ReadBytes(dir.File("O2.txt")), database);
}

TEST(CliApp, CompareListsRowsAndSavesTheDifference) {
    ScratchDir dir("cli-compare");
    {
        std::ofstream other(dir.File("other.dat"), std::ios::binary);
        other << ChemkinBlockNamed("co2") << ChemkinBlockNamed("XE");
    }
    const CliRun run =
        Cli("compare " + kDemo + " " + dir.File("other.dat") + " --save " + dir.File("d.thdb"));
    ASSERT_EQ(run.status, 0) << run.err;
    // Only species held by one side are listed. CO2 is missing from the list because the other
    // file has it as co2, and names are compared without regard to case. That leaves eight of the
    // nine demo species, plus XE.
    EXPECT_EQ(run.out,
              "AR\tPresent\tNot present\n"
              "C(S)\tPresent\tNot present\n"
              "CH4\tPresent\tNot present\n"
              "H2O\tPresent\tNot present\n"
              "H2O(L)\tPresent\tNot present\n"
              "N2\tPresent\tNot present\n"
              "O2\tPresent\tNot present\n"
              "O2-\tPresent\tNot present\n"
              "XE\tNot present\tPresent\n");
    // Loading the saved file again shows that it is a readable database with exactly the listed
    // species, from both sides.
    CSpeciesDBEx back;
    ASSERT_EQ(back.LoadFromText(dir.File("d.thdb"), nullptr), 0);
    EXPECT_EQ(Names(back), (std::vector<std::string>{"AR", "C(S)", "CH4", "H2O", "H2O(L)", "N2",
                                                     "O2", "O2-", "XE"}));
}

TEST(CliApp, ReactionPrintsTheEquationAndAConsistentTable) {
    const std::string equation = " 'CH4 + 2 O2 = CO2 + 2 H2O'";
    const CliRun run = Cli("reaction --from 300 --to 400 --step 50 " + kDemo + equation);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 6u) << run.out;
    // The two escaped bytes are the middle dot in UTF-8. A hex escape takes in every hex digit
    // that follows, which works here because O and H are not hex digits; a species beginning with
    // A to F would need the literal split at that point.
    EXPECT_EQ(lines[0], "Equation: CH4+2\xC2\xB7O2 = CO2+2\xC2\xB7H2O");
    EXPECT_EQ(lines[1], "Balanced: yes");
    EXPECT_EQ(lines[2], "T\tG[J/mol]\tlgKp\tlgKc\tdH[kJ/mol]");
    const double temperatures[] = {300, 350, 400};
    for (int i = 0; i < 3; ++i) {
        // Three lines, the equation, the balance and the column names, stand before the first
        // temperature.
        const std::vector<std::string> cells = Cells(lines[3 + i]);
        ASSERT_EQ(cells.size(), 5u);
        const double t = ParseDouble(cells[0]);
        EXPECT_EQ(t, temperatures[i]);
        // lg(Kp) = -G / (R T ln 10); moles do not change, so Kc = Kp.
        const double lgKp = -ParseDouble(cells[1]) / (8.31451 * t * std::log(10.0));
        EXPECT_NEAR(ParseDouble(cells[2]), lgKp, 1e-8 * std::fabs(lgKp));
        // Compared as text, so the two columns must agree in every printed digit. A reaction that
        // changes the number of moles of gas would not fit this check.
        EXPECT_EQ(cells[3], cells[2]);
    }

    const CliRun down = Cli("reaction --inverse --from 300 --to 400 --step 50 " + kDemo + equation);
    ASSERT_EQ(down.status, 0) << down.err;
    const std::vector<std::string> rows = Lines(down.out);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(Cells(rows[2])[0], "1000/T");
    // The table runs from the highest temperature down, so that 1000/T rises: 1000/400 = 2.5 comes
    // first and 1000/300 = 3.333333333 last.
    EXPECT_EQ(Cells(rows[3])[0], "2.5");
    EXPECT_EQ(Cells(rows[5])[0], "3.333333333");

    const CliRun unbalanced = Cli("reaction " + kDemo + " 'CH4 + O2 = CO2 + H2O'");
    EXPECT_EQ(unbalanced.status, 1);
    // The equation and the verdict are still printed, but no table follows. Hydrogen is 4 against
    // 2 and oxygen 2 against 3.
    EXPECT_EQ(unbalanced.out, "Equation: CH4+O2 = CO2+H2O\nBalanced: no\n");
}

TEST(CliApp, FilterPrintsThePassingNames) {
    struct Case {
        const char* options;
        const char* out;
    };
    // Without --exact or --only-included, an element condition says nothing about other elements:
    // C=1 also passes CH4 and CO2, and --exact leaves only C(S). For O=2, --only-included drops
    // CO2 for its carbon, and O2- as well. Conditions of different kinds must hold together: H2O
    // has two hydrogens but is a gas, so only H2O(L) is left.
    const Case cases[] = {
        {"", "AR\nC(S)\nCH4\nCO2\nH2O\nH2O(L)\nN2\nO2\nO2-\n"},
        {"--element C=1", "C(S)\nCH4\nCO2\n"},
        {"--element C=1 --exact", "C(S)\n"},
        {"--element O=2", "CO2\nO2\nO2-\n"},
        {"--element O=2 --only-included", "O2\n"},
        {"--element 'H>=2' --phase condensed", "H2O(L)\n"},
        {"--phase gas --charge '!=0'", "O2-\n"},
        {"--charge '<0'", ""},
    };
    for (const Case& c : cases) {
        const CliRun run = Cli("filter " + std::string(c.options) + " " + kDemo);
        // A filter that nothing passes is no error: the output is empty and the status is still 0.
        EXPECT_EQ(run.status, 0) << c.options << "\n" << run.err;
        EXPECT_EQ(run.out, c.out) << c.options;
    }
}
