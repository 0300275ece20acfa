#pragma once

/// @brief Gas constant, J/(kmol K).
constexpr double kGasConstant = 8314.51;
/// @brief Avogadro's number, per kmol.
constexpr double kAvogadro = 6.0221367e26;
/// @brief Boltzmann constant, J/K.
constexpr double kBoltzmann = kGasConstant / kAvogadro;
/// @brief Standard temperature of the tables, K.
constexpr double kStandardTemperature = 298.15;

/// @brief Enthalpy in kJ/mol from H/(R T) at T.
inline double EnthalpyKJ(double hrt, double t) {
    return hrt * kGasConstant * t * 1e-6;
}
/// @brief Entropy or heat capacity in J/(mol K) from S/R or Cp/R.
inline double PerMoleKelvin(double dimensionless) {
    return dimensionless * kGasConstant * 0.001;
}
