/*
 * Copies seven coefficients unscaled, since the evaluators scale them as they go.
 */
#include "species/ChemkinPolynomial.h"

#include <algorithm>

void ChemkinPolynomial::SetCoefficients(const double* a) {
    std::copy(a, a + kCoefficients, m_a);
}
