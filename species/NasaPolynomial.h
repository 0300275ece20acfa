#pragma once

#include <cmath>

/// @brief One NASA polynomial temperature interval: the ten numbers of its set as read and the
/// tables evaluation reads.
///
/// The set is a1..a7 (the coefficients of T^-2 .. T^4), an eighth value that no formula uses but
/// the layout carries, then the integration constants b1 and b2:
///
///   Cp/R     = a1/T^2 + a2/T + a3 + a4 T + a5 T^2 + a6 T^3 + a7 T^4
///   H/(R T)  = -a1/T^2 + a2 ln(T)/T + a3 + a4 T/2 + a5 T^2/3 + a6 T^3/4 + a7 T^4/5 + b1/T
///   S/R      = -a1/(2 T^2) - a2/T + a3 ln T + a4 T + a5 T^2/2 + a6 T^3/3 + a7 T^4/4 + b2
///   -G/(R T) = a1/(2 T^2) - a2/T - a2 ln(T)/T - b1/T + a3 ln T + (b2 - a3)
///              + a4 T/2 + a5 T^2/6 + a6 T^3/12 + a7 T^4/20
///
/// The tables hold the coefficients pre-multiplied so that each function is one Horner evaluation
/// in T plus its terms in 1/T and ln T.
class NasaPolynomial {
public:
    /// @brief Numbers in a set: a1..a7, the unused eighth value, b1, b2.
    static constexpr int kSetSize = 10;

    /// @brief Sets the ten numbers and rebuilds the tables.
    void SetCoefficients(const double* set);
    /// @brief The ten numbers as read.
    const double* Coefficients() const { return m_set; }
    /// @brief Derives the evaluation tables from the set.
    void PrepareTables();

    /// @brief Cp/R at @p t kelvin.
    double CpR(double t) const {
        const double u = 1.0 / t;
        return u * (m_cp[1] + u * m_cp[0]) + Powers(m_cp + 2, t);
    }
    /// @brief H/(R T) at @p t kelvin.
    double HRT(double t) const {
        const double u = 1.0 / t;
        return u * (m_h[5] + m_h[6] * std::log(t) + u * m_h[7]) + Powers(m_h, t);
    }
    /// @brief S/R at @p t kelvin.
    double SR(double t) const {
        const double u = 1.0 / t;
        return u * (m_s[1] + u * m_s[0]) + m_s[2] * std::log(t) + Powers(m_s + 3, t);
    }
    /// @brief -G/(R T) at @p t kelvin.
    double MinusGRT(double t) const {
        const double u = 1.0 / t;
        const double lnT = std::log(t);
        return u * (m_g[1] + m_g[2] * lnT + u * m_g[0]) + m_g[3] * lnT + Powers(m_g + 4, t);
    }

private:
    // c[0] + c[1] T + c[2] T^2 + c[3] T^3 + c[4] T^4
    static double Powers(const double* c, double t) {
        return c[0] + t * (c[1] + t * (c[2] + t * (c[3] + t * c[4])));
    }

    double m_set[kSetSize] = {};
    double m_cp[7] = {};  // a1, a2 (the 1/T terms), then a3..a7
    double m_h[8] = {};   // a3, a4/2, a5/3, a6/4, a7/5, then b1, a2 (times ln T), -a1 (1/T terms)
    double m_s[8] = {};   // -a1/2, -a2 (1/T terms), a3 (ln T), b2, a4, a5/2, a6/3, a7/4
    double m_g[9] = {};   // a1/2, -a2 - b1, -a2 (1/T terms), a3 (ln T), b2 - a3, a4/2, a5/6, a6/12,
                          // a7/20
};
