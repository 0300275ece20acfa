/*
 * Copies an interval's ten numbers into the polynomial's own array.
 */
#include "species/NasaPolynomial.h"

#include <algorithm>

void NasaPolynomial::SetCoefficients(const double* set) {
    std::copy(set, set + kSetSize, m_set);
}
