/*
 * Fits Cp/R piecewise by linear least squares in the scaled temperature. The constructor sizes
 * zeroed coefficients and constants, and Solve replaces them: it turns the continuity conditions
 * into a null space, fits inside it, converts the coefficients back to plain kelvin and chains the
 * H and S constants outwards from the reference interval. The evaluation methods read the same
 * coefficients and need a valid interval index. When Solve returns a reason, the earlier
 * coefficients and constants are still in place.
 */
#include "app/PolynomialFit.h"

#include <Eigen/Dense>
#include <cmath>
#include <sstream>

#include "species/NumberText.h"

namespace {

// x^p for a small whole p, by multiplications: exact where pow would only be close.
double Power(double x, int p) {
    double result = 1.0;
    for (int i = 0; i < p; ++i) result *= x;
    for (int i = 0; i > p; --i) result /= x;
    return result;
}

}  // namespace

PolynomialFit::PolynomialFit(std::vector<int> exponents, std::vector<double> bounds,
                             bool upperAtBound, double scale)
    : m_exponents(std::move(exponents)),
      m_bounds(std::move(bounds)),
      m_upperAtBound(upperAtBound),
      m_scale(scale) {
    // Without bounds Intervals() is -1, which must not reach assign as a size.
    const int intervals = Intervals() > 0 ? Intervals() : 0;
    m_a.assign(intervals, std::vector<double>(m_exponents.size(), 0.0));
    m_h.assign(intervals, 0.0);
    m_s.assign(intervals, 0.0);
}

// Only inner bounds are compared, so a temperature outside the range gets the first or last
// interval. With bounds 200, 1000 and 6000, t = 1000 gives interval 1 when m_upperAtBound is set
// and 0 otherwise.
int PolynomialFit::IntervalOf(double t) const {
    const int last = Intervals() - 1;
    for (int k = 0; k < last; ++k) {
        const double bound = m_bounds[k + 1];
        if (m_upperAtBound ? t < bound : t <= bound) return k;
    }
    return last;
}

double PolynomialFit::CpR(int interval, double t) const {
    double sum = 0.0;
    for (std::size_t i = 0; i < m_exponents.size(); ++i)
        sum += m_a[interval][i] * Power(t, m_exponents[i]);
    return sum;
}

double PolynomialFit::CpRSlope(int interval, double t) const {
    double sum = 0.0;
    for (std::size_t i = 0; i < m_exponents.size(); ++i)
        if (const int p = m_exponents[i]; p != 0) sum += p * m_a[interval][i] * Power(t, p - 1);
    return sum;
}

double PolynomialFit::HIntegral(int interval, double t) const {
    double sum = 0.0;
    for (std::size_t i = 0; i < m_exponents.size(); ++i) {
        const int p = m_exponents[i];
        // The power rule would divide by zero at p = -1.
        sum += m_a[interval][i] * (p == -1 ? std::log(t) : Power(t, p + 1) / (p + 1));
    }
    return sum;
}

double PolynomialFit::SIntegral(int interval, double t) const {
    double sum = 0.0;
    for (std::size_t i = 0; i < m_exponents.size(); ++i) {
        const int p = m_exponents[i];
        sum += m_a[interval][i] * (p == 0 ? std::log(t) : Power(t, p) / p);
    }
    return sum;
}

