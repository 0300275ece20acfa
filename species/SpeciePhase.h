#pragma once

/// @brief Phase codes of a species record; other values are shown as unknown.
enum SpeciePhase : int {
    PHASE_GAS = 0,
    PHASE_LIQUID = 1,
    PHASE_SOLID = 2,
    PHASE_CONDENSED = 3,
};
