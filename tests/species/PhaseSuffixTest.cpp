/*
 * Checks which phase is read from the bracketed tag in a species name, with -1 when the name
 * states none.
 */
#include <gtest/gtest.h>

#include "species/PhaseSuffix.h"
#include "species/SpeciePhase.h"

TEST(PhaseSuffix, TheTagOfANameStatesItsPhase) {
    struct Case {
        const char* name;
        int phase;
    };
    // Case matters for some tags: "(s)" means solid while "(S)" states nothing, yet "(L)" and
    // "(l)" both mean liquid. Text after the tag is tolerated, and in "Fe(CO)5(L)" the last group
    // decides.
    const Case cases[] = {
        {"H2O(L)", PHASE_LIQUID},
        {"H2O(l)", PHASE_LIQUID},
        {"Na(liq)", PHASE_LIQUID},
        {"AL(cr)", PHASE_SOLID},
        {"C(gr)", PHASE_SOLID},
        {"NaCl(s)", PHASE_SOLID},
        {"Al2O3(a)", PHASE_SOLID},
        {"Fe(d)", PHASE_SOLID},
        {"NaCN(III)", PHASE_SOLID},
        {"Cr2O3(cr,I)", PHASE_SOLID},
        {"S(crII)", PHASE_SOLID},
        {"CaCO3(caL)", PHASE_SOLID},
        {"CO(g)", PHASE_GAS},
        {"AL(cr) REF ELEMENT", PHASE_SOLID},
        // No tag, or one that names no phase: nothing stated.
        {"CH4", -1},
        {"CH2(S)", -1},
        {"CH3(CH2)2CH3", -1},
        {"C2H4(1)", -1},
        {"X(", -1},
        {"", -1},
        // A group before the tag does not hide it.
        {"Fe(CO)5(L)", PHASE_LIQUID},
    };
    for (const Case& c : cases) EXPECT_EQ(PhaseFromName(c.name), c.phase) << c.name;
}
