#pragma once

#include <string_view>

/// @brief The phase a species name states by a mark in brackets, as NASA's and Burcat's tables
/// write them: "(L)", "(l)", "(liq)" for a liquid; a crystal form for a solid ("Al(cr)",
/// "Al2O3(a)", "BaF2(b,c)", "SiO2(b-qz)", "S(II)", "Fe(crII)", "C(gr)", "B2O3(a')"); "(g)" for a
/// gas. The mark ends the name, stands before a comma and a word ("C8H18(L),n-octa"), or, as in
/// Burcat's names, before a blank and more words ("AL(cr) REF ELEMENT"). Upper-case letters other
/// than L and Roman numerals are no mark: "CH2(S)" is singlet methylene, a gas.
/// @return a SpeciePhase code, or -1 when the name states none.
int PhaseFromName(std::string_view name);
