#include "analysis/drt/RadialBasis.h"

#include <cmath>
#include <numbers>

namespace ferinax::drt {
namespace {

// The root of (1 + y) e^-y = 1/2 beyond 0, by Newton's method from above, where the function is
// convex and the steps fall monotonically onto the root.
double maternHalfWidth() {
    double y = 2.0;
    for (int i = 0; i < 8; ++i) y -= ((1.0 + y) * std::exp(-y) - 0.5) / (-y * std::exp(-y));
    return y;
}

} // namespace

double basis(DrtBasis kind, double y) {
    switch (kind) {
    case DrtBasis::Gaussian:
        return std::exp(-y * y);
    case DrtBasis::InverseQuadratic:
        return 1.0 / (1.0 + y * y);
    case DrtBasis::Matern2:
        return (1.0 + std::abs(y)) * std::exp(-std::abs(y));
    }
    return NAN;
}

double halfMaximumWidth(DrtBasis kind) {
    static const double matern = 2.0 * maternHalfWidth();
    switch (kind) {
    case DrtBasis::Gaussian:
        return 2.0 * std::sqrt(std::numbers::ln2);
    case DrtBasis::InverseQuadratic:
        return 2.0;
    case DrtBasis::Matern2:
        return matern;
    }
    return NAN;
}

// Integrating by parts, the overlap is (-1)^order R^(2 order)(d) with R(d) the integral of
// phi(y) phi(y + d). The Gaussian's R is sqrt(pi/2) e^(-d^2/2); the inverse quadratic is pi times
// a Cauchy density, and two of them convolve to one of twice the width, R = 2 pi / (4 + d^2); the
// C2 Matern's spectrum is (1 + w^2)^-2, so R's is (1 + w^2)^-4, that of the Matern of smoothness
// 7/2: R = 5/2 e^-r (1 + r + 2 r^2 / 5 + r^3 / 15), r = |d|, smooth enough at 0 for R''''.
double derivativeOverlap(DrtBasis kind, int order, double d) {
    const double d2 = d * d;
    switch (kind) {
    case DrtBasis::Gaussian: {
        const double g = std::sqrt(std::numbers::pi / 2.0) * std::exp(-d2 / 2.0);
        return order == 1 ? g * (1.0 - d2) : g * (3.0 - 6.0 * d2 + d2 * d2);
    }
    case DrtBasis::InverseQuadratic: {
        const double q = 4.0 + d2;
        return order == 1 ? 2.0 * std::numbers::pi * (8.0 - 6.0 * d2) / (q * q * q)
                          : 48.0 * std::numbers::pi * (16.0 - 40.0 * d2 + 5.0 * d2 * d2) /
                                (q * q * q * q * q);
    }
    case DrtBasis::Matern2: {
        const double r = std::abs(d), e = std::exp(-r) / 6.0;
        return order == 1 ? e * (3.0 + 3.0 * r - r * d2) : e * (3.0 + 3.0 * r - 6.0 * d2 + r * d2);
    }
    }
    return NAN;
}

} // namespace ferinax::drt
