/*
 * Loads one file into the process database and prints what came of it: format, species per class,
 * declared names, duplicates and why a load ended early. A failed load does not cut the report
 * short, since the failure is part of the answer. Load has to come first, because the database,
 * its text report and the loader's code all describe that load.
 */
#include <iostream>
#include <map>

#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "engine/EngineCodes.h"
#include "engine/SpecieFactory.h"
#include "engine/TextLoadSummary.h"
#include "species/GenericFactory.h"

int RunInfo(int argc, char** argv) {
    CommandSupport command(
        "Usage: morvane-cli info [options] FILE\n"
        "Tells how FILE loads: as a binary image, Cantera YAML or text, how many species of each "
        "layout,\n"
        "and why the load stopped when it stopped early.\n",
        {}, {});
    // A negative status means go on; zero or more ends the command with that exit status.
    if (int status = command.Start(argc, argv, 1); status >= 0) return status;
    const std::string& path = command.Args().Positional()[0];

    CSpeciesDBEx& database = CommandSupport::ProcessDatabase();
    const int code = command.Loader().Load(path, database);
    // Sorted by description, so the class lines come out in a fixed order; a new key starts at 0.
    std::map<std::string, int> perClass;
    for (int i = 0; i < database.GetCount(); ++i)
        ++perClass[DescribeSpecie(*database.GetEntry(i).species)];

    std::cout << "File: " << path << '\n'
              << "Loaded as: " << command.Loader().FormatName() << '\n'
              << "Species: " << database.GetCount() << '\n';
    for (const auto& [description, count] : perClass)
        std::cout << "  " << count << "\t" << description << '\n';
    const TextLoadReport& report = database.GetTextLoadReport();
    if (!report.declaredSpecies.empty())
        std::cout << "Declared in SPECIES: " << report.declaredSpecies.size() << '\n';
    if (!report.missingThermo.empty()) {
        std::cout << "Declared without thermo data:";
        for (const std::string& name : report.missingThermo) std::cout << ' ' << name;
        std::cout << '\n';
    }
    for (const DuplicateEntry& duplicate : report.duplicates)
        std::cout << "Duplicate: " << TextLoadSummary::DuplicateLine(duplicate) << '\n';
    // A whole-file format warns of entries it skipped and read on: that load did not stop.
    if (command.Loader().LoadCode() == ERR_WARNING)
        std::cout << "Skipped: some species (--log FILE names them)\n";
    else if (command.Loader().LoadCode() != 0)
        std::cout << "Load stopped: " << CGenericFactory::GetErrorText(command.Loader().LoadCode())
                  << '\n';
    // Load's return value decides the exit status; LoadCode only chose the wording above.
    return code == 0 ? EXIT_OK : EXIT_FILE_ERROR;
}
