/*
 * Runs the command-line tool as a user would and checks its exit statuses, messages, conversions
 * and printed numbers. Tests that need a changed or converted database build it in a temporary
 * folder, feed it back to the tool and remove what they made. The last test loads the same
 * database through the engine as well and recomputes the printed values from the polynomial
 * coefficients, so the tool is measured against separate formulas and not against its own output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "BuildConfig.h"
#include "CliRun.h"
#include "FormulaOracle.h"
#include "engine/SpeciesDBEx.h"
#include "species/ChemkinSpecie.h"
#include "species/NumberText.h"
#include "tests/app/TestSpecies.h"

TEST(Cli, ExitStatusesFollowTheUnixManner) {
    struct Case {
        std::string arguments;
        int status;
        const char* err;  // expected in stderr
    };
    // Status 2 stands for a command line that cannot be carried out as written, status 1 for a
    // well-formed one that fails on its data. An unknown option is 2, for example, but a species
    // absent from the file is 1. Converting the sample onto itself must be refused, as later cases
    // and tests read the same file.
    const Case cases[] = {
        {"", 2, "Usage: morvane-cli"},
        {"--help", 0, ""},
        {"frobnicate", 2, "unknown command frobnicate"},
        {"list --help", 0, ""},
        {"list", 2, "expected one FILE"},
        {"list --bogus " + kDemo, 2, "unknown option --bogus"},
        {"list /nonexistent/db.dat", 1, "CSpeciesDBEx: Stream I/O error occured"},
        {"eval --T 300,abc " + kDemo, 2, "--T takes positive temperatures"},
        {"eval --T -5 " + kDemo, 2, "--T takes positive temperatures"},
        {"eval --species XYZ " + kDemo, 1, "no species XYZ"},
        {"info --log-mode loud " + kDemo, 2, "--log-mode must be"},
        {"convert " + kDemo + " " + kDemo + " --to thermo", 2, "will not overwrite"},
        {"convert " + kDemo + " /tmp/x --to pdf", 2, "--to must be"},
        {"convert " + kDemo + " /nonexistent/x.dat --to thermo", 1,
         "morvane-cli: /nonexistent/x.dat: No such file or directory"},
        {"info " + std::string(MORVANE_SAMPLES_DIR), 1, "CSpeciesDBEx: Stream I/O error occured"},
    };
    for (const Case& c : cases) {
        const CliRun run = Cli(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << c.arguments << "\n" << run.err;
    }
}

TEST(Cli, AnEmptyFileIsAnErrorOfItsOwn) {
    const ScratchDir dir("cli-empty");
    // Blanks and line ends alone count as empty too.
    for (const char* bytes : {"", "\n \n"}) {
        const std::string path = dir.File("empty.dat");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        for (const std::string command : {"info ", "list "}) {
            const CliRun run = Cli(command + path);
            EXPECT_EQ(run.status, 1) << command;
            // The whole of stderr is compared, so a further message from the loader would fail the
            // test.
            EXPECT_EQ(run.err, "morvane-cli: " + path + ": The file is empty.\n") << command;
        }
    }
}

TEST(Cli, VersionComesFromTheProject) {
    const CliRun run = Cli("--version");
    EXPECT_EQ(run.status, 0);
    // The literals are joined at compile time, so MORVANE_VERSION has to be a string literal.
    EXPECT_EQ(run.out, "morvane-cli " MORVANE_VERSION "\n");
    EXPECT_EQ(run.err, "");
}

TEST(Cli, ConvertsAndTellsHowAFileLoaded) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("morvane-cli-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string image = (dir / "demo.bin").string();
    const std::string log = (dir / "load.log").string();
    EXPECT_EQ(Cli("convert " + kDemo + " " + image + " --to binary").status, 0);
    const CliRun info = Cli("info --log " + log + " " + image);
    EXPECT_EQ(info.status, 0);
    // The info command is told nothing about the format, so this line shows that the loader
    // recognised the image by itself.
    EXPECT_NE(info.out.find("Loaded as: binary image\nSpecies: 9\n"), std::string::npos)
        << info.out;
    EXPECT_NE(info.out.find("  7\tSpecie (Chemkin-II with two temperature intervals)\n"),
              std::string::npos);
    std::ifstream logFile(log);
    std::string firstLine;
    std::getline(logFile, firstLine);
    EXPECT_EQ(
        firstLine,
        "Match found. Object created: \"Specie (Chemkin-II with two temperature intervals)\"");

    const CliRun tsv = Cli("list --tsv " + image);
    EXPECT_EQ(tsv.out.substr(0, tsv.out.find('\n')),
              "Name\tClass\tPhase\tCharge\tTmin\tTmax\tH298\tWeight\tFormula\tComment");
    EXPECT_NE(tsv.out.find(
                  "\nO2-\tSpecie (Chemkin-II with two temperature intervals)\tGas\t1\t300\t5000\t"),
              std::string::npos)
        << tsv.out;
    std::filesystem::remove_all(dir);
}

TEST(Cli, ADamagedImageReportsItsOwnError) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("morvane-cli-img-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string image = (dir / "demo.bin").string();
    // The damage below is done to this image, so there is nothing to test without it.
    ASSERT_EQ(Cli("convert " + kDemo + " " + image + " --to binary").status, 0);
    std::string bytes;
    {
        std::ifstream in(image, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Damage {
        const char* what;
        std::size_t at;
        std::string bytes;
    };
    // A symbol is written as its 32-bit length and its letters.
    const std::size_t symbol = bytes.find(std::string("\x01\0\0\0H", 5));
    ASSERT_NE(symbol, std::string::npos);
    // Each change overwrites bytes in place and keeps the file size. Offset 4 skips the length of
    // the symbol, so H becomes Q and the length 1 stays right. The four bytes at offset 1, low
    // byte first, make a count of 0x7fffffff, or 2147483647 records.
    const Damage damages[] = {
        {"a record names an unknown element", symbol + 4, "Q"},
        {"an absurd count of records", 1, "\xff\xff\xff\x7f"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::string damaged = bytes;
        damaged.replace(d.at, d.bytes.size(), d.bytes);
        const std::string path = (dir / "damaged.bin").string();
        std::ofstream(path, std::ios::binary) << damaged;
        const CliRun info = Cli("info " + path);
        EXPECT_EQ(info.status, 1);
        EXPECT_NE(info.err.find("CSpeciesDBEx: Database size mismatch"), std::string::npos)
            << info.err;
        // The precise error must not be replaced or followed by the general one for files that no
        // reader takes.
        EXPECT_EQ(info.err.find("No compatible data"), std::string::npos) << info.err;
        // The format is still reported, although the load failed.
        EXPECT_NE(info.out.find("Loaded as: binary image"), std::string::npos) << info.out;
    }
    std::filesystem::remove_all(dir);
}

TEST(Cli, RawEvaluationAgreesWithTheFormulas) {
    if (!std::filesystem::exists(kGri)) GTEST_SKIP() << "public databases not present";
    const CliRun run = Cli("eval --raw --T 250,1000,2999.5 " + kGri);
    ASSERT_EQ(run.status, 0) << run.err;
    CSpeciesDBEx db;
    ASSERT_EQ(db.LoadFromText(kGri, nullptr), 0);

    std::istringstream rows(run.out);
    std::string line;
    std::getline(rows, line);
    EXPECT_EQ(line, "name\tT\tCpR\tHRT\tSR\tMinusGRT");
    int checked = 0;
    while (std::getline(rows, line)) {
        std::vector<std::string> f;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) f.push_back(cell);
        ASSERT_EQ(f.size(), 6u) << line;
        // The cast gives null both for a name that is not found and for a record of another class,
        // so the next check covers the two.
        const auto* s = dynamic_cast<const CChemkinSpecie*>(db.FindSpecie(f[0]));
        ASSERT_NE(s, nullptr) << f[0];
        const double t = ParseDouble(f[1]);
        // At the common temperature itself the upper set applies: with a common temperature of
        // 1000 K, the row for 1000 K is checked against the upper coefficients.
        const double* a =
            t < s->GetCommonTemperature() ? s->GetCoefficients() : s->GetUpperCoefficients();
        EXPECT_TRUE(Nasa7CpR(a, t).Agrees(ParseDouble(f[2]))) << line;
        EXPECT_TRUE(Nasa7HRT(a, t).Agrees(ParseDouble(f[3]))) << line;
        EXPECT_TRUE(Nasa7SR(a, t).Agrees(ParseDouble(f[4]))) << line;
        // -G/RT equals S/R - H/RT. The tolerance is scaled by S/R because the difference is formed
        // here from printed, rounded values.
        EXPECT_NEAR(ParseDouble(f[5]), ParseDouble(f[4]) - ParseDouble(f[3]),
                    1e-11 * std::fabs(ParseDouble(f[4])));
        ++checked;
    }
    // 53 species at three temperatures make 159 rows. Without the count, a table with missing rows
    // would pass, since the loop checks just the rows it meets.
    EXPECT_EQ(checked, 53 * 3);
}
