// The value comparison of two databases of 2,000 shared species over 300-5000 K at every kelvin:
// the figure a user waits for when comparing two whole mechanisms' thermo data.
#include <benchmark/benchmark.h>

#include <sstream>

#include "BenchDatabase.h"
#include "app/ValueComparisonTable.h"
#include "engine/SpeciesDBEx.h"

namespace {

constexpr int kSharedSpecies = 2000;

// The bench blocks of MakeBenchDatabaseText, B's high-temperature a1 moved so that every pair
// differs.
std::string OtherText(std::string text) {
    for (std::size_t at = text.find("+1.8"); at != std::string::npos;
         at = text.find("+1.8", at + 1))
        text[at + 3] = '9';
    return text;
}

bool Load(CSpeciesDBEx& db, const std::string& text) {
    std::istringstream in(text);
    return db.LoadFromTextStream(in, "bench.dat", nullptr) == 0 && db.GetCount() == kSharedSpecies;
}

void BM_CompareValues2000(benchmark::State& state) {
    const std::string text = MakeBenchDatabaseText(kSharedSpecies);
    CSpeciesDBEx a, b;
    if (!Load(a, text) || !Load(b, OtherText(text))) {
        state.SkipWithError("the bench databases did not load");
        return;
    }
    const ValueComparison comparison;
    for (auto _ : state) {
        ValueComparisonTable table;
        table.Build(a, {&b}, comparison);
        if (table.Lines().size() != kSharedSpecies) state.SkipWithError("pairs went missing");
        benchmark::DoNotOptimize(table.Lines().data());
    }
    state.SetItemsProcessed(state.iterations() * kSharedSpecies);
}
BENCHMARK(BM_CompareValues2000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
