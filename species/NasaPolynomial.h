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
/// Each function scales the set as it goes: one Horner evaluation in T plus its terms in 1/T and
/// ln T. Tables of the scaled numbers would spare a few multiplications per value but would
/// triple the size of a database held in memory; the products are the same numbers either way.
class NasaPolynomial {
public:
    /// @brief Numbers in a set: a1..a7, the unused eighth value, b1, b2.
    static constexpr int kSetSize = 10;

    /// @brief Sets the ten numbers.
    void SetCoefficients(const double* set);
    /// @brief The ten numbers as read.
    const double* Coefficients() const { return m_set; }

    /// @brief Cp/R at @p t kelvin.
    double CpR(double t) const {
        const double* a = m_set;
        const double u = 1.0 / t;
        return u * (a[1] + u * a[0]) + Powers(a[2], a[3], a[4], a[5], a[6], t);
    }
    /// @brief H/(R T) at @p t kelvin.
    double HRT(double t) const {
        const double* a = m_set;
        const double u = 1.0 / t;
        return u * (a[8] + a[1] * std::log(t) + u * -a[0]) +
               Powers(a[2], a[3] * 0.5, a[4] * kThird, a[5] * 0.25, a[6] * 0.2, t);
    }
    /// @brief S/R at @p t kelvin.
    double SR(double t) const {
        const double* a = m_set;
        const double u = 1.0 / t;
        return u * (-a[1] + u * (-a[0] * 0.5)) + a[2] * std::log(t) +
               Powers(a[9], a[3], a[4] * 0.5, a[5] * kThird, a[6] * 0.25, t);
    }
    /// @brief -G/(R T) at @p t kelvin.
    double MinusGRT(double t) const {
        const double* a = m_set;
        const double u = 1.0 / t;
        const double lnT = std::log(t);
        return u * ((-a[1] - a[8]) + -a[1] * lnT + u * (a[0] * 0.5)) + a[2] * lnT +
               Powers(a[9] - a[2], a[3] * 0.5, a[4] * kSixth, a[5] * kTwelfth, a[6] * 0.05, t);
    }

private:
    static constexpr double kThird = 1.0 / 3.0, kSixth = 1.0 / 6.0, kTwelfth = 1.0 / 12.0;

    // c0 + c1 T + c2 T^2 + c3 T^3 + c4 T^4
    static double Powers(double c0, double c1, double c2, double c3, double c4, double t) {
        return c0 + t * (c1 + t * (c2 + t * (c3 + t * c4)));
    }

    double m_set[kSetSize] = {};
};
