#pragma once
// The three radial bases of the DRT with phi and its first two derivatives written out, apart
// from the code under test, for tests that check the matrices or solve in every basis.

#include <cmath>

#include "analysis/drt/RadialBasis.h"

namespace ferinax::test {

// Each basis with phi and its first two derivatives written out, apart from the code under test.
struct BasisCase {
    drt::DrtBasis basis;
    const char* name;
    long double (*phi)(long double y);
    long double (*derivative)(long double y, int order);
};

inline const BasisCase Bases[] = {
    {drt::DrtBasis::Gaussian, "Gaussian", [](long double y) { return std::exp(-y * y); },
     [](long double y, int order) {
         return (order == 1 ? -2 * y : 4 * y * y - 2) * std::exp(-y * y);
     }},
    {drt::DrtBasis::InverseQuadratic, "inverse quadratic",
     [](long double y) { return 1 / (1 + y * y); },
     [](long double y, int order) {
         const long double q = 1 + y * y;
         return order == 1 ? -2 * y / (q * q) : (6 * y * y - 2) / (q * q * q);
     }},
    {drt::DrtBasis::Matern2, "C2 Matern",
     [](long double y) { return (1 + std::abs(y)) * std::exp(-std::abs(y)); },
     [](long double y, int order) {
         return (order == 1 ? -y : std::abs(y) - 1) * std::exp(-std::abs(y));
     }},
};

} // namespace ferinax::test
