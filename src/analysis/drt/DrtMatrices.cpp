#include "analysis/drt/DrtMatrices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/drt/InverseQuadraticImpedance.h"
#include "analysis/drt/MaternImpedance.h"

namespace ferinax::drt {
namespace {

// Beyond |eps y| = 6.7 the Gaussian is below 1e-19 of its peak.
constexpr double GaussianReach = 6.7;

// With t = ln(2 pi f tau): 1 / (1 + j e^t) = 1 / (1 + e^2t) - j / (2 cosh t), written so that
// no exponential overflows and the real part keeps its relative accuracy where it is small
// ((1 - tanh t) / 2 cancels to nothing beyond t = 19).
double realKernel(double t) {
    const double e = std::exp(-2.0 * std::abs(t));
    return t > 0 ? e / (1.0 + e) : 1.0 / (1.0 + e);
}

double imaginaryKernel(double t) {
    return -0.5 / std::cosh(t);
}

} // namespace

double shapeParameter(const std::vector<double>& hertz, double c, DrtBasis kind) {
    double sum = 0;
    for (std::size_t i = 1; i < hertz.size(); ++i)
        sum += std::abs(std::log(hertz[i]) - std::log(hertz[i - 1]));
    const double meanStep = sum / static_cast<double>(hertz.size() - 1);
    return c * halfMaximumWidth(kind) / meanStep;
}

// The Gaussian's integrands are analytic in a strip around the real line (the kernels' nearest
// poles lie at t = +-j pi/2) and decay fast, so the trapezoidal rule on the line converges
// geometrically (Trefethen & Weideman, SIAM Review 56 (2014) 385): with a step below pi / (8 eps)
// and 0.1, the rule's error is far below the 1e-19 left out beyond the Gaussian's reach.
namespace {

double gaussianStep(double eps) {
    return std::min(std::numbers::pi / (8.0 * eps), 0.1);
}

} // namespace

double gaussianQuadraturePoints(double eps) {
    return 2.0 * std::ceil(GaussianReach / eps / gaussianStep(eps)) + 1.0;
}

std::optional<BasisImpedance> basisImpedance(const std::vector<double>& hertz, double eps,
                                             DrtBasis kind, const DrtStage& stage) {
    if (kind == DrtBasis::InverseQuadratic) return inverseQuadraticImpedance(hertz, eps);
    if (kind == DrtBasis::Matern2) return maternImpedance(hertz, eps, stage);
    const double step = gaussianStep(eps);
    const int half = static_cast<int>(std::ceil(GaussianReach / eps / step));
    std::vector<double> nodes, weights;
    for (int k = -half; k <= half; ++k) {
        nodes.push_back(k * step);
        weights.push_back(step * basis(DrtBasis::Gaussian, eps * k * step));
    }
    const auto N = static_cast<Eigen::Index>(hertz.size());
    BasisImpedance matrices{Eigen::MatrixXd(N, N), Eigen::MatrixXd(N, N)};
    for (Eigen::Index n = 0; n < N; ++n) {
        if (stage.stopRequested()) return std::nullopt;
        for (Eigen::Index m = 0; m < N; ++m) {
            // tau_m = 1 / f_m, so alpha = 2 pi f_n / f_m.
            const double lnAlpha = std::log(2.0 * std::numbers::pi * hertz[n] / hertz[m]);
            double re = 0, im = 0;
            for (std::size_t k = 0; k < nodes.size(); ++k) {
                const double t = lnAlpha + nodes[k];
                re += weights[k] * realKernel(t);
                im += weights[k] * imaginaryKernel(t);
            }
            matrices.re(n, m) = re;
            matrices.im(n, m) = im;
        }
    }
    return matrices;
}

// phi_m^(order)(u) = eps^order phi^(order)(eps (u - ln tau_m)), so M[m, k] is eps^(2 order - 1)
// times the overlap of the derivatives at d = eps (ln tau_m - ln tau_k).
Eigen::MatrixXd derivativeGram(const std::vector<double>& lnTau, double eps, int order,
                               DrtBasis kind) {
    const auto N = static_cast<Eigen::Index>(lnTau.size());
    const double scale = order == 1 ? eps : eps * eps * eps;
    Eigen::MatrixXd gram(N, N);
    for (Eigen::Index m = 0; m < N; ++m)
        for (Eigen::Index k = 0; k < N; ++k)
            gram(m, k) = scale * derivativeOverlap(kind, order, eps * (lnTau[m] - lnTau[k]));
    return gram;
}

} // namespace ferinax::drt
