#pragma once

#include <vector>

#include "app/CheckFinding.h"

class CSpecie;
class CSpeciesDBEx;

/// @brief Looks through the species of a database for faults that spoil a simulation.
///
/// Per species: jumps of Cp/R, H/RT and S/R at every inner interval boundary; Cp/R not positive,
/// or for a gas above the classical limit, anywhere in the declared range (sampled every kelvin);
/// temperature bounds out of order; a name that is a plain formula the composition contradicts.
/// Across species: names that occur twice (a later record shadows an earlier one in
/// Chemkin-based codes), except records of one name whose temperature ranges meet at their bounds,
/// as NASA gives condensed phases: those read as one species (a note), and their ranges must
/// neither overlap nor leave a gap.
class DatabaseCheck {
public:
    explicit DatabaseCheck(const CheckThresholds& thresholds = CheckThresholds());

    /// @brief The findings over every species, in ordinal order.
    std::vector<CheckFinding> Run(const CSpeciesDBEx& database) const;
    /// @brief The findings of one species by itself (everything but those about names).
    std::vector<CheckFinding> CheckSpecie(const CSpecie& specie) const;

    /// @brief The Cp/R a gas of @p atoms atoms cannot exceed classically: 2.5 for an atom (or a
    /// free electron), 3N - 1.5 otherwise (a linear molecule with every vibration excited).
    static double ClassicalCpLimit(int atoms);

private:
    CheckThresholds m_thresholds;
};
