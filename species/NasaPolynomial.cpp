#include "species/NasaPolynomial.h"

#include <algorithm>

void NasaPolynomial::SetCoefficients(const double* set) {
    std::copy(set, set + kSetSize, m_set);
    PrepareTables();
}

void NasaPolynomial::PrepareTables() {
    const double a1 = m_set[0], a2 = m_set[1], a3 = m_set[2], a4 = m_set[3], a5 = m_set[4];
    const double a6 = m_set[5], a7 = m_set[6], b1 = m_set[8], b2 = m_set[9];
    const double third = 1.0 / 3.0, sixth = 1.0 / 6.0, twelfth = 1.0 / 12.0;

    m_cp[0] = a1, m_cp[1] = a2, m_cp[2] = a3, m_cp[3] = a4, m_cp[4] = a5, m_cp[5] = a6;
    m_cp[6] = a7;

    m_h[0] = a3, m_h[1] = a4 * 0.5, m_h[2] = a5 * third, m_h[3] = a6 * 0.25, m_h[4] = a7 * 0.2;
    m_h[5] = b1, m_h[6] = a2, m_h[7] = -a1;

    m_s[0] = -a1 * 0.5, m_s[1] = -a2, m_s[2] = a3, m_s[3] = b2, m_s[4] = a4, m_s[5] = a5 * 0.5;
    m_s[6] = a6 * third, m_s[7] = a7 * 0.25;

    m_g[0] = a1 * 0.5, m_g[1] = -a2 - b1, m_g[2] = -a2, m_g[3] = a3, m_g[4] = b2 - a3;
    m_g[5] = a4 * 0.5, m_g[6] = a5 * sixth, m_g[7] = a6 * twelfth, m_g[8] = a7 * 0.05;
}
