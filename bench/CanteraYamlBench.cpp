// Writing 20,000 two-interval Chemkin species as Cantera YAML (convert --to yaml after the load),
// and reading such a file back.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "engine/MemoryInputStream.h"
#include "engine/SpeciesDBEx.h"

namespace {

constexpr int kSpecies = 20000;

const CSpeciesDBEx& Database() {
    static CSpeciesDBEx db;
    if (db.GetCount() == 0) {
        std::string text;
        char line[96];
        for (int i = 0; i < kSpecies; ++i) {
            std::snprintf(line, sizeof line,
                          "S%07d          T 1/99C   1H   4O   1N   1G   300.000  5000.000 "
                          "1000.00      1\n",
                          i);
            text += line;
            std::snprintf(line, sizeof line, "%+15.8E%+15.8E%+15.8E%+15.8E%+15.8E    2\n",
                          1.8 + i * 1e-6, 9.5e-03, -3.3e-06, 5.2e-10, -3.0e-14);
            text += line;
            std::snprintf(line, sizeof line, "%+15.8E%+15.8E%+15.8E%+15.8E%+15.8E    3\n",
                          -1.0706e+04, 1.55e+01, 4.2 + i * 1e-6, -3.0e-03, 3.0e-05);
            text += line;
            std::snprintf(line, sizeof line, "%+15.8E%+15.8E%+15.8E%+15.8E                   4\n",
                          -2.5e-08, 7.0e-12, -1.02e+04, -9.7e-01);
            text += line;
        }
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
