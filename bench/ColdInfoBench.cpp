// A cold `morvane-cli info` of the large generated database, against the parse floor: the same
// file read in one go and every field of every block parsed with std::from_chars, nothing kept.
// The command runs as a process of its own, so its time and peak resident set are the user's.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "BenchDatabase.h"

extern char** environ;

namespace {

// The generated database as a file, written once and removed at exit.
const std::string& BenchFile() {
    struct File {
        std::string path;
        File() {
            char name[] = "/tmp/morvane-cold-info-XXXXXX";
            const int fd = mkstemp(name);
            if (fd >= 0) close(fd);
            path = name;
            std::ofstream(path, std::ios::binary) << MakeBenchDatabaseText(kBenchSpecies);
            // On disk before the timing starts: the system's write-back would run beside it.
            const int written = open(path.c_str(), O_RDONLY);
            if (written >= 0) {
                fsync(written);
                close(written);
            }
        }
        ~File() { std::remove(path.c_str()); }
    };
    static const File file;
    return file.path;
}

// A Fortran field as the layout gives it: blanks, an optional sign, then the number.
double Field(std::string_view line, std::size_t at, std::size_t width) {
    const char* p = line.data() + at;
    const char* end = p + width;
    while (p < end && *p == ' ') ++p;
    if (p < end && *p == '+') ++p;
    double value = 0;
    std::from_chars(p, end, value);
    return value;
}

// Reads the file whole and parses every number of every block; the sum keeps the work alive.
double ParseFloor(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(0, std::ios::end);
    std::string text(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    double sum = 0;
    std::string_view rest(text);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (line.size() < 80) continue;
        if (line[79] == '1') {
            for (int k = 0; k < 4; ++k) {
                int count = 0;
                std::from_chars(line.data() + 26 + 5 * k, line.data() + 29 + 5 * k, count);
                sum += count;
            }
            for (int k = 0; k < 3; ++k) sum += Field(line, 45 + 10 * k, 10);
        } else {
            for (int k = 0; k < 5; ++k) sum += Field(line, 15 * k, 15);
        }
    }
    return sum;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

struct Run {
    double seconds = 0;
    double peak = 0;  // bytes resident at most
};

// Runs @p argv as a process of its own, its output thrown away; false when it failed.
bool RunProcess(char* const argv[], Run& run) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    struct rusage usage {};
    if (spawned != 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return false;
    run.seconds = Seconds(std::chrono::steady_clock::now() - start);
    run.peak = usage.ru_maxrss * 1024.0;
    return true;
}

// The floor as a process of its own: this program run with --floor.
bool ColdFloor(Run& run) {
    char* argv[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>("--floor"),
                    const_cast<char*>(BenchFile().c_str()), nullptr};
    return RunProcess(argv, run);
}

double FileSize() {
    std::ifstream file(BenchFile(), std::ios::binary | std::ios::ate);
    return static_cast<double>(file.tellg());
}

// In a running process, whose heap already holds pages of the size the text needs.
void BM_ParseFloor(benchmark::State& state) {
    const std::string& path = BenchFile();
    for (auto _ : state) benchmark::DoNotOptimize(ParseFloor(path));
    state.SetItemsProcessed(state.iterations() * kBenchSpecies);
}

// In a fresh process, as the command runs: every page of the text is touched for the first time.
void BM_ColdParseFloor(benchmark::State& state) {
    double peak = 0;
    for (auto _ : state) {
        Run run;
        if (!ColdFloor(run)) {
            state.SkipWithError("the floor process failed");
            break;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peak);
    }
    state.counters["peak_over_file"] = peak / FileSize();
}

// Counters: the mean wall time over the cold floor's (the fastest of three runs, taken just
// before), and the peak resident set, also over the file's size.
void BM_ColdInfo(benchmark::State& state) {
    double floor = 1e9;
    for (int i = 0; i < 3; ++i) {
        Run run;
        if (ColdFloor(run)) floor = std::min(floor, run.seconds);
    }
    double peak = 0;
    double total = 0;
    for (auto _ : state) {
        char* argv[] = {const_cast<char*>(MORVANE_CLI_PATH), const_cast<char*>("info"),
                        const_cast<char*>(BenchFile().c_str()), nullptr};
        Run run;
        if (!RunProcess(argv, run)) {
            state.SkipWithError("morvane-cli info failed");
            break;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peak);
        total += run.seconds;
    }
    if (state.iterations() > 0)
        state.counters["times_cold_floor"] =
            total / static_cast<double>(state.iterations()) / floor;
    state.counters["peak_MiB"] = peak / (1024.0 * 1024.0);
    state.counters["peak_over_file"] = peak / FileSize();
}

}  // namespace

BENCHMARK(BM_ParseFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdParseFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_ColdInfo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--floor") == 0) {
        std::printf("%g\n", ParseFloor(argv[2]));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
