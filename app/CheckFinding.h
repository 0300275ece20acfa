#pragma once

#include <string>

class CSpecie;

/// @brief What a database check looks for.
enum CheckKind : int {
    CHECK_CP_JUMP = 0,
    CHECK_H_JUMP,
    CHECK_S_JUMP,
    CHECK_CP_NOT_POSITIVE,
    CHECK_CP_ABOVE_LIMIT,
    CHECK_BOUNDS,
    CHECK_DUPLICATE,
    CHECK_FORMULA,
    /// Records of one name over different temperature ranges (NASA's condensed phases).
    CHECK_RANGES,
    /// A species a mechanism file declares in its SPECIES section without thermo data.
    CHECK_NO_THERMO,
};

/// @brief How much a finding weighs.
enum CheckSeverity : int {
    /// Information on a valid record that a reader may not expect; never a reason to fail.
    CHECK_NOTE = 0,
    /// Rests on a rule of thumb (classical limit, names read as formulas).
    CHECK_WARNING,
    /// A limit exceeded, a record that is plainly wrong.
    CHECK_FAULT,
};

/// @brief "note", "warning" or "fault".
inline const char* SeverityText(CheckSeverity severity) {
    return severity == CHECK_FAULT ? "fault" : severity == CHECK_WARNING ? "warning" : "note";
}

/// @brief Limits of a database check.
///
/// A jump at an inner interval boundary counts when its relative size exceeds the limit:
/// Cp: |dCp/R| / (|Cp_low/R| + 1e-4); H: |d(H/RT)| / (Cp_low/R); S: |dS/R| / (|S_low/R| +
/// Cp_low/R), the values on the lower side of the boundary.
struct CheckThresholds {
    double cp = 0.01;
    double h = 0.001;
    double s = 0.001;
    /// How far Cp/R of a gas may rise above the classical limit (3N - 1.5 for N atoms, 2.5 for
    /// one) before it counts: room for electronic terms and anharmonicity.
    double cpLimitMargin = 1.0;
};

/// @brief One thing a database check found in one species.
struct CheckFinding {
    /// Ordinal of the species' entry when the check ran.
    int ordinal = -1;
    /// The entry's identifier, which outlives changes of the database.
    const CSpecie* identifier = nullptr;
    std::string species;
    CheckKind kind = CHECK_CP_JUMP;
    CheckSeverity severity = CHECK_FAULT;
    /// "Cp/R jump", "Duplicate name", ...
    std::string what;
    /// The temperature or the part of the record concerned.
    std::string where;
    /// By how much, in relative terms and in units.
    std::string amount;
};
