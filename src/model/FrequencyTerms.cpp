/*
 * Copies the angular frequencies and derives their roots and squares into arrays of equal length,
 * so that index j means the same frequency in all four.
 */
#include "model/FrequencyTerms.h"

#include <cmath>

namespace ferinax {

void FrequencyTerms::assign(std::span<const double> angularFrequencies) {
    omega.assign(angularFrequencies.begin(), angularFrequencies.end());
    const std::size_t n = omega.size();
    sqrtOmega.resize(n);
    sqrtTwoOmega.resize(n);
    omegaSquared.resize(n);
    for (std::size_t j = 0; j < n; ++j) {
        sqrtOmega[j] = std::sqrt(omega[j]);
        sqrtTwoOmega[j] = std::sqrt(2 * omega[j]);
        omegaSquared[j] = omega[j] * omega[j];
    }
}

} // namespace ferinax
