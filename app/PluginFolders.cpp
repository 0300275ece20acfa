#include "app/PluginFolders.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

// Set by the build; a copy of the sources compiled elsewhere (the fuzz targets) falls back to an
// installation without a build tree.
#ifndef MORVANE_INSTALL_LIBDIR
#define MORVANE_INSTALL_LIBDIR "lib"
#endif
#ifndef MORVANE_BINARY_DIR
#define MORVANE_BINARY_DIR "/nonexistent"
#define MORVANE_PLUGIN_OUTPUT_DIR ""
#endif

namespace {

// The folder of the running program, without the trailing "/".
std::string ProgramFolder() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    const std::string path(buffer, static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/'));
}

}  // namespace

std::string SystemPluginFolder() {
    const std::string libdir = MORVANE_INSTALL_LIBDIR;
    // Found from the program's own place, so that a package installed under another prefix
    // than the one configured still finds its plug-ins.
    if (!libdir.empty() && libdir.front() == '/') return libdir + "/morvane/plugins";
    return (std::filesystem::path(ProgramFolder()) / ".." / libdir / "morvane/plugins")
        .lexically_normal()
        .string();
}

std::string BuildPluginFolder() {
    const std::string build = MORVANE_BINARY_DIR "/";
    const std::string program = ProgramFolder() + '/';
    if (program.compare(0, build.size(), build) != 0) return {};
    return MORVANE_PLUGIN_OUTPUT_DIR;
}

std::vector<std::string> DefaultPluginFolders(const std::string& userFolder) {
    std::vector<std::string> folders;
    if (!userFolder.empty()) folders.push_back(userFolder);
    folders.push_back(SystemPluginFolder());
    if (std::string build = BuildPluginFolder(); !build.empty()) folders.push_back(build);
    return folders;
}
