// The species list over a 100,000-species database: refilling its rows, through a filter too,
// and sorting them.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <string>

#include "app/SpeciesFilter.h"
#include "engine/MemoryInputStream.h"
#include "engine/SpeciesDBEx.h"
#include "species/ElementTable.h"
#include "species/GenericFactory.h"
#include "ui/SpecieListModel.h"

namespace {

constexpr int kSpecies = 100000;

// Lines 2 to 4 of a block whose coefficients shift a little with @p n.
void AppendCoefficientLines(std::string& text, int n) {
    char line[96];
    std::snprintf(line, sizeof line, "%+15.8E%+15.8E%+15.8E%+15.8E%+15.8E    2\n", 1.8 + n * 1e-5,
                  9.5e-03, -3.3e-06, 5.2e-10, -3.0e-14);
    text += line;
    std::snprintf(line, sizeof line, "%+15.8E%+15.8E%+15.8E%+15.8E%+15.8E    3\n", -1.0706e+04 + n,
                  1.55e+01, 4.2, -3.0e-03, 3.0e-05);
    text += line;
    std::snprintf(line, sizeof line, "%+15.8E%+15.8E%+15.8E%+15.8E                   4\n", -2.5e-08,
                  7.0e-12, -1.02e+04 + n, -9.7e-01);
    text += line;
}

// Names in a shuffled order, so that sorting has work to do.
const CSpeciesDBEx& Database() {
    static CSpeciesDBEx db;
    if (db.GetCount() == 0) {
        std::string text;
        char line[96];
        for (int i = 0; i < kSpecies; ++i) {
            const int n = (i * 7919) % kSpecies;
            std::snprintf(line, sizeof line,
                          "S%07d          T 1/99C   1H   4          G   %7.3f  5000.000 1000.00   "
                          "   1\n",
                          n, 200.0 + n % 150);
            text += line;
            AppendCoefficientLines(text, n);
        }
        CGenericFactory::LogMode = LOG_DISABLE;
        MemoryInputStream in(std::move(text));
        db.LoadFromTextStream(in, "bench.dat", nullptr);
    }
    return db;
}

// One to three carbons, none to eight hydrogens, every other species with an oxygen: a
// composition filter keeps about a quarter of them.
const CSpeciesDBEx& MixedDatabase() {
    static CSpeciesDBEx db;
    if (db.GetCount() == 0) {
        std::string text;
        char line[96];
        for (int n = 0; n < kSpecies; ++n) {
            std::snprintf(line, sizeof line,
                          "M%07d          T 1/99C %3dH %3dO %3d     G   %7.3f  5000.000 1000.00   "
                          "   1\n",
                          n, 1 + n % 3, n % 9, n % 2, 200.0 + n % 150);
            text += line;
            AppendCoefficientLines(text, n);
        }
        CGenericFactory::LogMode = LOG_DISABLE;
        MemoryInputStream in(std::move(text));
        db.LoadFromTextStream(in, "mixed.dat", nullptr);
    }
    return db;
}

// The list refilled through a composition filter of two conditions: C Equal 1 and H Equal or
// Greater 2. Goal: 100 ms or less.
void BM_RefillComposition(benchmark::State& state) {
    SpecieListModel model(MixedDatabase());
    SpeciesFilter filter;
    filter.compositionOn = true;
    filter.AddCondition({FindElement("C"), ELEMENT_EQUAL, 1});
    filter.AddCondition({FindElement("H"), ELEMENT_EQUAL_OR_GREATER, 2});
    const auto passes = [&filter](const CSpecie& species) { return filter.passes(species); };
    for (auto _ : state) model.Refill(passes);
    state.counters["species"] = MixedDatabase().GetCount();
    state.counters["rows"] = model.rowCount();
}

void BM_Refill(benchmark::State& state) {
    SpecieListModel model(Database());
    for (auto _ : state) model.Refill(nullptr);
    state.counters["rows"] = model.rowCount();
}

void BM_Sort(benchmark::State& state) {
    SpecieListModel model(Database());
    const int column = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        model.Refill(nullptr);
        state.ResumeTiming();
        model.SortRows(column, false);
    }
}

}  // namespace

BENCHMARK(BM_Refill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefillComposition)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort)->Arg(0)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
