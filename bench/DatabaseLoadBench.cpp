// Loading a large generated database through the whole engine: as text in Normal log mode, and
// as a binary image; plus the heap each loaded species keeps.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <sstream>
#include <string>

#include "engine/MemoryInputStream.h"
#include "engine/SpeciesDBEx.h"
#include "species/GenericFactory.h"

namespace {

constexpr int kSpecies = 100000;

// Two-interval blocks with distinct names and slightly varied coefficients.
const std::string& ChemkinText() {
    static const std::string text = [] {
        std::string out;
        out.reserve(kSpecies * 330);
        char line[96];
        for (int i = 0; i < kSpecies; ++i) {
            std::snprintf(
                line, sizeof line,
                "S%07d          T 1/99C   1H   4O   1N   1G   300.000  5000.000 1000.00   "
                "   1\n",
                i);
            out += line;
            std::snprintf(line, sizeof line, "%+15.8E%+15.8E%+15.8E%+15.8E%+15.8E    2\n",
                          1.8 + i * 1e-6, 9.5e-03, -3.3e-06, 5.2e-10, -3.0e-14);
            out += line;
            std::snprintf(line, sizeof line, "%+15.8E%+15.8E%+15.8E%+15.8E%+15.8E    3\n",
                          -1.0706e+04, 1.55e+01, 4.2 + i * 1e-6, -3.0e-03, 3.0e-05);
            out += line;
            std::snprintf(line, sizeof line, "%+15.8E%+15.8E%+15.8E%+15.8E                   4\n",
                          -2.5e-08, 7.0e-12, -1.02e+04, -9.7e-01);
            out += line;
        }
        out += "END\n";
        return out;
    }();
    return text;
}

void BM_LoadText(benchmark::State& state) {
    CGenericFactory::LogMode = LOG_NORMAL;
    const std::string& text = ChemkinText();
    for (auto _ : state) {
        CSpeciesDBEx db;
        MemoryInputStream in(text);
        std::ostringstream log;
        if (db.LoadFromTextStream(in, "bench.dat", &log) != 0 || db.GetCount() != kSpecies)
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetItemsProcessed(state.iterations() * kSpecies);
}

void BM_LoadImage(benchmark::State& state) {
    CGenericFactory::LogMode = LOG_NORMAL;
    std::string image;
    {
        CSpeciesDBEx db;
        MemoryInputStream in(ChemkinText());
        db.LoadFromTextStream(in, "bench.dat", nullptr);
        std::ostringstream out;
        db.SaveToStream(out, FORMAT_BINARY_IMAGE, nullptr);
        image = out.str();
    }
    for (auto _ : state) {
        CSpeciesDBEx db;
        MemoryInputStream in(image);
        std::ostringstream log;
        if (db.LoadFromImageStream(in, "bench.bin", &log) != 0 || db.GetCount() != kSpecies)
            state.SkipWithError("load failed");
    }
    state.SetItemsProcessed(state.iterations() * kSpecies);
}

void BM_HeapPerSpecies(benchmark::State& state) {
    CGenericFactory::LogMode = LOG_DISABLE;
    for (auto _ : state) {
        MemoryInputStream in(ChemkinText());
        const std::size_t before = mallinfo2().uordblks;
        CSpeciesDBEx db;
        db.LoadFromTextStream(in, "/home/user/databases/bench.dat", nullptr);
        const std::size_t after = mallinfo2().uordblks;
        state.counters["bytes_per_species"] =
            static_cast<double>(after - before) / static_cast<double>(db.GetCount());
    }
}

}  // namespace

BENCHMARK(BM_LoadText)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_LoadImage)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_HeapPerSpecies)->Unit(benchmark::kMillisecond)->Iterations(1);
