// One evaluation of each thermodynamic function of a three-interval NASA record, at temperatures
// spread over its range so every interval and the branches between them are exercised.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <vector>

#include "species/NASASpecie3.h"

namespace {

// Each registration at the end instantiates BM_NasaEvaluate for one member function of CSpecie.
// The benchmark parses this block into a record and computes its temperatures first, so the timed
// loop holds little more than the call through the member pointer and the step to the next
// temperature.
const char* kBlock =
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

std::unique_ptr<CSpecie> MakeSpecie() {
    std::istringstream in(kBlock);
    int error = 0;
    // Create is called only after Estimate has returned a positive value for the same stream;
    // otherwise the result is null, which the benchmark reports as a skipped run.
    if (CNASASpecie3::Estimate(in, nullptr) <= 0) return nullptr;
    return std::unique_ptr<CSpecie>(
        static_cast<CSpecie*>(CNASASpecie3::Create(in, &error, nullptr)));
}

std::vector<double> Temperatures() {
    std::vector<double> t(1024);
    // 613 is odd and so shares no factor with 1024: the remainders take each value from 0 to 1023
    // once, in scattered order. The first three are 0, 613 and 202, giving about 200, 12053 and
    // 4106 K. The largest, 1023, gives about 19981, so 20000 itself is not reached.
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = 200.0 + 19800.0 * ((i * 613) % 1024) / 1024.0;
    return t;
}

template <double (CSpecie::*Function)(double) const>
void BM_NasaEvaluate(benchmark::State& state) {
    const auto specie = MakeSpecie();
    if (!specie) {
        state.SkipWithError("the benchmark block was not accepted");
        return;
    }
    const auto temperatures = Temperatures();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize((specie.get()->*Function)(temperatures[i]));
        // The mask wraps 1023 to 0 and works because the table size is a power of two; it must
        // change together with that size.
        i = (i + 1) & 1023;
    }
}

}  // namespace

BENCHMARK_TEMPLATE(BM_NasaEvaluate, &CSpecie::GetCpR)->Name("NASA3/GetCpR");
BENCHMARK_TEMPLATE(BM_NasaEvaluate, &CSpecie::GetHRT)->Name("NASA3/GetHRT");
BENCHMARK_TEMPLATE(BM_NasaEvaluate, &CSpecie::GetSR)->Name("NASA3/GetSR");
BENCHMARK_TEMPLATE(BM_NasaEvaluate, &CSpecie::GetMinusGRT)->Name("NASA3/GetMinusGRT");
