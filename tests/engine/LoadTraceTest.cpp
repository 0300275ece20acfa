/*
 * Loads short thermo texts from memory into a fresh CSpeciesDBEx and compares the lines written to
 * the log stream with an exact expected list. One test runs with LOG_DEBUG and expects the verdict
 * of each candidate class, the other with LOG_NORMAL and expects just the created units and their
 * names. The log mode must be set before the load, because it decides which lines are written.
 * Lines cuts the captured text into a vector, so wording, order and number of lines are all part
 * of the contract.
 */
#include <gtest/gtest.h>

#include "EngineFixtures.h"

// The whole Debug trace of a small load: every class estimated in registry order with its own
// verdict between the engine's lines, the winner created, the species named, the end found.
TEST(LoadTrace, DebugModeLogsEveryEstimateLineByLine) {
    LogModeScope mode(LOG_DEBUG);
    CSpeciesDBEx db;
    std::ostringstream log;
    // The text gives two rounds of estimates. The CH4 block is won by the two-interval Chemkin
    // class with weight 28, then the END line by the end detector with weight 100000.
    ASSERT_EQ(LoadText(db, ChemkinBlockNamed("CH4") + "END\n", &log), 0);
    ASSERT_EQ(db.GetCount(), 1);
    // Ten classes are asked in each round. The first round gives 25 lines and three more for the
    // finished choice, the unit and its name; the second gives 26 and the closing line, 55 in all.
    // A newly registered class adds its lines to both rounds.
    const std::vector<std::string> expected = {
        "Estimating object: \"Thermo block detector\"",
        "Weight reported: 0",
        "Estimating object: \"Specie (Chemkin-II with one temperature interval)\"",
        "No match: Invalid temperature interval detected.",
        "Weight reported: 0",
        "Estimating object: \"Specie (Chemkin-II with two temperature intervals)\"",
        "Estimation finnished. Match found.",
        "Weight reported: 28",
        "Estimating object: \"Specie (NASA with one temperature interval)\"",
        "No match: Invalid specie composition.",
        "Weight reported: 0",
        "Estimating object: \"Specie (NASA with two temperature intervals)\"",
        "No match: Number of temperarture intervals must be equal to 2.",
        "Weight reported: 0",
        "Estimating object: \"Specie (NASA with three temperature intervals)\"",
        "No match: Number of temperarture intervals must be equal to 3.",
        "Weight reported: 0",
        "Estimating object: \"Comment detector\"",
        "Weight reported: 0",
        "Estimating object: \"Mechanism section detector\"",
        "Weight reported: 0",
        "Estimating object: \"End of data detector\"",
        "Weight reported: 0",
        "Estimating object: \"Binary block detector\"",
        "Weight reported: 0",
        "Complete.",
        "Unit created: \"Specie (Chemkin-II with two temperature intervals)\"",
        "\tSpecie name: \"CH4\"",
        "Estimating object: \"Thermo block detector\"",
        "Weight reported: 0",
        "Estimating object: \"Specie (Chemkin-II with one temperature interval)\"",
        "No match: Line is too short.",
        "Weight reported: 0",
        "Estimating object: \"Specie (Chemkin-II with two temperature intervals)\"",
        "No match: Line is too short.",
        "Weight reported: 0",
        "Estimating object: \"Specie (NASA with one temperature interval)\"",
        "No match: Incompatible format.",
        "Weight reported: 0",
        "Estimating object: \"Specie (NASA with two temperature intervals)\"",
        "No match: Incompatible format.",
        "Weight reported: 0",
        "Estimating object: \"Specie (NASA with three temperature intervals)\"",
        "No match: Incompatible format.",
        "Weight reported: 0",
        "Estimating object: \"Comment detector\"",
        "Weight reported: 0",
        "Estimating object: \"Mechanism section detector\"",
        "Weight reported: 0",
        "Estimating object: \"End of data detector\"",
        "End of data detected.",
        "Weight reported: 100000",
        "Estimating object: \"Binary block detector\"",
        "Weight reported: 0",
        "CGenericFactory: End of data",
    };
    const auto lines = Lines(log.str());
    // A wrong number of lines does not end the test, so the loop below still shows the first line
    // that differs; its bound is the shorter list, which keeps both indexes in range.
    EXPECT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < std::min(lines.size(), expected.size()); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

TEST(LoadTrace, NormalModeLogsCreatedUnitsAndNames) {
    LogModeScope mode(LOG_NORMAL);
    CSpeciesDBEx db;
    std::ostringstream log;
    // The remark is read without leaving a line in this mode: two blocks give two lines each, and
    // comparing whole vectors makes any extra line a failure.
    ASSERT_EQ(LoadText(db, "! remark\n" + ChemkinBlockNamed("CH4") + ChemkinBlockNamed("O2"), &log),
              0);
    EXPECT_EQ(Lines(log.str()),
              (std::vector<std::string>{
                  "Unit created: \"Specie (Chemkin-II with two temperature intervals)\"",
                  "\tSpecie name: \"CH4\"",
                  "Unit created: \"Specie (Chemkin-II with two temperature intervals)\"",
                  "\tSpecie name: \"O2\"",
              }));
}
