#pragma once

#include <limits>
#include <string>

#include "app/ValueDeviation.h"

struct SpeciesEntry;

/// @brief One pair of records compared value by value: a record of database A and its partner
/// in database B.
///
/// Deviations are B - A: heat capacity and entropy in J/(mol K), enthalpy and Gibbs energy in
/// kJ/mol. A pair whose records share no temperature range (or none inside the window asked for)
/// has common == false and every number NaN, the values at 298.15 K included.
struct ValueComparisonRow {
    /// The records; they belong to the compared databases and live as long as those do.
    const SpeciesEntry* entryA = nullptr;
    const SpeciesEntry* entryB = nullptr;
    /// The names, with "#k" after a name that its database holds more than once (k counts the
    /// records of that name in name order from 1), so that each pair can be told apart.
    std::string nameA;
    std::string nameB;
    bool common = false;
    /// The temperatures compared, K.
    double tmin = std::numeric_limits<double>::quiet_NaN();
    double tmax = std::numeric_limits<double>::quiet_NaN();
    ValueDeviation cp;
    ValueDeviation h;
    ValueDeviation s;
    ValueDeviation g;
    /// Deviations at 298.15 K, where enthalpy of formation and entropy are quoted; evaluated
    /// there whatever the window (a record that starts above 298.15 K extrapolates, as every
    /// record does outside its range).
    double h298 = std::numeric_limits<double>::quiet_NaN();
    double s298 = std::numeric_limits<double>::quiet_NaN();
    /// The largest |dCp| / |Cp(A)| over the grid; -1 without a common range, so that such pairs
    /// sort last.
    double relativeCp = -1.0;
};
