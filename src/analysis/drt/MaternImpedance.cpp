#include "analysis/drt/MaternImpedance.h"

#include <integration.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ferinax::drt {
namespace {

// Beyond eps |y| = 46 the basis function is below 5e-19 of its peak.
constexpr double MaternReach = 46.0;
constexpr int PanelPoints = 10;
// e^t and e^2t stay finite for t below this.
constexpr double SafeExponent = 350.0;

// The integral over y >= 0 as sum weight_k g(y_k): nodes, weights times phi(eps y_k), and e^y_k,
// e^-y_k; panels of `PanelPoints` nodes `width` wide.
struct HalfLine {
    double width = 0;
    std::vector<double> y, weight, grow, shrink;
};

// On y >= 0 the basis function (1 + eps y) e^-eps y is entire and the kernels' nearest poles lie
// pi/2 off the real line, so 10 Gauss-Legendre points on panels at most 1 and 3 / eps wide give
// the integral to about 1e-14 of its size: the rule's error falls as rho^-20 with rho that of the
// largest Bernstein ellipse clear of the poles (above 6 on a panel 1 wide), and as
// (eps w / 2)^20 / 20! < 1e-15 for the exponential over a panel w wide.
HalfLine halfLineOf(double eps, double reach) {
    static const auto legendre = [] {
        alglib::ae_int_t info = 0;
        alglib::real_1d_array x, w;
        alglib::gqgenerategausslegendre(PanelPoints, info, x, w);
        return std::pair{x, w};
    }();
    HalfLine rule;
    rule.width = std::min(1.0, 3.0 / eps);
    const int panels = static_cast<int>(std::ceil(reach / rule.width));
    for (int panel = 0; panel < panels; ++panel) {
        for (int i = 0; i < PanelPoints; ++i) {
            const double y = rule.width * (panel + 0.5 * (1.0 + legendre.first[i]));
            const double u = eps * y;
            rule.y.push_back(y);
            rule.weight.push_back(0.5 * rule.width * legendre.second[i] * (1.0 + u) * std::exp(-u));
            rule.grow.push_back(std::exp(y));
            rule.shrink.push_back(std::exp(-y));
        }
    }
    return rule;
}

// 1 / (1 + j e^t) = (1 - j s) / (1 + s^2) with s = e^t.
struct Sum {
    double re = 0, im = 0;
    void add(double weight, double s) {
        const double q = weight / (1.0 + s * s);
        re += q;
        im -= s * q;
    }
};

} // namespace

// The half-line's reach: the widest kernel spread of the data and the basis function's own reach.
double maternReach(const std::vector<double>& hertz, double eps) {
    const auto [lowest, highest] = std::minmax_element(hertz.begin(), hertz.end());
    return std::log(2.0 * std::numbers::pi * *highest / *lowest) + MaternReach / eps;
}

double maternQuadraturePoints(const std::vector<double>& hertz, double eps) {
    return std::ceil(maternReach(hertz, eps) / std::min(1.0, 3.0 / eps)) * PanelPoints;
}

// The basis function's third derivative jumps at its peak, where a rule over the whole line
// would converge only algebraically; split there, each side is smooth, and with phi even the
// integral is that over y >= 0 of phi(eps y) (K(l + y) + K(l - y)). Where |l| is large the
// integrand can grow away from the peak (the kernel rises as e^(2y) or e^y while phi falls as
// e^-(eps y)) up to y = |l|, so the rule reaches |l| beyond the basis function's own reach, for
// every entry to be right to its own size and not only to that of the largest.
std::optional<BasisImpedance> maternImpedance(const std::vector<double>& hertz, double eps,
                                             const DrtStage& stage) {
    const HalfLine rule = halfLineOf(eps, maternReach(hertz, eps));
    const auto N = static_cast<Eigen::Index>(hertz.size());
    BasisImpedance matrices{Eigen::MatrixXd(N, N), Eigen::MatrixXd(N, N)};
    for (Eigen::Index n = 0; n < N; ++n) {
        if (stage.stopRequested()) return std::nullopt;
        for (Eigen::Index m = 0; m < N; ++m) {
            // tau_m = 1 / f_m, so alpha = 2 pi f_n / f_m.
            const double lnAlpha = std::log(2.0 * std::numbers::pi * hertz[n] / hertz[m]);
            const double reach = std::abs(lnAlpha) + MaternReach / eps;
            const std::size_t nodes =
                std::min(rule.y.size(),
                         PanelPoints * static_cast<std::size_t>(std::ceil(reach / rule.width)));
            Sum sum;
            if (std::abs(lnAlpha) + reach < SafeExponent) {
                // e^(l +- y) as products, without an exponential at each node.
                const double alpha = std::exp(lnAlpha);
                for (std::size_t k = 0; k < nodes; ++k) {
                    sum.add(rule.weight[k], alpha * rule.grow[k]);
                    sum.add(rule.weight[k], alpha * rule.shrink[k]);
                }
            } else {
                // Basis functions far wider than the measured range: clamping t changes the
                // kernels by less than e^-350.
                auto s = [](double t) {
                    return std::exp(std::clamp(t, -SafeExponent, SafeExponent));
                };
                for (std::size_t k = 0; k < nodes; ++k) {
                    sum.add(rule.weight[k], s(lnAlpha + rule.y[k]));
                    sum.add(rule.weight[k], s(lnAlpha - rule.y[k]));
                }
            }
            matrices.re(n, m) = sum.re;
            matrices.im(n, m) = sum.im;
        }
    }
    return matrices;
}

} // namespace ferinax::drt
