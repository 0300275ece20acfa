// A smart text load of a whole file in Burcat's layout through the Burcat plug-in: 3,000 blocks
// of every kind the layout holds (two intervals, one interval on either side of 1000 K, counts
// with and without decimal points, condensed phases, a misprinted weight, names held twice),
// each after a few lines of free text as in Burcat's own file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/PluginManager.h"
#include "engine/SpeciesDBEx.h"
#include "species/GenericFactory.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBlocks = 3000;

std::string Coefficients(const double* upper, const double* lower, double hf) {
    const double* at[] = {upper,     upper + 1, upper + 2, upper + 3, upper + 4,
                          upper + 5, upper + 6, lower,     lower + 1, lower + 2,
                          lower + 3, lower + 4, lower + 5, lower + 6, &hf};
    std::string text;
    char field[32];
    for (int line = 0; line < 3; ++line) {
        for (int i = 0; i < 5; ++i) {
            std::snprintf(field, sizeof field, "%15.8E", *at[line * 5 + i]);
            text += field;
        }
        text += "    " + std::to_string(line + 2) + "\n";
    }
    return text;
}

// Block @p i: methane-like or water-like, in one of six kinds.
std::string Block(int i) {
    static const double kUpper[7] = {3.7, 4.0e-3, 3.6e-6, -8.0e-10, -5.8e-14, -1.2e4, -4.1};
    static const double kLower[7] = {3.1, 5.9e-3, 3.6e-6, -4.1e-10, 3.6e-13, -2.0e4, -1.2};
    static const double kZero[7] = {};
    char line[96];
    const int kind = i % 6;
    const std::string name = "S" + std::to_string(i / 2) + (kind == 3 ? "(cr)" : "");
    const char* counts = kind == 1 ? "C   1H   4          " : "C  1.H  4.          ";
    const char* weight = kind == 4 ? "06.04246" : "16.04246";
    const double tlow = kind == 2 ? 1500.0 : 200.0;
    const double thigh = kind == 3 ? 900.0 : 6000.0;
    std::snprintf(line, sizeof line, "%-18sT 1/26%sG%10.3f%10.3f%14s1\n", name.c_str(), counts,
                  tlow, thigh, weight);
    const double* upper = kind == 3 ? kZero : kUpper;
    const double* lower = kind == 2 ? kZero : kLower;
    return "\n74-82-" + std::to_string(i) +
           "\nA remark of the kind that stands between the blocks of Burcat's file.\n" + line +
           Coefficients(upper, lower, -8.9e3);
}

void BM_BurcatSmartLoad(benchmark::State& state) {
    std::string text = "THERMOCHEMICAL TABLE IN BURCAT'S LAYOUT, MADE UP FOR A BENCHMARK\n";
    for (int i = 0; i < kBlocks; ++i) text += Block(i);
    PluginManager plugins;
    const fs::path library = MORVANE_BURCAT_PLUGIN;
    if (!plugins.LoadPlugin(library.string(), library.parent_path().string())) {
        state.SkipWithError("the Burcat plug-in did not load");
        return;
    }
    CGenericFactory::SkipUnrecognisedLines = true;
    for (auto _ : state) {
        CSpeciesDBEx db;
        std::istringstream in(text);
        db.LoadFromTextStream(in, "burcat.dat", nullptr);
        if (db.GetCount() != kBlocks) state.SkipWithError("not every block loaded");
        state.counters["blocks"] = db.GetCount();
    }
    CGenericFactory::SkipUnrecognisedLines = false;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BurcatSmartLoad)->Unit(benchmark::kMillisecond);

}  // namespace
