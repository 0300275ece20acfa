/*
 * Converts one database file to another format: the format name and the output path are checked
 * first, then the input is loaded and handed to SaveDatabase, which also reports what could not be
 * written.
 */
#include <filesystem>
#include <iostream>

#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "engine/EngineCodes.h"

int RunConvert(int argc, char** argv) {
    CommandSupport command(
        "Usage: morvane-cli convert [options] IN OUT --to thermo|binary|chemkin|yaml\n"
        "Writes the species of IN to OUT as THERMO text, a binary image, a Chemkin input\n"
        "file (element and species lists) or a Cantera YAML file. A species whose layout has\n"
        "no Cantera thermo model, and in YAML a species whose name was written before, is\n"
        "named on stderr and not written (exit 1).\n",
        {}, {"--to"});
    if (int status = command.Start(argc, argv, 2); status >= 0) return status;
    const std::string& in = command.Args().Positional()[0];
    const std::string& out = command.Args().Positional()[1];
    const std::string to = command.Args().Value("--to");
    int format;
    // There is no default: an absent --to gives an empty text, which matches no format and ends in
    // the usage error.
    if (to == "binary")
        format = FORMAT_BINARY_IMAGE;
    else if (to == "thermo")
        format = FORMAT_THERMO_TEXT;
    else if (to == "chemkin")
        format = FORMAT_CHEMKIN_INPUT;
    else if (to == "yaml")
        format = FORMAT_CANTERA_YAML;
    else
        return command.UsageError("--to must be thermo, binary, chemkin or yaml");
    std::error_code ignored;
    // A link or another spelling of the input's path is caught too. An error, as when OUT does not
    // exist yet, counts as a different file.
    if (in == out || std::filesystem::equivalent(in, out, ignored))
        return command.UsageError("will not overwrite the input file " + in);

    CSpeciesDBEx& database = CommandSupport::ProcessDatabase();
    if (command.Loader().Load(in, database) != 0) return EXIT_FILE_ERROR;
    return CommandSupport::SaveDatabase(database, out, format) ? EXIT_OK : EXIT_FILE_ERROR;
}
