#pragma once

#include <cstdio>
#include <string>

#include "species/Units.h"

// Two-interval Chemkin blocks that differ from one base by terms of Cp/R whose effect on Cp, H,
// S and G is known in closed form.
namespace value_fixtures {

constexpr double kR = kGasConstant * 1e-3;  // J/(mol K)

// B's records add kA2 * T + kA3 * T^2 to Cp/R in both intervals, H and S following by
// integration with the same constants: dCp = R (a2 T + a3 T^2) peaks at T = -a2 / (2 a3) =
// 1000 K, and over 200-2000 K dH, dS and dG are largest at 2000 K.
constexpr double kA2 = 4e-3;
constexpr double kA3 = -2e-6;

inline double DeltaCp(double t) {
    return kR * (kA2 * t + kA3 * t * t);
}
inline double DeltaH(double t) {
    return kR * (kA2 * t * t / 2 + kA3 * t * t * t / 3) * 1e-3;
}
inline double DeltaS(double t) {
    return kR * (kA2 * t + kA3 * t * t / 2);
}
inline double DeltaG(double t) {
    return DeltaH(t) - t * DeltaS(t) * 1e-3;
}

struct Block {
    const char* name;
    const char* phase = "G";
    const char* elements = "C   1H   4";
    double tlow = 200, thigh = 2000, tmid = 1000;
    double a2 = 0, a3 = 0;  // added to both intervals
};

// A two-interval Chemkin block whose functions differ from the base ones by a2 and a3 only.
inline std::string Text(const Block& b) {
    char line[4][96];
    std::snprintf(line[0], sizeof line[0], "%-18s%-6s%-20s%-1s%10.3f%10.3f%8.2f      1\n", b.name,
                  "T 1/99", b.elements, b.phase, b.tlow, b.thigh, b.tmid);
    std::snprintf(line[1], sizeof line[1], "%+15.8E%+15.8E%+15.8E%+15.8E%+15.8E    2\n", 1.8,
                  9.5e-03 + b.a2, -3.3e-06 + b.a3, 5.2e-10, -3.0e-14);
    std::snprintf(line[2], sizeof line[2], "%+15.8E%+15.8E%+15.8E%+15.8E%+15.8E    3\n",
                  -1.0706e+04, 1.55e+01, 4.2, -3.0e-03 + b.a2, 3.0e-05 + b.a3);
    std::snprintf(line[3], sizeof line[3], "%+15.8E%+15.8E%+15.8E%+15.8E                   4\n",
                  -2.5e-08, 7.0e-12, -1.02e+04, -9.7e-01);
    return std::string(line[0]) + line[1] + line[2] + line[3];
}

}  // namespace value_fixtures
