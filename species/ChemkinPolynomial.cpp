#include "species/ChemkinPolynomial.h"

#include <algorithm>

void ChemkinPolynomial::SetCoefficients(const double* a) {
    std::copy(a, a + kCoefficients, m_a);
    PrepareTables();
}

void ChemkinPolynomial::PrepareTables() {
    const double* a = m_a;
    const double third = 1.0 / 3.0, sixth = 1.0 / 6.0, twelfth = 1.0 / 12.0;

    m_cp[0] = a[0], m_cp[1] = a[1], m_cp[2] = a[2], m_cp[3] = a[3], m_cp[4] = a[4];

    m_h[0] = a[0], m_h[1] = a[1] * 0.5, m_h[2] = a[2] * third, m_h[3] = a[3] * 0.25;
    m_h[4] = a[4] * 0.2, m_h[5] = a[5];

    m_s[0] = a[0], m_s[1] = a[1], m_s[2] = a[2] * 0.5, m_s[3] = a[3] * third;
    m_s[4] = a[4] * 0.25, m_s[5] = a[6];

    m_g[0] = a[0], m_g[1] = a[1] * 0.5, m_g[2] = a[2] * sixth, m_g[3] = a[3] * twelfth;
    m_g[4] = a[4] * 0.05, m_g[5] = a[6] - a[0], m_g[6] = -a[5];
}
