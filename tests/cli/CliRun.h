/*
 * Runs the tool through the shell and hands back its exit status and both output streams as
 * strings. Stdout comes through a pipe, while stderr goes through a temporary file that is read
 * after the process has ended and then removed.
 */
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace cli_support {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// Runs morvane-cli with @p arguments (already quoted for the shell).
inline CliRun Cli(const std::string& arguments) {
    // The name is the same for each call in a process, so calls must follow one another and not
    // overlap.
    const std::string errFile =
        (std::filesystem::temp_directory_path() / ("morvane-cli-err-" + std::to_string(::getpid())))
            .string();
    const std::string command = std::string(MORVANE_CLI) + " " + arguments + " 2>" + errFile;
    CliRun run{-1, "", ""};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    // A tool ended by a signal gives -1, as does a pipe that could not be opened.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    std::filesystem::remove(errFile);
    return run;
}

inline const std::string kDemo = MORVANE_SAMPLES_DIR "/demo.dat";
inline const std::string kGri = MORVANE_SHARED_DATA_DIR "/gri30_thermo.dat";

}  // namespace cli_support

using cli_support::Cli;
using cli_support::CliRun;
using cli_support::kDemo;
using cli_support::kGri;
