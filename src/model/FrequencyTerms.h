#pragma once
// What the element formulas need of the angular frequencies alone, computed once per spectrum
// and read by every evaluation of a fit.

#include <cstddef>
#include <span>
#include <vector>

namespace ferinax {

struct FrequencyTerms {
    std::vector<double> omega;
    std::vector<double> sqrtOmega;    // w^0.5: W, Ws, Wo
    std::vector<double> sqrtTwoOmega; // (2w)^0.5: Ws, Wo
    std::vector<double> omegaSquared; // w^2: G

    void assign(std::span<const double> angularFrequencies);
    std::size_t size() const { return omega.size(); }
};

} // namespace ferinax
