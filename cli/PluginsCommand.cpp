/*
 * Prints what the application's plug-in manager holds: folders scanned, plug-ins loaded, and paths
 * skipped with their reasons. It scans nothing itself: main runs the scan before calling it and
 * has already taken the plug-in options out of the arguments, which is why the parser here knows
 * only --help. Skipped plug-ins do not change the exit status.
 */
#include <sys/stat.h>

#include <iostream>

#include "app/PluginManager.h"
#include "cli/ArgumentParser.h"
#include "cli/Commands.h"

int RunPlugins(int argc, char** argv) {
    const char* usage =
        "Usage: morvane-cli plugins [--plugins DIR]... [--no-plugins]\n"
        "Lists the plug-in folders scanned, the plug-ins loaded (description and file) and the\n"
        "files and folders skipped, with the reason.\n";
    ArgumentParser args({"--help"}, {});
    if (!args.Parse(argc, argv, 0)) {
        std::cerr << "morvane-cli: " << args.Error() << '\n' << usage;
        return EXIT_USAGE;
    }
    if (args.Has("--help")) {
        std::cout << usage;
        return EXIT_OK;
    }
    if (!args.Positional().empty()) {
        std::cerr << "morvane-cli: plugins takes no FILE\n" << usage;
        return EXIT_USAGE;
    }
    const PluginManager& plugins = PluginManager::Application();
    std::cout << "Plug-in folders:\n";
    for (const std::string& folder : plugins.Folders()) {
        // Only stat's result is used; any failure to reach the folder is shown as absent.
        struct stat info {};
        std::cout << "  " << folder << (::stat(folder.c_str(), &info) != 0 ? " (absent)" : "")
                  << '\n';
    }
    std::cout << "Loaded:" << (plugins.Loaded().empty() ? " none" : "") << '\n';
    for (const LoadedPlugin& plugin : plugins.Loaded())
        std::cout << "  " << plugin.description << '\t' << plugin.path << '\n';
    std::cout << "Skipped:" << (plugins.Skipped().empty() ? " none" : "") << '\n';
    for (const SkippedPlugin& skipped : plugins.Skipped())
        std::cout << "  " << skipped.path << '\t' << skipped.reason << '\n';
    return std::cout.flush() ? EXIT_OK : EXIT_FILE_ERROR;
}
