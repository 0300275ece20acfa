// morvane-cli: the viewer's batch jobs from a shell.
#include <cstring>
#include <iostream>

#include "BuildConfig.h"
#include "app/PluginManager.h"
#include "cli/Commands.h"
#include "cli/PluginOptions.h"

namespace {

// Kept by hand beside kCommands: a new command needs a line here and an entry there.
const char kUsage[] =
    "Usage: morvane-cli COMMAND [options] ...\n"
    "       morvane-cli --help | --version\n"
    "Commands:\n"
    "  info FILE            how FILE loads and what it holds\n"
    "  list FILE            the species of FILE in name order\n"
    "  eval FILE            Cp, H, S and G of species at chosen temperatures\n"
    "  convert IN OUT       write IN as THERMO text, binary image, Chemkin input or YAML\n"
    "  export FILE          tables of Cp, S and H over a temperature grid into text files\n"
    "  compare A B          species names held by one database and not the other\n"
    "  compare --values A B the deviations of Cp, H, S and G of the species they share\n"
    "  reaction FILE EQ     balance, Gibbs energy, Kp, Kc and heat of a reaction\n"
    "  filter FILE          the species that pass phase, charge and composition conditions\n"
    "  check FILE           faults of the species: jumps at interval bounds, Cp, names\n"
    "  fit IN OUT           NASA-7 (or NASA-9) records fitted to records or a table of Cp, S, H\n"
    "  plugins              the plug-ins loaded and the files skipped, with the reason\n"
    "Run 'morvane-cli COMMAND --help' for the options of a command.\n";

// run receives the arguments after the command word and returns the process exit status.
struct Command {
    const char* name;
    int (*run)(int, char**);
};

const Command kCommands[] = {
    {"info", RunInfo},         {"list", RunList},     {"eval", RunEval},
    {"convert", RunConvert},   {"export", RunExport}, {"compare", RunCompare},
    {"reaction", RunReaction}, {"filter", RunFilter}, {"check", RunCheck},
    {"plugins", RunPlugins},   {"fit", RunFit},
};

}  // namespace

int main(int argc, char** argv) {
    // Has to come before the first stream output; from then on C stdio and the C++ streams no
    // longer share their buffering.
    std::ios::sync_with_stdio(false);
    PluginOptions plugins;
    // Runs before argv[1] is looked at, so plug-in options may stand ahead of the command: in
    // "morvane-cli --no-plugins list FILE", argv[1] is then "list".
    if (!plugins.Extract(argc, argv)) return EXIT_USAGE;
    if (argc < 2) {
        std::cerr << kUsage << PluginOptions::Help();
        return EXIT_USAGE;
    }
    if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        std::cout << kUsage << PluginOptions::Help();
        return EXIT_OK;
    }
    if (!std::strcmp(argv[1], "--version")) {
        std::cout << "morvane-cli " MORVANE_VERSION "\n";
        return EXIT_OK;
    }
    // Names are compared exactly, case included, and an abbreviation does not match.
    for (const Command& command : kCommands)
        if (!std::strcmp(argv[1], command.name)) {
            // The scan waits until a command is found, so help, version and unknown commands load
            // no plug-ins. It must precede run, as the commands may depend on what the plug-ins
            // provide.
            plugins.Load();
            // For "morvane-cli list FILE" this passes argc 1 with argv[0] being FILE: commands see
            // no program name.
            const int status = command.run(argc - 2, argv + 2);
            // Every species a plug-in made is gone with the command's databases.
            PluginManager::Application().Release();
            return status;
        }
    std::cerr << "morvane-cli: unknown command " << argv[1] << '\n' << kUsage;
    return EXIT_USAGE;
}
