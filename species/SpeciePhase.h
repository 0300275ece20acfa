#pragma once

/// @brief Phase codes of a species record; other values are shown as unknown.
enum SpeciePhase : int {
    PHASE_GAS = 0,
    PHASE_LIQUID = 1,
    PHASE_SOLID = 2,
    PHASE_CONDENSED = 3,
    PHASE_SURFACE = 4,
};

/// @brief The display word of a phase code: "Gas", "Liquid", "Solid", "Condensed",
/// "Surface" or "Unknown".
inline const char* PhaseWord(int phase) {
    switch (phase) {
        case PHASE_GAS:
            return "Gas";
        case PHASE_LIQUID:
            return "Liquid";
        case PHASE_SOLID:
            return "Solid";
        case PHASE_CONDENSED:
            return "Condensed";
        case PHASE_SURFACE:
            return "Surface";
        default:
            return "Unknown";
    }
}
