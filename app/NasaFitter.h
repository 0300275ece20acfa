#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FitQuality.h"
#include "app/FitSettings.h"
#include "app/PolynomialFit.h"
#include "species/Composition.h"
#include "species/SpeciePhase.h"

class CSpecie;
struct ThermoTable;

/// @brief What a fitted record is called and made of, where the source does not say.
struct FitIdentity {
    std::string name;
    /// Chemkin: the six columns after the name; NASA: the text after the name.
    std::string comment;
    /// NASA's reference and date code.
    std::string identification;
    Composition composition;
    int phase = PHASE_GAS;
    /// H(298.15) - H(0), J/mol (NASA records carry it).
    double enthalpyOffset = 0.0;
};

/// @brief A fitted record and its quality, or why there is none.
struct FitResult {
    std::unique_ptr<CSpecie> record;
    FitQuality quality;
    std::string error;
};

/// @brief Fits NASA polynomials to a species' Cp over a range and to its H and S at a reference
/// temperature: refits records of any class (NASA-9 to NASA-7 above all) and fits tables.
///
/// Cp/R is fitted by least squares, weighted to its relative difference, with Cp and dCp/dT
/// continuous at the inner bounds; the constants of H and S then make both equal the source's at
/// 298.15 K (or at the lower end of a range above it) and continuous at the inner bounds. All
/// these conditions hold exactly, not as penalties. A record is sampled through its own
/// evaluation at 1 K steps; a table at its rows. The result is a record of the existing classes
/// (CChemkinSpecie for NASA-7, CNASASpecie1 to 3 for NASA-9), so every writer saves it.
class NasaFitter {
public:
    explicit NasaFitter(FitSettings settings = FitSettings());

    /// @brief A new record fitted to @p source over the settings' range (or the source's own).
    FitResult Refit(const CSpecie& source) const;
    /// @brief A new record fitted to the rows of @p table within the settings' range.
    FitResult FitTable(const ThermoTable& table, const FitIdentity& identity) const;

    const FitSettings& Settings() const { return m_settings; }

private:
    FitResult Fit(const std::vector<FitPoint>& points, const FitPoint& reference,
                  const FitIdentity& identity, const std::vector<double>& sourceBounds) const;
    /// @brief The inner bounds of the record to make, or why there are none.
    std::string ChooseBounds(const std::vector<FitPoint>& points, const FitPoint& reference,
                             const std::vector<double>& sourceBounds, std::vector<double>& bounds,
                             bool& chosen) const;
    /// @brief The common temperature that fits Cp best, by a search from coarse to fine.
    double SearchCommon(const std::vector<FitPoint>& points, const FitPoint& reference,
                        const std::vector<double>& sourceBounds) const;
    /// @brief Reweights @p fit's samples until Cp's largest relative difference is near its
    /// smallest.
    void Minimax(PolynomialFit& fit, std::vector<PolynomialFit::Sample> samples,
                 const FitPoint& reference) const;
    std::unique_ptr<CSpecie> MakeRecord(const PolynomialFit& fit, const FitIdentity& identity,
                                        double tref, double hR) const;

    FitSettings m_settings;
};
