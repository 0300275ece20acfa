// The start-up scan of a plug-in folder: 1,000 files that are not libraries and 10 plug-ins
// (copies of one test library, each described by its own file name), loaded and released.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/PluginManager.h"

namespace fs = std::filesystem;

namespace {

fs::path MakeFolder() {
    const fs::path folder =
        fs::temp_directory_path() / ("morvane-scan-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    for (int i = 0; i < 1000; ++i) {
        const fs::path path =
            folder / ("notes" + std::to_string(i % 10)) / ("note" + std::to_string(i) + ".txt");
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "A note that is not a plug-in, long enough to be read as a file "
                               "header by the library loader before it is refused: "
                            << i << '\n';
    }
    for (int i = 0; i < 10; ++i)
        fs::copy_file(fs::path(MORVANE_TEST_PLUGIN_DIR) / "plugin_named.so",
                      folder / ("plugin" + std::to_string(i) + ".so"));
    return folder;
}

void BM_StartupScan(benchmark::State& state) {
    const fs::path folder = MakeFolder();
    for (auto _ : state) {
        PluginManager plugins;
        plugins.ScanFolder(folder.string());
        if (plugins.Loaded().size() != 10) state.SkipWithError("not every plug-in loaded");
        plugins.Release();
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_StartupScan)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