std::string PolynomialFit::Solve(const std::vector<Sample>& samples, double tref, double hR,
                                 double sR) {
    const int intervals = Intervals();
    const int m = static_cast<int>(m_exponents.size());
    if (intervals < 1 || m < 1) return "no interval to fit";
    // The negated less-than also refuses a NaN bound, which a plain >= would let through.
    for (int k = 0; k < intervals; ++k)
        if (!(m_bounds[k] < m_bounds[k + 1]))
            return "interval bounds " + FormatGeneral(m_bounds[k], 9) + " and " +
                   FormatGeneral(m_bounds[k + 1], 9) + " K are not in rising order";
    // One unknown per exponent and interval, and two conditions per inner bound: five exponents on
    // two intervals give n = 10 and r = 2, leaving 8 free directions.
    const int n = m * intervals;
    const int r = 2 * (intervals - 1);

    std::vector<int> counts(intervals, 0);
    // Samples at equal temperatures are counted separately here, so the rank test after the
    // factorisation is still needed.
    for (const Sample& sample : samples) ++counts[IntervalOf(sample.t)];
    for (int k = 0; k < intervals; ++k)
        if (counts[k] < m) {
            std::ostringstream why;
            why << "the interval " << FormatGeneral(m_bounds[k], 9) << "-"
                << FormatGeneral(m_bounds[k + 1], 9) << " K holds " << counts[k]
                << " value(s) of Cp; its polynomial needs at least " << m;
            return why.str();
        }

    // The continuity rows, each scaled to unit length: value and slope of Cp at each inner bound.
    Eigen::MatrixXd continuity = Eigen::MatrixXd::Zero(r, n);
    for (int j = 0; j + 1 < intervals; ++j) {
        const double x = m_bounds[j + 1] / m_scale;
        for (int i = 0; i < m; ++i) {
            const int p = m_exponents[i];
            const double value = Power(x, p);
            const double slope = p * Power(x, p - 1);
            // The lower interval enters with plus and the upper with minus, so a row times the
            // coefficients is the jump at the bound, which has to be zero.
            continuity(2 * j, j * m + i) = value;
            continuity(2 * j, (j + 1) * m + i) = -value;
            continuity(2 * j + 1, j * m + i) = slope;
            continuity(2 * j + 1, (j + 1) * m + i) = -slope;
        }
        continuity.row(2 * j).normalize();
        continuity.row(2 * j + 1).normalize();
    }
    // Every coefficient vector Z y satisfies the continuity rows to rounding.
    Eigen::MatrixXd nullSpace;
    if (r == 0) {
        nullSpace = Eigen::MatrixXd::Identity(n, n);
    } else {
        // The transposed rows span the first r columns of Q, so the other n - r columns are an
        // orthonormal basis of the coefficient vectors without jumps.
        Eigen::HouseholderQR<Eigen::MatrixXd> qr(continuity.transpose());
        const Eigen::MatrixXd q = qr.householderQ() * Eigen::MatrixXd::Identity(n, n);
        nullSpace = q.rightCols(n - r);
    }

    const auto rows = static_cast<Eigen::Index>(samples.size());
    Eigen::MatrixXd design = Eigen::MatrixXd::Zero(rows, n);
    Eigen::VectorXd target(rows);
    for (Eigen::Index row = 0; row < rows; ++row) {
        const Sample& sample = samples[row];
        const int k = IntervalOf(sample.t);
        const double x = sample.t / m_scale;
        // The weight multiplies the difference before it is squared, so a weight of 2 counts a
        // squared difference four times.
        for (int i = 0; i < m; ++i)
            design(row, k * m + i) = sample.weight * Power(x, m_exponents[i]);
        target(row) = sample.weight * sample.cpR;
    }
    const Eigen::MatrixXd reduced = design * nullSpace;
    Eigen::ColPivHouseholderQR<Eigen::MatrixXd> solver(reduced);
    if (solver.rank() < n - r)
        return "the values of Cp do not determine the polynomials (too few distinct "
               "temperatures)";
    const Eigen::VectorXd scaled = nullSpace * solver.solve(target);
    if (!scaled.allFinite()) return "the fit gave no finite coefficients";

    // a (t / scale)^p equals (a / scale^p) t^p: with scale 1000, a fitted 2 at p = 1 is stored as
    // 0.002.
    for (int k = 0; k < intervals; ++k)
        for (int i = 0; i < m; ++i) m_a[k][i] = scaled(k * m + i) / Power(m_scale, m_exponents[i]);

    // The reference interval takes H and S as given; the others follow by continuity outwards.
    const int home = IntervalOf(tref);
    m_h[home] = hR - HIntegral(home, tref);
    m_s[home] = sR - SIntegral(home, tref);
    for (int k = home + 1; k < intervals; ++k) {
        const double b = m_bounds[k];
        // Solves h[k] + HIntegral(k, b) = h[k - 1] + HIntegral(k - 1, b) for h[k]. The neighbour
        // nearer home must already be set, hence the outward order of both loops.
        m_h[k] = m_h[k - 1] + HIntegral(k - 1, b) - HIntegral(k, b);
        m_s[k] = m_s[k - 1] + SIntegral(k - 1, b) - SIntegral(k, b);
    }
    for (int k = home - 1; k >= 0; --k) {
        const double b = m_bounds[k + 1];
        m_h[k] = m_h[k + 1] + HIntegral(k + 1, b) - HIntegral(k, b);
        m_s[k] = m_s[k + 1] + SIntegral(k + 1, b) - SIntegral(k, b);
    }
    return {};
}
