#pragma once

#include <string_view>

/// @brief The phase a species name states in a bracketed tag, as NASA's and Burcat's tables and
/// JANAF write them: "(L)", "(l)", "(liq)" for a liquid; "(cr)", "(s)", "(gr)", the crystal
/// forms "(a)", "(b)", "(c)", "(d)" and "(I)" to "(VI)" for a solid ("(cr,I)", "(cr2)" too);
/// "(g)" for a gas. The first tag that names a phase counts, wherever it stands ("AL(cr) REF
/// ELEMENT"). Letter case matters where it tells two things apart: "CH2(S)" is singlet
/// methylene, a gas, not a solid.
/// @return a SpeciePhase code, or -1 when the name states none.
int PhaseFromName(std::string_view name);
