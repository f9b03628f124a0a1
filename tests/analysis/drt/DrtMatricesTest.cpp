#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/drt/BasisCases.h"
#include "analysis/drt/DrtMatrices.h"

namespace ferinax::drt {
namespace {

using test::Bases;
using test::BasisCase;

// Adaptive Simpson's rule with Richardson's correction, in long double: `whole` is Simpson's
// rule over [a, b] from fa, fm, fb.
template <class F>
long double simpson(const F& f, long double a, long double b, long double fa, long double fm,
                    long double fb, long double whole, long double tolerance, int depth) {
    const long double m = (a + b) / 2, h = (b - a) / 12;
    const long double flm = f((a + m) / 2), frm = f((m + b) / 2);
    const long double left = h * (fa + 4 * flm + fm), right = h * (fm + 4 * frm + fb);
    const long double change = left + right - whole;
    if (depth == 0 || std::abs(change) <= 15 * tolerance) return left + right + change / 15;
    return simpson(f, a, m, fa, flm, fm, left, tolerance / 2, depth - 1) +
           simpson(f, m, b, fm, frm, fb, right, tolerance / 2, depth - 1);
}

template <class F>
long double simpson(const F& f, long double a, long double b, long double tolerance) {
    const long double fa = f(a), fm = f((a + b) / 2), fb = f(b);
    return simpson(f, a, b, fa, fm, fb, (b - a) / 6 * (fa + 4 * fm + fb), tolerance, 40);
}

// Points about each feature of f (centre, width), for the rule to start on a grid that sees it.
std::vector<long double>
around(std::initializer_list<std::pair<long double, long double>> features) {
    std::vector<long double> points;
    for (const auto& [centre, width] : features)
        for (long double k : {0.0L, 0.5L, 1.0L, 2.0L, 4.0L, 8.0L}) {
            points.push_back(centre - k * width);
            points.push_back(centre + k * width);
        }
    std::sort(points.begin(), points.end());
    return points;
}

// The integral of f over the whole line to `tolerance`, split at `breaks` (sorted: where f is not
// smooth or turns fast); the two half-lines mapped onto [0, pi/2] by y = edge -+ tan(theta), so
// that a tail as slow as 1 / y^2 is integrated whole (at theta = pi/2, tan is ~1e19 in long
// double).
template <class F>
long double overTheLine(const F& f, const std::vector<long double>& breaks, long double tolerance) {
    const long double quarter = std::numbers::pi_v<long double> / 2;
    const auto tail = [&](long double edge, long double direction) {
        return simpson(
            [&](long double theta) {
                const long double c = std::cos(theta);
                return f(edge + direction * std::tan(theta)) / (c * c);
            },
            0.0L, quarter, tolerance);
    };
    long double sum = tail(breaks.front(), -1) + tail(breaks.back(), 1);
    for (std::size_t i = 1; i < breaks.size(); ++i)
        sum += simpson(f, breaks[i - 1], breaks[i], tolerance);
    return sum;
}

// The same to 1e-13 of the integral's own size, for an integrand of one sign.
template <class F>
long double relativeOverTheLine(const F& f, const std::vector<long double>& breaks) {
    long double tolerance = 1e-6L, value = overTheLine(f, breaks, tolerance);
    while (tolerance > 1e-13L * std::abs(value)) {
        tolerance = 1e-14L * std::abs(value);
        value = overTheLine(f, breaks, tolerance);
    }
    return value;
}

TEST(DrtMatrices, EachBasisHasItsFormAndWidth) {
    // Points a decade apart: the mean step in ln(1/f) is ln 10, so with c = 0.5 the basis
    // functions are 2 ln 10 wide at half their peak.
    const std::vector<double> hertz = {100, 10, 1};
    for (const BasisCase& b : Bases) {
        for (double y : {-3.0, -0.6, 0.0, 0.2, 1.5, 9.0})
            EXPECT_NEAR(basis(b.basis, y), double(b.phi(y)), 1e-15) << b.name << " at " << y;
        const double eps = shapeParameter(hertz, 0.5, b.basis);
        EXPECT_NEAR(b.phi(eps * std::numbers::ln10), 0.5, 1e-15) << b.name;
        EXPECT_NEAR(b.phi(-eps * std::numbers::ln10), 0.5, 1e-15) << b.name;
    }
}

TEST(DrtMatrices, TheDerivativeGramMatchesItsIntegral) {
    const std::vector<double> lnTau = {0.0, 0.4, -1.1, 3.0};
    for (const BasisCase& b : Bases) {
        for (double eps : {0.7, 3.0}) {
            for (int order : {1, 2}) {
                const Eigen::MatrixXd gram = derivativeGram(lnTau, eps, order, b.basis);
                // d/du phi(eps (u - c)) = eps phi'(eps (u - c)), and so on.
                const long double scale = order == 1 ? eps : eps * eps;
                for (std::size_t m = 0; m < lnTau.size(); ++m) {
                    for (std::size_t k = 0; k < lnTau.size(); ++k) {
                        const long double numeric = overTheLine(
                            [&](long double u) {
                                return scale * scale * b.derivative(eps * (u - lnTau[m]), order) *
                                       b.derivative(eps * (u - lnTau[k]), order);
                            },
                            around({{lnTau[m], 1 / eps}, {lnTau[k], 1 / eps}}),
                            1e-14L * gram(Eigen::Index(m), Eigen::Index(m)));
                        EXPECT_NEAR(gram(Eigen::Index(m), Eigen::Index(k)), double(numeric),
                                    1e-12 * gram(Eigen::Index(m), Eigen::Index(m)))
                            << b.name << ", eps " << eps << ", order " << order << " at " << m
                            << ", " << k;
                    }
                }
            }
        }
    }
}

// Each entry, however small, to 1e-9 of itself: the inverse quadratic's real part has a tail as
// slow as 1 / y^2, the Matern a kink in its third derivative, and far from the diagonal the
// entries fall to 1e-18.
TEST(DrtMatrices, TheBasisImpedanceMatchesItsIntegral) {
    const std::vector<double> hertz = {1e4, 10, 0.1, 1e-4};
    for (const BasisCase& b : Bases) {
        for (double eps : {0.9, 2.5, 7.0}) {
            const BasisImpedance A = *basisImpedance(hertz, eps, b.basis);
            for (std::size_t n = 0; n < hertz.size(); ++n) {
                for (std::size_t m = 0; m < hertz.size(); ++m) {
                    // y = ln tau - ln tau_m, t = ln(2 pi f_n tau) = lnAlpha + y.
                    const long double lnAlpha =
                        std::log(2 * std::numbers::pi_v<long double> * hertz[n] / hertz[m]);
                    const auto re = [&](long double y) {
                        return b.phi(eps * y) / (1 + std::exp(2 * (lnAlpha + y)));
                    };
                    const auto im = [&](long double y) {
                        return -b.phi(eps * y) / (2 * std::cosh(lnAlpha + y));
                    };
                    const auto breaks = around({{0, 1 / eps}, {-lnAlpha, 1}});
                    const double reference[] = {double(relativeOverTheLine(re, breaks)),
                                                double(relativeOverTheLine(im, breaks))};
                    const double computed[] = {A.re(Eigen::Index(n), Eigen::Index(m)),
                                               A.im(Eigen::Index(n), Eigen::Index(m))};
                    for (int part : {0, 1})
                        EXPECT_NEAR(computed[part], reference[part],
                                    1e-9 * std::abs(reference[part]))
                            << b.name << ", eps " << eps << (part ? ", Im" : ", Re") << " at " << n
                            << ", " << m;
                }
            }
        }
    }
}

} // namespace
} // namespace ferinax::drt
