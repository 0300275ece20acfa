/*
 * Fits NASA-7 records through the command-line tool, from NASA-9 records and from a table of
 * values, and checks the report, the exit status and the file written. Where the result is THERMO
 * text it is loaded again through the engine, so the record itself is examined and not just the
 * report about it. The last test goes through input that must be refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CliFolderTest.h"
#include "CliRun.h"
#include "app/FitFixtures.h"
#include "engine/SpeciesDBEx.h"
#include "species/ChemkinSpecie.h"

namespace {

const std::string kNasa9 = MORVANE_TEST_DATA_DIR "/fit/nasa9.inp";

class FitCli : public CliFolderTest {};

// The only record of a written file, as a NASA-7 record.
const CChemkinSpecie* ReadBack(CSpeciesDBEx& db, const std::string& path) {
    EXPECT_EQ(db.LoadFromText(path, nullptr), 0);
    EXPECT_EQ(db.GetCount(), 1);
    // The count is tested again because a failed EXPECT does not stop the function, and there may
    // be no entry 0. The pointer belongs to the database, so the caller has to keep db alive while
    // using it.
    return db.GetCount() == 1 ? dynamic_cast<const CChemkinSpecie*>(db.GetEntry(0).species.get())
                              : nullptr;
}

}  // namespace

TEST_F(FitCli, RefitsNasa9RecordsAndPrintsTheirQuality) {
    const CliRun fit = Cli("fit " + kNasa9 + " " + Path("out.dat") + " --range 200 6000");
    EXPECT_EQ(fit.status, 0) << fit.err;
    EXPECT_NE(fit.out.find("FXO2               200-6000   1000   "), std::string::npos) << fit.out;
    EXPECT_NE(fit.out.find("1 fitted, 1 within 0.5 % in Cp; deviation of Cp: median"),
              std::string::npos)
        << fit.out;
    CSpeciesDBEx db;
    const CChemkinSpecie* record = ReadBack(db, Path("out.dat"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetName(), "FXO2");
    EXPECT_EQ(record->GetCommonTemperature(), 1000.0);
}

TEST_F(FitCli, FitThatMissesItsThresholdExitsWithThree) {
    // The break at 1500 K and the tight threshold of 0.01 % are chosen so that the fit succeeds
    // but misses its target.
    const CliRun fit = Cli("fit " + kNasa9 + " " + Path("out.yaml") +
                           " --range 200 6000 --tmid 1500 --threshold 0.01 --to yaml --tsv");
    EXPECT_EQ(fit.status, 3) << fit.err;
    EXPECT_NE(fit.out.find("\t1500\t"), std::string::npos) << fit.out;
    EXPECT_NE(fit.out.find("misses 0.01 %"), std::string::npos) << fit.out;
    // The record is written all the same, its quality said.
    EXPECT_TRUE(std::filesystem::exists(Path("out.yaml")));
}

TEST_F(FitCli, FitsATable) {
    // The table is sampled every 10 K from a known record, so the fitted one can be compared with
    // its origin.
    const auto source = fit_fixtures::ContinuousRecord();
    const std::string table =
        Write("fxh2o.tsv", fit_fixtures::TableOf(*source, 200.0, 6000.0, 10.0));
    // The single quotes make the shell pass the composition, which has blanks in it, as one
    // argument.
    const CliRun fit =
        Cli("fit --table " + table + " --name FXH2O --composition 'H 2 O 1' " + Path("fxh2o.dat"));
    EXPECT_EQ(fit.status, 0) << fit.err;
    CSpeciesDBEx db;
    const CChemkinSpecie* record = ReadBack(db, Path("fxh2o.dat"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetCompositionText(), source->GetCompositionText());
    for (double t : {300.0, 1500.0, 5000.0})
        EXPECT_NEAR(record->GetCpR(t), source->GetCpR(t), 1e-7 * source->GetCpR(t));
}

TEST_F(FitCli, RefusesBadTablesAndOptions) {
    const std::string unsorted =
        Write("bad.tsv", "T\tCp\tS\tH-H298\n300\t30\t200\t0\n500\t31\t210\t6\n400\t32\t220\t9\n");
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    const std::string out = " " + Path("x.dat");
    // The cases with a bad element or name use the same unsorted table as the first one but expect
    // status 2, so the options have to be judged before the table's fault is reported. The long
    // name has 19 letters, one more than allowed. In the last case 100 K lies below the record's
    // 200 K.
    const Case cases[] = {
        {"--table " + unsorted + " --name X --composition 'C 1'" + out, 1,
         "morvane-cli: " + unsorted + ":4: T 400 K does not rise above 500 K of line 3"},
        {"--table " + unsorted + " --composition 'C 1'" + out, 2, "a table needs --name"},
        {"--table " + unsorted + " --name X --composition 'Q 1'" + out, 2,
         "--composition: no element Q"},
        {"--table " + unsorted + " --name ABCDEFGHIJKLMNOPQRS --composition 'C 1'" + out, 2,
         "--name: a NASA-7 record in THERMO text has a name of at most 18 characters"},
        {kNasa9 + out + " --tmid warm", 2, "--tmid takes a temperature in K or auto"},
        {kNasa9 + out + " --range 6000 200", 2, "--range takes TMIN and TMAX"},
        {kNasa9 + out + " --to png", 2, "--to must be thermo, chemkin, binary or yaml"},
        // Nothing fitted, nothing written.
        {kNasa9 + out + " --species FXO2 --range 100 6000", 1,
         "FXO2: the range 100-6000 K reaches outside the record's 200-20000 K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CliRun run = Cli("fit " + c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}
