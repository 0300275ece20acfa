#pragma once

/// @brief Phase codes of a species record; other values are shown as unknown.
///
/// A Chemkin-II record whose phase column holds a letter without a phase of its own keeps that
/// letter as its code (the upper-case letter's character code, 'A' to 'Z'), so the letter is
/// written back and shown as it was read; filters take such codes as one group, "Other".
enum SpeciePhase : int {
    PHASE_GAS = 0,
    PHASE_LIQUID = 1,
    PHASE_SOLID = 2,
    PHASE_CONDENSED = 3,
    PHASE_SURFACE = 4,
};

/// @brief True for the code of a phase letter without a phase of its own ('A' to 'Z').
inline bool IsPhaseLetterCode(int phase) {
    return phase >= 'A' && phase <= 'Z';
}

/// @brief The display word of a phase code: "Gas", "Liquid", "Solid", "Condensed", "Surface",
/// "Other (X)" for the code of a letter X, or "Unknown".
inline const char* PhaseWord(int phase) {
    if (IsPhaseLetterCode(phase)) {
        static const char* const kOther[] = {
            "Other (A)", "Other (B)", "Other (C)", "Other (D)", "Other (E)", "Other (F)",
            "Other (G)", "Other (H)", "Other (I)", "Other (J)", "Other (K)", "Other (L)",
            "Other (M)", "Other (N)", "Other (O)", "Other (P)", "Other (Q)", "Other (R)",
            "Other (S)", "Other (T)", "Other (U)", "Other (V)", "Other (W)", "Other (X)",
            "Other (Y)", "Other (Z)"};
        return kOther[phase - 'A'];
    }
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
