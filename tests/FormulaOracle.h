#pragma once

#include <gtest/gtest.h>

#include <cmath>

// The thermodynamic functions of the polynomial forms written out term by term, independently
// of the records' pre-multiplied tables: the one reference the tests measure records against.

/// A value evaluated term by term, with the sum of the terms' magnitudes against which a
/// rounding difference is measured.
struct Direct {
    double value = 0.0;
    double scale = 0.0;
    void Add(double term) {
        value += term;
        scale += std::fabs(term);
    }
    /// Success when @p other differs from the value by at most @p relative times the scale.
    ::testing::AssertionResult Agrees(double other, double relative = 1e-12) const {
        if (std::fabs(other - value) <= relative * scale) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << other << " differs from " << value << " by " << other - value << ", more than "
               << relative << " of the terms' magnitude " << scale;
    }
};

// Seven coefficients a1..a7 (Chemkin-II, Burcat).

inline Direct Nasa7CpR(const double* a, double t) {
    Direct d;
    for (double term : {a[0], a[1] * t, a[2] * t * t, a[3] * t * t * t, a[4] * t * t * t * t})
        d.Add(term);
    return d;
}

inline Direct Nasa7HRT(const double* a, double t) {
    Direct d;
    for (double term : {a[0], a[1] * t / 2, a[2] * t * t / 3, a[3] * t * t * t / 4,
                        a[4] * t * t * t * t / 5, a[5] / t})
        d.Add(term);
    return d;
}

inline Direct Nasa7SR(const double* a, double t) {
    Direct d;
    for (double term : {a[0] * std::log(t), a[1] * t, a[2] * t * t / 2, a[3] * t * t * t / 3,
                        a[4] * t * t * t * t / 4, a[6]})
        d.Add(term);
    return d;
}

inline Direct Nasa7MinusGRT(const double* a, double t) {
    Direct d;
    for (double term : {a[0] * std::log(t), a[1] * t / 2, a[2] * t * t / 6, a[3] * t * t * t / 12,
                        a[4] * t * t * t * t / 20, a[6] - a[0], -a[5] / t})
        d.Add(term);
    return d;
}

// Ten numbers a1..a7, an unused one, b1, b2 (NASA's nine-coefficient form as records keep it).

inline Direct DirectCpR(const double* a, double t) {
    Direct d;
    for (double term : {a[0] / (t * t), a[1] / t, a[2], a[3] * t, a[4] * t * t, a[5] * t * t * t,
                        a[6] * t * t * t * t})
        d.Add(term);
    return d;
}

inline Direct DirectHRT(const double* a, double t) {
    Direct d;
    for (double term : {-a[0] / (t * t), a[1] * std::log(t) / t, a[2], a[3] * t / 2,
                        a[4] * t * t / 3, a[5] * t * t * t / 4, a[6] * t * t * t * t / 5, a[8] / t})
        d.Add(term);
    return d;
}

inline Direct DirectSR(const double* a, double t) {
    Direct d;
    for (double term : {-a[0] / (2 * t * t), -a[1] / t, a[2] * std::log(t), a[3] * t,
                        a[4] * t * t / 2, a[5] * t * t * t / 3, a[6] * t * t * t * t / 4, a[9]})
        d.Add(term);
    return d;
}

inline Direct DirectMinusGRT(const double* a, double t) {
    Direct d;
    for (double term : {a[0] / (2 * t * t), -a[1] / t, -a[1] * std::log(t) / t, -a[8] / t,
                        a[2] * std::log(t), a[9], -a[2], a[3] * t / 2, a[4] * t * t / 6,
                        a[5] * t * t * t / 12, a[6] * t * t * t * t / 20})
        d.Add(term);
    return d;
}
