#pragma once

#include <map>
#include <string>

#include "app/ReactionDependences.h"
#include "app/ReactionEntry.h"

class CSpecie;

/// @brief One chemical reaction: reagents and products with stoichiometric coefficients.
///
/// Each side maps a species name (compared byte by byte) to its entry, so every walk over a side
/// visits the species in byte order of their names. Entries refer to records the reaction does
/// not own: whoever replaces or empties their database must empty the reaction first.
///
/// With R = 8314.51 J/(kmol K), sums over products less sums over reagents, each term weighted
/// by its coefficient:
/// - reaction heat = R T 1e-6 sum(H/(R T)), kJ/mol;
/// - Gibbs energy G = R T 0.001 sum(H/(R T) - S/R), J/mol;
/// - Kp = exp(-G / (R T 0.001)), capped at exp(709);
/// - Kc = Kp (101325 / (R T 0.001))^dn, dn the products' coefficients less the reagents'.
class REACTION {
public:
    /// @brief Standard pressure of Kp, Pa.
    static constexpr double kStandardPressure = 101325;
    /// @brief The largest exponent SafeExp raises e to.
    static constexpr double kExpLimit = 709;

    REACTION() = default;
    virtual ~REACTION();

    /// @brief Puts @p species on the reagent side, replacing any reagent of that name.
    /// @return false, changing nothing, when @p coefficient is not a finite number above 0.
    bool AddReagent(const CSpecie& species, double coefficient);
    /// @brief Puts @p species on the product side, replacing any product of that name.
    bool AddProduct(const CSpecie& species, double coefficient);
    /// @brief The reagent's coefficient, or 0 when no reagent has that name.
    double GetReagentCoefficient(const std::string& name) const;
    /// @brief The product's coefficient, or 0 when no product has that name.
    double GetProductCoefficient(const std::string& name) const;
    /// @brief Removes the reagent of that name; an empty name removes all reagents. Always true.
    bool RemoveReagent(const std::string& name);
    /// @brief Removes the product of that name; an empty name removes all products. Always true.
    bool RemoveProduct(const std::string& name);
    /// @brief Removes every species.
    void ClearReaction();
    /// @brief Sets the coefficient of an entry of one side (@p reagents true: the reagents).
    /// @return false, changing nothing, when the coefficient is not a finite number above 0 or
    /// that side has no entry of that name.
    bool SetCoefficient(const std::string& name, double coefficient, bool reagents);

    /// @brief Whether both sides hold the same amount of every element and the same charge.
    ///
    /// Totals are compared exactly. The charge total adds, per entry, the integer part of
    /// charge x coefficient. An element whose total on a side is 0 counts as absent there. A
    /// side without elements (an empty side among them) is never balanced.
    bool IsBalanced() const;

    /// @brief The equation, reagents " = " products, each side's species joined by "+".
    ///
    /// A coefficient other than 1 is written "%g" and joined to the name by the middle dot of
    /// code page 1252 (byte 0xB7); "REAGENTS" or "PRODUCTS" stands for an empty side.
    std::string GetEquationText() const;

    /// @brief Sum of the reagents' coefficients; 0 for an empty side.
    double SumReagentCoefficients() const;
    /// @brief Sum of the products' coefficients; 0 for an empty side.
    double SumProductCoefficients() const;

    /// @brief Reaction heat at @p t (K), kJ/mol.
    double GetReactionHeat(double t) const;
    /// @brief Gibbs energy of reaction at @p t (K), J/mol.
    double GetGibbsEnergy(double t) const;

    /// @brief e raised to min(@p x, 709).
    static double SafeExp(double x);

    /// @brief Fills @p out with the dependences over a temperature grid.
    ///
    /// The grid grows from @p from by @p step while T <= @p to; with @p inverse it falls from
    /// @p to by @p step while T >= @p from and the abscissa is 1000/T (so that it grows). When
    /// Kp underflows to 0, lg(Kp) is taken from -G/(R T) itself, and lg(Kc) likewise whenever
    /// Kc is 0 or infinite, so that a far-from-equilibrium reaction still has finite values.
    /// @return false, leaving @p out as it was, when the reaction is not balanced or the grid
    /// is refused (From or Step not above 0, Step too small); the reason goes to @p error.
    bool ComputeDependences(double from, double to, double step, bool inverse,
                            ReactionDependences& out, std::string* error = nullptr) const;

private:
    using Side = std::map<std::string, ReactionEntry>;

    static bool Add(Side& side, const CSpecie& species, double coefficient);
    static bool Remove(Side& side, const std::string& name);
    static double Coefficient(const Side& side, const std::string& name);
    static double Sum(const Side& side);
    static std::string SideText(const Side& side, const char* emptyText);
    template <class Term>
    double Difference(Term term) const;

    Side m_products;
    Side m_reagents;
};
