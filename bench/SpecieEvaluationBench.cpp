// One evaluation of each thermodynamic function of a two-interval record, at temperatures
// spread over its range so both intervals and the branch between them are exercised.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <vector>

#include "species/ChemkinSpecie.h"

namespace {

const char* kBlock =
    "BENCH             DEMO  C   1H   4          G   300.000  5000.000 1000.00      1\n"
    "+1.80000000E+00+9.50000000E-03-3.30000000E-06+5.20000000E-10-3.00000000E-14    2\n"
    "-1.07060000E+04+1.55000000E+01+4.20000000E+00-3.00000000E-03+3.00000000E-05    3\n"
    "-2.50000000E-08+7.00000000E-12-1.02000000E+04-9.70000000E-01                   4\n";

std::unique_ptr<CSpecie> MakeSpecie() {
    std::istringstream in(kBlock);
    int error = 0;
    if (CChemkinSpecie::Estimate(in, nullptr) <= 0) return nullptr;
    return std::unique_ptr<CSpecie>(
        static_cast<CSpecie*>(CChemkinSpecie::Create(in, &error, nullptr)));
}

std::vector<double> Temperatures() {
    std::vector<double> t(1024);
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = 300.0 + 4700.0 * ((i * 613) % 1024) / 1024.0;
    return t;
}

template <double (CSpecie::*Function)(double) const>
void BM_Evaluate(benchmark::State& state) {
    const auto specie = MakeSpecie();
    const auto temperatures = Temperatures();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize((specie.get()->*Function)(temperatures[i]));
        i = (i + 1) & 1023;
    }
}

}  // namespace

BENCHMARK_TEMPLATE(BM_Evaluate, &CSpecie::GetCpR)->Name("GetCpR");
BENCHMARK_TEMPLATE(BM_Evaluate, &CSpecie::GetHRT)->Name("GetHRT");
BENCHMARK_TEMPLATE(BM_Evaluate, &CSpecie::GetSR)->Name("GetSR");
BENCHMARK_TEMPLATE(BM_Evaluate, &CSpecie::GetMinusGRT)->Name("GetMinusGRT");
