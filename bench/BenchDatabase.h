#pragma once

#include <cstdio>
#include <string>

// count two-interval Chemkin blocks (100,000 make 32 MB) with distinct names and slightly varied
// coefficients: the large database of the loading figures.
constexpr int kBenchSpecies = 100000;

inline std::string MakeBenchDatabaseText(int count) {
    std::string out;
    out.reserve(static_cast<std::size_t>(count) * 330);
    char line[96];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line,
                      "S%07d          T 1/99C   1H   4O   1N   1G   300.000  5000.000 1000.00   "
                      "   1\n",
                      i);
        out += line;
        std::snprintf(line, sizeof line, "%+15.8E%+15.8E%+15.8E%+15.8E%+15.8E    2\n",
                      1.8 + i * 1e-6, 9.5e-03, -3.3e-06, 5.2e-10, -3.0e-14);
        out += line;
        std::snprintf(line, sizeof line, "%+15.8E%+15.8E%+15.8E%+15.8E%+15.8E    3\n", -1.0706e+04,
                      1.55e+01, 4.2 + i * 1e-6, -3.0e-03, 3.0e-05);
        out += line;
        std::snprintf(line, sizeof line, "%+15.8E%+15.8E%+15.8E%+15.8E                   4\n",
                      -2.5e-08, 7.0e-12, -1.02e+04, -9.7e-01);
        out += line;
    }
    out += "END\n";
    return out;
}

/// @brief The text of the kBenchSpecies blocks, made once.
inline const std::string& BenchDatabaseText() {
    static const std::string text = MakeBenchDatabaseText(kBenchSpecies);
    return text;
}
