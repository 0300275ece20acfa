#pragma once

#include <vector>

/// @brief Identifiers of the dependences a reaction gives over temperature.
enum DependenceId : int {
    DEPENDENCE_GIBBS_ENERGY = 2000,
    DEPENDENCE_LG_KP = 2001,
    DEPENDENCE_LG_KC = 2002,
    DEPENDENCE_REACTION_HEAT = 2003,
};

/// @brief The dependences of a reaction over a temperature grid, one value per grid point.
struct ReactionDependences {
    /// T in K, or 1000/T in 1/kK.
    std::vector<double> abscissa;
    /// Gibbs energy of reaction, J/mol.
    std::vector<double> gibbsEnergy;
    /// Decimal logarithm of Kp, referred to 101325 Pa.
    std::vector<double> lgKp;
    /// Decimal logarithm of Kc, Kc in (mol/m3) raised to the change in moles.
    std::vector<double> lgKc;
    /// Reaction heat, kJ/mol.
    std::vector<double> reactionHeat;

    /// @brief The array of a DependenceId, or nullptr for an unknown one.
    const std::vector<double>* Get(int id) const {
        switch (id) {
            case DEPENDENCE_GIBBS_ENERGY:
                return &gibbsEnergy;
            case DEPENDENCE_LG_KP:
                return &lgKp;
            case DEPENDENCE_LG_KC:
                return &lgKc;
            case DEPENDENCE_REACTION_HEAT:
                return &reactionHeat;
            default:
                return nullptr;
        }
    }
};
