// One evaluation of each thermodynamic function, on a two-interval Chemkin record and a
// three-interval NASA record, at temperatures spread over the range so that every interval and
// the branches between them are exercised.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <vector>

#include "species/ChemkinSpecie.h"
#include "species/NASASpecie3.h"

namespace {

// The same benchmark body serves two record classes and four functions, all fixed as template
// arguments by the registrations at the end. BM_Evaluate picks the text block that suits the
// record class, has Make parse it, asks the record for its temperature range and spreads 1024
// points over it. That work is done before the timed loop, which then cycles through the points.
const char* kChemkinBlock =
    "BENCH             DEMO  C   1H   4          G   300.000  5000.000 1000.00      1\n"
    "+1.80000000E+00+9.50000000E-03-3.30000000E-06+5.20000000E-10-3.00000000E-14    2\n"
    "-1.07060000E+04+1.55000000E+01+4.20000000E+00-3.00000000E-03+3.00000000E-05    3\n"
    "-2.50000000E-08+7.00000000E-12-1.02000000E+04-9.70000000E-01                   4\n";

const char* kNasaBlock =
    "BENCH DEMO made-up three-interval fit\n"
    " 3 bench  C   1.00H   4.00    0.00    0.00    0.00 0   16.0429100     -74600.000\n"
    "    200.000   1000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0        10016.000\n"
    " 1.500000000E+04-2.500000000E+02 4.000000000E+00 1.000000000E-03-2.000000000E-06\n"
    " 3.000000000E-09-1.000000000E-12 0.000000000E+00-1.000000000E+04 2.000000000E+00\n"
    "   1000.000   6000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0        10016.000\n"
    "-3.000000000E+05 1.200000000E+03 2.500000000E+00 2.000000000E-04-5.000000000E-08\n"
    " 6.000000000E-12-3.000000000E-16 0.000000000E+00 2.000000000E+03-8.000000000E+00\n"
    "   6000.000  20000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0        10016.000\n"
    " 4.000000000E+08-2.000000000E+05 4.000000000E+01-3.000000000E-03 2.000000000E-07\n"
    "-5.000000000E-12 4.000000000E-17 0.000000000E+00 1.600000000E+06-3.000000000E+02\n";

// Record has to offer static Estimate and Create functions taking these arguments. The cast is not
// checked at run time, so what Create returns must really be a CSpecie. The unique_ptr takes
// ownership of it, and a block that Estimate does not accept gives null.
template <class Record>
std::unique_ptr<CSpecie> Make(const char* block) {
    std::istringstream in(block);
    int error = 0;
    if (Record::Estimate(in, nullptr) <= 0) return nullptr;
    return std::unique_ptr<CSpecie>(static_cast<CSpecie*>(Record::Create(in, &error, nullptr)));
}

template <class Record, double (CSpecie::*Function)(double) const>
void BM_Evaluate(benchmark::State& state) {
    // Any class other than CNASASpecie3 gets the Chemkin block, so a further record class needs
    // its own block and its own case here.
    const bool nasa = std::is_same_v<Record, CNASASpecie3>;
    const auto specie = Make<Record>(nasa ? kNasaBlock : kChemkinBlock);
    if (!specie) {
        state.SkipWithError("the benchmark block was not accepted");
        return;
    }
    double tmin, tmax;
    specie->GetTemperatureRange(tmin, tmax);
    std::vector<double> temperatures(1024);
    // The factor 613 is odd, so the remainders run through 0 to 1023 without a repeat and
    // neighbouring points lie far apart. For a range of 300 to 5000, i = 1 gives 300 + 4700 * 613
    // / 1024, about 3114, and i = 2 gives about 1227. The upper limit is approached but not
    // reached.
    for (std::size_t i = 0; i < temperatures.size(); ++i)
        temperatures[i] = tmin + (tmax - tmin) * static_cast<double>((i * 613) % 1024) / 1024.0;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize((specie.get()->*Function)(temperatures[i]));
        // Goes back to 0 after 1023; the mask relies on the table holding exactly 1024 points.
        i = (i + 1) & 1023;
    }
}

}  // namespace

// The Chemkin runs have plain names and the others the NASA3/ prefix, which keeps the two sets
// apart in the results and lets a name filter select one.
BENCHMARK_TEMPLATE(BM_Evaluate, CChemkinSpecie, &CSpecie::GetCpR)->Name("GetCpR");
BENCHMARK_TEMPLATE(BM_Evaluate, CChemkinSpecie, &CSpecie::GetHRT)->Name("GetHRT");
BENCHMARK_TEMPLATE(BM_Evaluate, CChemkinSpecie, &CSpecie::GetSR)->Name("GetSR");
BENCHMARK_TEMPLATE(BM_Evaluate, CChemkinSpecie, &CSpecie::GetMinusGRT)->Name("GetMinusGRT");
BENCHMARK_TEMPLATE(BM_Evaluate, CNASASpecie3, &CSpecie::GetCpR)->Name("NASA3/GetCpR");
BENCHMARK_TEMPLATE(BM_Evaluate, CNASASpecie3, &CSpecie::GetHRT)->Name("NASA3/GetHRT");
BENCHMARK_TEMPLATE(BM_Evaluate, CNASASpecie3, &CSpecie::GetSR)->Name("NASA3/GetSR");
BENCHMARK_TEMPLATE(BM_Evaluate, CNASASpecie3, &CSpecie::GetMinusGRT)->Name("NASA3/GetMinusGRT");
