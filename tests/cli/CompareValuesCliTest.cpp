/*
 * Compares databases by value through the command-line tool and checks the resulting tables. The
 * fixture writes two small THERMO files whose differences are known in closed form, so the
 * expected deviations can be worked out by hand. The tests then vary the pairing, the temperature
 * window, the output form and the number of databases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "CliRun.h"
#include "app/TestSpecies.h"
#include "app/ValueFixtures.h"
#include "engine/EngineFixtures.h"

using namespace value_fixtures;

namespace {

// A and B of the closed-form pair: CH4 off by the known terms, X1 over disjoint ranges.
class CompareValuesCli : public ::testing::Test {
protected:
    // METHANE and CH4 in B have the same formula, but METHANE carries twice the terms of CH4, so a
    // wrong partner for A's CH4 shows in the numbers. X1 and x1 differ in case and have ranges
    // that do not meet, 200-1000 and 1500-3000 K. N2 has no partner in B.
    void SetUp() override {
        Write("a.dat", {{"CH4"}, {"X1", "G", "C   1H   4", 200, 1000, 600}, {"N2", "G", "N   2"}});
        Write("b.dat", {{"METHANE", "G", "C   1H   4", 200, 2000, 1000, kA2, kA3},
                        {"x1", "G", "C   1H   4", 1500, 3000, 2000},
                        {"CH4", "G", "C   1H   4", 200, 2000, 1000, kA2 / 2, kA3 / 2}});
    }
    void Write(const std::string& name, std::initializer_list<Block> blocks) {
        std::ofstream out(m_dir.File(name), std::ios::binary);
        for (const Block& block : blocks) out << Text(block);
    }
    std::string Files() const { return m_dir.File("a.dat") + " " + m_dir.File("b.dat"); }

    ScratchDir m_dir{"cli-compare-values"};
};

}  // namespace

TEST_F(CompareValuesCli, ExitStatusesAndUsage) {
    struct Case {
        std::string arguments;
        int status;
        const char* err;
    };
    // The last case alone has a valid command line, so it gives 1 for the unreadable file, where
    // the others give 2.
    const Case cases[] = {
        {"compare --values " + m_dir.File("a.dat"), 2, "expected two database files A and B"},
        {"compare --values --match smell " + Files(), 2, "--match takes name or formula"},
        {"compare --values --from x " + Files(), 2, "--from takes a temperature not below 0"},
        {"compare --values --from 900 --to 800 " + Files(), 2, "--from is above --to"},
        {"compare --values --save d.dat " + Files(), 2, "--save compares names only"},
        {"compare --tsv " + Files(), 2, "--tsv needs --values"},
        {"compare " + Files() + " " + m_dir.File("a.dat"), 2, "expected two database files"},
        {"compare --values " + m_dir.File("a.dat") + " /nonexistent/b.dat", 1, "Stream I/O error"},
    };
    for (const Case& c : cases) {
        const CliRun run = Cli(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << c.arguments << "\n" << run.err;
    }
    const CliRun help = Cli("compare --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--match name|formula"), std::string::npos);
}

TEST_F(CompareValuesCli, PrintsOneRowPerPairLargestRelativeCpDeviationFirst) {
    const CliRun tsv = Cli("compare --values --tsv " + Files());
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    // With x = T/1000 the expected dCp is R(2x - x^2), which peaks at x = 1 with R = 8.31451. At
    // 2000 K dH is 4/3 R x 1000 K = 11.086 kJ/mol and dS is 2R = 16.629 J/(mol K), so dG = 11.086
    // - 2000 x 0.016629 = -22.172. X1 keeps its row with empty cells, and N2 gets none.
    EXPECT_EQ(Lines(tsv.out),
              (std::vector<std::string>{
                  "name_A\tname_B\tTmin\tTmax\tdCp\tT_dCp\tdH\tT_dH\tdS\tT_dS\tdG\tT_dG\tdH298\t"
                  "dS298",
                  "CH4\tCH4\t200\t2000\t8.31451\t1000\t11.086\t2000\t16.629\t2000\t-22.172\t2000\t"
                  "0.665651\t4.58839",
                  "X1\tx1\t\t\t\t\t\t\t\t\t\t\t\t"}));
    // By formula CH4 meets its own name; the window moves the largest dCp to its upper end.
    const CliRun formula =
        Cli("compare --values --tsv --match formula --from 300 --to 800 " + Files());
    ASSERT_EQ(formula.status, 0) << formula.err;
    const std::vector<std::string> lines = Lines(formula.out);
    ASSERT_EQ(lines.size(), 3u);
    // At 800 K the same formula gives R(1.6 - 0.64) = 0.96 R = 7.98193, half of what METHANE would
    // give.
    EXPECT_EQ(lines[1].substr(0, 36), "CH4\tCH4\t300\t800\t7.98193\t800\t3.90228\t");
    // Readable columns, and a pair without common range says so.
    const CliRun text = Cli("compare --values " + Files());
    ASSERT_EQ(text.status, 0) << text.err;
    const std::vector<std::string> rows = Lines(text.out);
    // A header, two pairs and a summary line, which the tab-separated form above does not have.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].substr(0, 30), "name_A               name_B   ");
    EXPECT_EQ(rows[2].substr(0, 50), "X1                   x1                   none    ");
    EXPECT_EQ(rows[3], "2 rows, 1 without a common range");
}

TEST_F(CompareValuesCli, AReferenceAgainstSeveralDatabasesTakesAGroupEach) {
    // A's N2 finds its partner in this file, which adds a row that the two-file comparison lacks.
    Write("c.dat", {{"N2", "G", "N   2", 300, 2000, 1000, kA2, kA3}});
    const CliRun run = Cli("compare --values --tsv " + Files() + " " + m_dir.File("c.dat"));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 39), "name_A\tname_B1\tTmin_B1\tTmax_B1\tdCp_B1\tT");
    // N2 is in C only: B's group stays empty.
    const auto n2 = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("N2\t", 0) == 0;
    });
    ASSERT_NE(n2, lines.end());
    // Each database takes 13 columns, from its name to dS298. The 14 tabs are the one after N2 and
    // one for each of B's 13 empty cells.
    EXPECT_EQ(n2->substr(0, 23), "N2\t\t\t\t\t\t\t\t\t\t\t\t\t\tN2\t300\t");
}
