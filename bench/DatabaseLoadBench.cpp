// Loading a large generated database through the whole engine: as text in Normal log mode, and
// as a binary image; plus the heap each loaded species keeps.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "BenchDatabase.h"
#include "engine/MemoryInputStream.h"
#include "engine/SpeciesDBEx.h"
#include "species/GenericFactory.h"
#include "tests/HeapUse.h"

namespace {

// The four benchmarks draw on one generated text. Two of them build a new database in each pass
// and stop the clock while freeing it, one reloads into a database that outlives the loop, and the
// last compares heap readings taken around a load. The log mode is a static member that they
// share, so each sets it before loading.
constexpr int kSpecies = kBenchSpecies;

const std::string& ChemkinText() {
    return BenchDatabaseText();
}

void BM_LoadText(benchmark::State& state) {
    CGenericFactory::LogMode = LOG_NORMAL;
    const std::string& text = ChemkinText();
    for (auto _ : state) {
        auto db = std::make_unique<CSpeciesDBEx>();
        MemoryInputStream in(text);
        // A new log in each pass keeps the output of earlier passes from piling up in memory.
        std::ostringstream log;
        if (db->LoadFromTextStream(in, "bench.dat", &log) != 0 || db->GetCount() != kSpecies)
            state.SkipWithError("load failed");
        // Freeing the database is not part of loading it.
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetItemsProcessed(state.iterations() * kSpecies);
}

// F5 in the viewer: the same database loaded again, over the pages of its previous load.
void BM_ReloadText(benchmark::State& state) {
    CGenericFactory::LogMode = LOG_NORMAL;
    const std::string& text = ChemkinText();
    // Declared outside the loop, so from the second pass on each load meets the entries left by
    // the one before.
    CSpeciesDBEx db;
    for (auto _ : state) {
        MemoryInputStream in(text);
        std::ostringstream log;
        // The count has to be kSpecies after every pass, so a reload that added to the old entries
        // instead of replacing them would end as an error.
        if (db.LoadFromTextStream(in, "bench.dat", &log) != 0 || db.GetCount() != kSpecies)
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetItemsProcessed(state.iterations() * kSpecies);
}

void BM_LoadImage(benchmark::State& state) {
    CGenericFactory::LogMode = LOG_NORMAL;
    // Made once, by loading the text and saving it in binary form. The inner block frees that
    // database and its streams before timing starts; the bytes are all that stays.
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
        auto db = std::make_unique<CSpeciesDBEx>();
        MemoryInputStream in(image);
        std::ostringstream log;
        if (db->LoadFromImageStream(in, "bench.bin", &log) != 0 || db->GetCount() != kSpecies)
            state.SkipWithError("load failed");
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSpecies);
}

void BM_HeapPerSpecies(benchmark::State& state) {
    CGenericFactory::LogMode = LOG_DISABLE;
    for (auto _ : state) {
        MemoryInputStream in(ChemkinText());
        // Read after the input stream is built, so whatever the stream already holds is in both
        // readings and cancels out.
        const std::size_t before = HeapInUseBytes();
        CSpeciesDBEx db;
        db.LoadFromTextStream(in, "/home/user/databases/bench.dat", nullptr);
        // Read while db is still alive; after its destructor the difference would no longer show
        // what it keeps.
        const std::size_t after = HeapInUseBytes();
        state.counters["bytes_per_species"] =
            static_cast<double>(after - before) / static_cast<double>(db.GetCount());
    }
}

}  // namespace

BENCHMARK(BM_LoadText)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_ReloadText)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_LoadImage)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_HeapPerSpecies)->Unit(benchmark::kMillisecond)->Iterations(1);
