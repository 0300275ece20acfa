// Refits of every gas of NASA's thermo.inp (read at run time from the public data beside the
// repository) that spans 200-6000 K to NASA-7, with the common temperature fixed at 1000 K and
// chosen by the fit; the counters give the quality reached.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/NasaFitter.h"
#include "engine/DatabaseFileLoader.h"
#include "engine/SpeciesDBEx.h"
#include "species/SpeciePhase.h"

namespace {

const char kThermoInp[] = MORVANE_SHARED_DATA_DIR "/cea_thermo.inp";

// The gases of the file whose range holds 200-6000 K; empty when the file is absent.
const std::vector<const CSpecie*>& Gases() {
    static CSpeciesDBEx database;
    static std::vector<const CSpecie*> gases;
    static bool loaded = false;
    if (loaded) return gases;
    loaded = true;
    DatabaseFileLoader file;
    if (file.ReadFile(kThermoInp) != 0) return gases;
    DatabaseLoadOptions options;
    options.smart = true;  // the file's condensed-phase blocks of other layouts are stepped over
    file.Load(database, options);
    for (int i = 0; i < database.GetCount(); ++i) {
        const CSpecie* specie = database.GetEntry(i).species.get();
        double tmin, tmax;
        specie->GetTemperatureRange(tmin, tmax);
        if (specie->GetPhase() == PHASE_GAS && tmin <= 200.0 && tmax >= 6000.0)
            gases.push_back(specie);
    }
    return gases;
}

void RefitAll(benchmark::State& state, CommonChoice common, bool minimax = false) {
    const std::vector<const CSpecie*>& gases = Gases();
    if (gases.empty()) {
        state.SkipWithError("cea_thermo.inp not found beside the repository");
        return;
    }
    FitSettings settings;
    settings.rangeGiven = true;
    settings.tmin = 200.0;
    settings.tmax = 6000.0;
    settings.common = common;
    settings.minimax = minimax;
    const NasaFitter fitter(settings);
    std::vector<double> cp;
    int meeting = 0, refused = 0;
    double jump = 0.0;
    for (auto _ : state) {
        cp.clear();
        meeting = refused = 0;
        for (const CSpecie* gas : gases) {
            const FitResult result = fitter.Refit(*gas);
            if (!result.record) {
                ++refused;
                continue;
            }
            cp.push_back(result.quality.cp.relative);
            meeting += result.quality.Meets();
            jump = std::max(jump, result.quality.LargestJump());
        }
    }
    std::sort(cp.begin(), cp.end());
    state.counters["gases"] = static_cast<double>(gases.size());
    state.counters["within_0.5%"] = meeting;
    state.counters["not_fitted"] = refused;
    if (!cp.empty()) {
        state.counters["median_%"] = 100.0 * cp[cp.size() / 2];
        state.counters["worst_%"] = 100.0 * cp.back();
    }
    state.counters["largest_jump"] = jump;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(gases.size()));
}

void BM_RefitCeaGasesTmid1000(benchmark::State& state) {
    RefitAll(state, CommonChoice::Fixed);
}
void BM_RefitCeaGasesTmidAuto(benchmark::State& state) {
    RefitAll(state, CommonChoice::Auto);
}
void BM_RefitCeaGasesTmid1000Minimax(benchmark::State& state) {
    RefitAll(state, CommonChoice::Fixed, true);
}

}  // namespace

BENCHMARK(BM_RefitCeaGasesTmid1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RefitCeaGasesTmidAuto)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RefitCeaGasesTmid1000Minimax)->Unit(benchmark::kMillisecond)->Iterations(1);
