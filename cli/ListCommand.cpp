/*
 * Prints one row per species of a loaded file. A failed load ends the command before even the
 * header is printed. Each species becomes ten strings that pass through the same print lambda as
 * the header, so titles and values share one layout.
 */
#include <iostream>
#include <vector>

#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "engine/SpecieFactory.h"
#include "species/NumberText.h"
#include "species/Units.h"

int RunList(int argc, char** argv) {
    CommandSupport command(
        "Usage: morvane-cli list [options] FILE\n"
        "Lists the species of FILE in name order: name, class, phase, charge, Tmin, Tmax,\n"
        "H298 [kJ/mol], molecular weight [g/mol], formula and comment.\n"
        "  --tsv                tab-separated values with a header row\n",
        {"--tsv"}, {});
    if (int status = command.Start(argc, argv, 1); status >= 0) return status;
    CSpeciesDBEx& database = CommandSupport::ProcessDatabase();
    if (command.Loader().Load(command.Args().Positional()[0], database) != 0)
        return EXIT_FILE_ERROR;

    const bool tsv = command.Args().Has("--tsv");
    const std::vector<std::string> header = {"Name", "Class", "Phase",  "Charge",  "Tmin",
                                             "Tmax", "H298",  "Weight", "Formula", "Comment"};
    // One width per header field, in the same order; a new column must be added here, in header
    // and in the row below.
    const std::size_t widths[] = {18, 52, 10, 7, 9, 9, 12, 12, 12, 0};
    auto print = [&](const std::vector<std::string>& fields) {
        CommandSupport::PrintRow(fields, widths, tsv);
    };
    print(header);
    // Nothing is sorted here: the name order rests on the database's own index.
    for (int i = 0; i < database.GetCount(); ++i) {
        const CSpecie& s = *database.GetEntry(i).species;
        double tmin, tmax;
        s.GetTemperatureRange(tmin, tmax);
        // The conversion needs the temperature the value was evaluated at, so both arguments must
        // agree.
        const double h298 = EnthalpyKJ(s.GetHRT(kStandardTemperature), kStandardTemperature);
        print({s.GetName(), DescribeSpecie(s), PhaseWord(s.GetPhase()),
               std::to_string(s.GetCharge()), FormatGeneral(tmin), FormatGeneral(tmax),
               FormatFixed(h298, 3), FormatFixed(s.GetWeight(), 5), s.GetCompositionText(),
               s.GetComment()});
    }
    // Flushing now lets a failed write show in the exit status.
    return std::cout.flush() ? EXIT_OK : EXIT_FILE_ERROR;
}
