#pragma once

#include <string>
#include <vector>

/// @brief Least squares of Cp/R over consecutive temperature intervals, each a sum of powers of
/// T, with Cp and dCp/dT continuous at every inner bound, held exactly; then the integration
/// constants of H and S from their values at a reference temperature and from continuity at
/// every inner bound.
///
/// On interval k, Cp/R = sum over the exponents p of a[k][p] T^p (p from -2 to 4; NASA-7 uses 0
/// to 4, NASA-9 -2 to 4), H/R = integral of Cp/R dT + h[k] and S/R = integral of Cp/(R T) dT +
/// s[k], the integrals taken without constants (a T^-1 term of Cp/R gives ln T in H, a T^0 term
/// gives ln T in S). The least squares runs in T / scale, so that the powers stay near 1 and the
/// continuity holds to rounding; the null space of the continuity rows makes it exact.
class PolynomialFit {
public:
    /// @brief One value of Cp/R to fit, with its weight (the fit minimises the weighted sum of
    /// squared differences).
    struct Sample {
        double t = 0.0;
        double cpR = 0.0;
        double weight = 1.0;
    };

    /// @param exponents the powers of T of every interval, rising.
    /// @param bounds the interval bounds, rising: Tmin, the inner bounds, Tmax.
    /// @param upperAtBound a temperature at an inner bound belongs to the upper interval (the
    /// Chemkin records' rule) rather than the lower one (the NASA records').
    PolynomialFit(std::vector<int> exponents, std::vector<double> bounds, bool upperAtBound,
                  double scale = 1000.0);

    /// @brief Fits Cp/R to @p samples and sets the constants from H/R (K) and S/R at @p tref.
    /// @return empty, or why no fit was made (too few samples in an interval, a singular system).
    std::string Solve(const std::vector<Sample>& samples, double tref, double hR, double sR);

    int Intervals() const { return static_cast<int>(m_bounds.size()) - 1; }
    const std::vector<int>& Exponents() const { return m_exponents; }
    const std::vector<double>& Bounds() const { return m_bounds; }
    /// @brief The interval a temperature is evaluated with (outside the bounds: the nearest).
    int IntervalOf(double t) const;
    /// @brief The coefficients of Cp/R on @p interval, in the order of the exponents.
    const std::vector<double>& Coefficients(int interval) const { return m_a[interval]; }
    /// @brief The constant of H/R (K) on @p interval.
    double HConstant(int interval) const { return m_h[interval]; }
    /// @brief The constant of S/R on @p interval.
    double SConstant(int interval) const { return m_s[interval]; }

    /// @brief Cp/R of the fitted polynomial of @p interval.
    double CpR(int interval, double t) const;
    /// @brief d(Cp/R)/dT of the fitted polynomial of @p interval.
    double CpRSlope(int interval, double t) const;
    /// @brief H/R (K) without the constant.
    double HIntegral(int interval, double t) const;
    /// @brief S/R without the constant.
    double SIntegral(int interval, double t) const;

private:
    std::vector<int> m_exponents;
    std::vector<double> m_bounds;
    bool m_upperAtBound;
    double m_scale;
    std::vector<std::vector<double>> m_a;
    std::vector<double> m_h;
    std::vector<double> m_s;
};
