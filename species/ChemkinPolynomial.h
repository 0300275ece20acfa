#pragma once

#include <cmath>

/// @brief One Chemkin-II temperature interval: seven coefficients a1..a7 and their tables.
///
///   Cp/R     = a1 + a2 T + a3 T^2 + a4 T^3 + a5 T^4
///   H/(R T)  = a1 + a2 T/2 + a3 T^2/3 + a4 T^3/4 + a5 T^4/5 + a6/T
///   S/R      = a1 ln T + a2 T + a3 T^2/2 + a4 T^3/3 + a5 T^4/4 + a7
///   -G/(R T) = a1 ln T + a2 T/2 + a3 T^2/6 + a4 T^3/12 + a5 T^4/20 + (a7 - a1) - a6/T
///
/// The tables hold the coefficients pre-multiplied so that each function is one Horner
/// evaluation plus its logarithmic and reciprocal terms.
class ChemkinPolynomial {
public:
    static constexpr int kCoefficients = 7;

    /// @brief Sets a1..a7 and rebuilds the tables.
    void SetCoefficients(const double* a);
    const double* Coefficients() const { return m_a; }
    /// @brief Derives the evaluation tables from the coefficients.
    void PrepareTables();

    double CpR(double t) const {
        return m_cp[0] + t * (m_cp[1] + t * (m_cp[2] + t * (m_cp[3] + t * m_cp[4])));
    }
    double HRT(double t) const {
        return m_h[0] + t * (m_h[1] + t * (m_h[2] + t * (m_h[3] + t * m_h[4]))) + m_h[5] / t;
    }
    double SR(double t) const {
        return m_s[0] * std::log(t) + t * (m_s[1] + t * (m_s[2] + t * (m_s[3] + t * m_s[4]))) +
               m_s[5];
    }
    double MinusGRT(double t) const {
        return m_g[0] * std::log(t) + t * (m_g[1] + t * (m_g[2] + t * (m_g[3] + t * m_g[4]))) +
               m_g[5] + m_g[6] / t;
    }

private:
    double m_a[kCoefficients] = {};
    double m_cp[5] = {};
    double m_h[6] = {};  // polynomial part, then the reciprocal a6
    double m_s[6] = {};  // logarithmic a1, polynomial part, then a7
    double m_g[7] = {};  // logarithmic a1, polynomial part, a7 - a1, then -a6
};
