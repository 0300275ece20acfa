#pragma once

#include <string>

// Cantera YAML species lists with made-up fits: a clean one, and one with a single planted fault
// of each kind the database check looks for. YAML takes records that the text layouts would
// refuse (bounds out of order), so every fault can be planted.
namespace check_fixtures {

// Constant Cp/R per interval, so that every value at a bound follows by hand.
inline const char kClean[] =
    "species:\n"
    "- name: N2\n"
    "  composition: {N: 2}\n"
    "  thermo: {model: NASA7, temperature-ranges: [300, 1000, 5000],\n"
    "    data: [[3.5, 0, 0, 0, 0, -1000, 5], [3.5, 0, 0, 0, 0, -1000, 5]]}\n"
    "- name: CH4\n"
    "  composition: {C: 1, H: 4}\n"
    "  thermo: {model: NASA7, temperature-ranges: [300, 5000],\n"
    "    data: [[4.0, 0, 0, 0, 0, -9000, 2]]}\n"
    "- name: Ar\n"
    "  composition: {Ar: 1}\n"
    "  thermo: {model: NASA9, temperature-ranges: [200, 1000, 6000],\n"
    "    data: [[0, 0, 2.5, 0, 0, 0, 0, -745.375, 4.366], [0, 0, 2.5, 0, 0, 0, 0, -745.375, "
    "4.366]]}\n"
    "- name: HCO+\n"
    "  composition: {H: 1, C: 1, O: 1, E: -1}\n"
    "  thermo: {model: NASA7, temperature-ranges: [300, 5000],\n"
    "    data: [[4.0, 0, 0, 0, 0, 100000, 2]]}\n";

inline const char kFaults[] =
    "species:\n"
    // Cp/R 3.5 below 1000 K, 3.6 above; a6 and a7 make up for it in H/RT and S/R.
    "- name: O2\n"
    "  composition: {O: 2}\n"
    "  thermo: {model: NASA7, temperature-ranges: [300, 1000, 5000],\n"
    "    data: [[3.5, 0, 0, 0, 0, -1000, 5], [3.6, 0, 0, 0, 0, -1100, 4.309224472101786]]}\n"
    // H/RT rises by 10 / 1000 K at the bound: 0.0029 of Cp/R.
    "- name: H2\n"
    "  composition: {H: 2}\n"
    "  thermo: {model: NASA7, temperature-ranges: [300, 1000, 5000],\n"
    "    data: [[3.5, 0, 0, 0, 0, -1000, 5], [3.5, 0, 0, 0, 0, -990, 5]]}\n"
    // S/R rises by 0.05: 0.0015 of |S/R| + Cp/R.
    "- name: OH\n"
    "  composition: {O: 1, H: 1}\n"
    "  thermo: {model: NASA7, temperature-ranges: [300, 1000, 5000],\n"
    "    data: [[3.5, 0, 0, 0, 0, -1000, 5], [3.5, 0, 0, 0, 0, -1000, 5.05]]}\n"
    "- name: He\n"
    "  composition: {He: 1}\n"
    "  thermo: {model: NASA7, temperature-ranges: [300, 5000],\n"
    "    data: [[-0.5, 0, 0, 0, 0, -1000, 5]]}\n"
    // An atom: at most 2.5, and 1 more for electronic terms.
    "- name: H\n"
    "  composition: {H: 1}\n"
    "  thermo: {model: NASA7, temperature-ranges: [300, 5000],\n"
    "    data: [[4.0, 0, 0, 0, 0, 25000, 0.5]]}\n"
    "- name: CO\n"
    "  composition: {C: 1, O: 1}\n"
    "  thermo: {model: NASA7, temperature-ranges: [1000, 300, 3000],\n"
    "    data: [[3.5, 0, 0, 0, 0, -14000, 4], [3.5, 0, 0, 0, 0, -14000, 4]]}\n"
    "- name: N2\n"
    "  composition: {N: 2}\n"
    "  thermo: {model: NASA7, temperature-ranges: [300, 1000, 5000],\n"
    "    data: [[3.5, 0, 0, 0, 0, -1000, 5], [3.5, 0, 0, 0, 0, -1000, 5]]}\n"
    "- name: N2\n"
    "  composition: {N: 2}\n"
    "  thermo: {model: NASA7, temperature-ranges: [300, 1000, 5000],\n"
    "    data: [[3.5, 0, 0, 0, 0, -1000, 5], [3.5, 0, 0, 0, 0, -1000, 5]]}\n"
    "- name: CH3\n"
    "  composition: {C: 1, H: 2}\n"
    "  thermo: {model: NASA7, temperature-ranges: [300, 5000],\n"
    "    data: [[4.0, 0, 0, 0, 0, 16000, 2]]}\n";

}  // namespace check_fixtures
