#pragma once

#include <cmath>

/// @brief One Chemkin-II temperature interval: seven coefficients a1..a7.
///
///   Cp/R     = a1 + a2 T + a3 T^2 + a4 T^3 + a5 T^4
///   H/(R T)  = a1 + a2 T/2 + a3 T^2/3 + a4 T^3/4 + a5 T^4/5 + a6/T
///   S/R      = a1 ln T + a2 T + a3 T^2/2 + a4 T^3/3 + a5 T^4/4 + a7
///   -G/(R T) = a1 ln T + a2 T/2 + a3 T^2/6 + a4 T^3/12 + a5 T^4/20 + (a7 - a1) - a6/T
///
/// Each function scales the coefficients as it goes and is one Horner evaluation plus its
/// logarithmic and reciprocal terms. Tables of the scaled coefficients would spare a few
/// multiplications per value but would triple the size of a database held in memory; the
/// products are the same numbers either way.
class ChemkinPolynomial {
public:
    static constexpr int kCoefficients = 7;

    /// @brief Sets a1..a7.
    void SetCoefficients(const double* a);
    const double* Coefficients() const { return m_a; }

    double CpR(double t) const {
        const double* a = m_a;
        return a[0] + t * (a[1] + t * (a[2] + t * (a[3] + t * a[4])));
    }
    double HRT(double t) const {
        const double* a = m_a;
        return a[0] +
               t * (a[1] * 0.5 + t * (a[2] * kThird + t * (a[3] * 0.25 + t * (a[4] * 0.2)))) +
               a[5] / t;
    }
    double SR(double t) const {
        const double* a = m_a;
        return a[0] * std::log(t) +
               t * (a[1] + t * (a[2] * 0.5 + t * (a[3] * kThird + t * (a[4] * 0.25)))) + a[6];
    }
    double MinusGRT(double t) const {
        const double* a = m_a;
        return a[0] * std::log(t) +
               t * (a[1] * 0.5 + t * (a[2] * kSixth + t * (a[3] * kTwelfth + t * (a[4] * 0.05)))) +
               (a[6] - a[0]) + -a[5] / t;
    }

private:
    static constexpr double kThird = 1.0 / 3.0, kSixth = 1.0 / 6.0, kTwelfth = 1.0 / 12.0;

    double m_a[kCoefficients] = {};
};
