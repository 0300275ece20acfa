#pragma once

#include <ostream>
#include <vector>

class CSpecie;

/// @brief Writes species as a Cantera YAML species list.
///
/// Every species becomes an entry with its name, composition and thermo: a Chemkin record as
/// model NASA7 (temperature ranges [Tmin, Tmid, Tmax], or [Tmin, Tmax] for a one-interval record,
/// and seven coefficients per range), a NASA record as model NASA9 (its interval bounds and nine
/// coefficients per interval: a1..a7, b1, b2), and its comment as the thermo's note. Numbers are
/// written so that they read back to the same doubles.
class CanteraYamlWriter {
public:
    /// @brief Writes "species:" and one entry per species of @p species, in that order.
    ///
    /// A record of a layout that has no Cantera thermo model is not written: it gets a line in
    /// @p log and is counted in @p refused, which the caller turns into its verdict (the log
    /// may be absent, and its lines are not the count).
    /// @return false when the stream failed.
    static bool Write(std::ostream& out, const std::vector<const CSpecie*>& species,
                      std::ostream* log, int* refused);
};
