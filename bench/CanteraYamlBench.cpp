// Writing 20,000 two-interval Chemkin species as Cantera YAML (convert --to yaml after the load),
// and reading such a file back.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "BenchDatabase.h"
#include "engine/MemoryInputStream.h"
#include "engine/SpeciesDBEx.h"

namespace {

constexpr int kSpecies = 20000;

const CSpeciesDBEx& Database() {
    static CSpeciesDBEx db;
    if (db.GetCount() == 0) {
        const std::string text = MakeBenchDatabaseText(kSpecies);
        MemoryInputStream in(text);
        db.LoadFromTextStream(in, "bench.dat", nullptr);
    }
    return db;
}

void BM_WriteYaml20000(benchmark::State& state) {
    const CSpeciesDBEx& db = Database();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        if (db.SaveToStream(out, FORMAT_CANTERA_YAML, nullptr) != 0)
            state.SkipWithError("write failed");
        bytes = out.str().size();
    }
    state.SetItemsProcessed(state.iterations() * kSpecies);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

void BM_ReadYaml20000(benchmark::State& state) {
    std::ostringstream out;
    Database().SaveToStream(out, FORMAT_CANTERA_YAML, nullptr);
    const std::string yaml = out.str();
    for (auto _ : state) {
        CSpeciesDBEx db;
        if (db.LoadFromYamlText(yaml, "bench.yaml", nullptr) != 0 || db.GetCount() != kSpecies)
            state.SkipWithError("read failed");
    }
    state.SetItemsProcessed(state.iterations() * kSpecies);
}

}  // namespace

BENCHMARK(BM_WriteYaml20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadYaml20000)->Unit(benchmark::kMillisecond);
