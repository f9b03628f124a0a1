#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/drt/TruncatedGaussian.h"

namespace ferinax::drt {
namespace {

// The upper tail of the standard normal, accurate far out.
double upperTail(double x) {
    return 0.5 * std::erfc(x / std::numbers::sqrt2);
}

// The p-quantile of sorted values, between order statistics as the band takes it.
double quantileOf(const std::vector<double>& sorted, double p) {
    const double h = p * double(sorted.size() - 1);
    const auto k = std::size_t(h);
    if (k + 1 >= sorted.size()) return sorted.back();
    return sorted[k] + (h - double(k)) * (sorted[k + 1] - sorted[k]);
}

// N(m, s^2) restricted to u >= a in closed form: with alpha = (a - m) / s and Q the upper tail,
// the mean is m + s phi(alpha) / Q(alpha), and the p-quantile solves Q((u - m) / s) =
// (1 - p) Q(alpha), found by bisection.
struct TruncatedNormal {
    double m, s, a;

    double alpha() const { return (a - m) / s; }
    double mean() const {
        const double density = std::exp(-alpha() * alpha() / 2) / std::sqrt(2 * std::numbers::pi);
        return m + s * density / upperTail(alpha());
    }
    double quantile(double p) const {
        const double target = (1 - p) * upperTail(alpha());
        double below = alpha(), above = alpha() + 40;
        for (int i = 0; i < 200; ++i) {
            const double middle = 0.5 * (below + above);
            (upperTail(middle) > target ? below : above) = middle;
        }
        return m + s * 0.5 * (below + above);
    }
};

// The tolerances are some three times the Monte Carlo error of the draws, which far from the
// mean come correlated from step to step (the motion bounces on a wall it is pressed against).
TEST(TruncatedGaussian, OneCoordinateMatchesTheTruncatedNormal) {
    const TruncatedNormal cases[] = {
        {0, 1, 0},   // half of a standard normal
        {2, 0.5, 0}, // the bound four deviations below the mean: hardly cut
        {0, 2, -1},  // the bound inside the bulk
        {-3, 1, 0},  // the mean far outside: a thin tail, its mode on the wall
    };
    for (const TruncatedNormal& c : cases) {
        const TruncatedGaussian target{Eigen::VectorXd::Constant(1, c.m),
                                       Eigen::MatrixXd::Constant(1, 1, 1 / (c.s * c.s)),
                                       Eigen::VectorXd::Constant(1, c.a)};
        const auto draws = sampleTruncatedGaussian(target, Eigen::VectorXd::Constant(1, c.a + 0.1),
                                                   {100000, 100, 3});
        ASSERT_TRUE(draws.ok()) << draws.message();
        std::vector<double> u(draws->data(), draws->data() + draws->size());
        std::sort(u.begin(), u.end());
        EXPECT_GE(u.front(), c.a);
        double sum = 0;
        for (double v : u) sum += v;
        const double spread = c.quantile(0.99) - c.quantile(0.01);
        EXPECT_NEAR(sum / double(u.size()), c.mean(), 0.02 * spread)
            << c.m << " " << c.s << " " << c.a;
        for (double p : {0.01, 0.5, 0.99})
            EXPECT_NEAR(quantileOf(u, p), c.quantile(p), 0.05 * spread)
                << "p " << p << " of " << c.m << " " << c.s << " " << c.a;
    }
}

// A correlated pair, mean (-0.3, 0.4), covariance [1 0.9; 0.9 1.5], cut to u1 >= 0 and either
// u2 >= 0 or u2 free: its mean, deviations and covariance against a midpoint rule over the
// density on a fine grid.
TEST(TruncatedGaussian, ACorrelatedPairMatchesItsIntegral) {
    const Eigen::Vector2d mean(-0.3, 0.4);
    Eigen::Matrix2d covariance;
    covariance << 1, 0.9, 0.9, 1.5;
    const Eigen::Matrix2d precision = covariance.inverse();
    for (const double lower2 : {0.0, -double(INFINITY)}) {
        const Eigen::Vector2d lower(0, lower2);
        Eigen::Vector2d first = Eigen::Vector2d::Zero();
        Eigen::Matrix2d second = Eigen::Matrix2d::Zero();
        double mass = 0;
        const double h = 0.005;
        for (double a = h / 2; a < 9; a += h) {
            for (double b = std::max(lower2, -9.0) + h / 2; b < 9; b += h) {
                const Eigen::Vector2d u(a, b);
                const double p = std::exp(-0.5 * (u - mean).dot(precision * (u - mean)));
                mass += p;
                first += p * u;
                second += p * u * u.transpose();
            }
        }
        const Eigen::Vector2d expected = first / mass;
        const Eigen::Matrix2d expectedCovariance = second / mass - expected * expected.transpose();

        const auto draws = sampleTruncatedGaussian({mean, precision, lower},
                                                   Eigen::Vector2d(0.5, 0.5), {40000, 100, 5});
        ASSERT_TRUE(draws.ok()) << draws.message();
        EXPECT_GE(draws->row(0).minCoeff(), 0.0);
        if (lower2 == 0)
            EXPECT_GE(draws->row(1).minCoeff(), 0.0);
        else
            EXPECT_LT(draws->row(1).minCoeff(), -1.0); // the free coordinate is left free
        const Eigen::Vector2d got = draws->rowwise().mean();
        const Eigen::MatrixXd centred = draws->colwise() - got;
        const Eigen::Matrix2d gotCovariance = centred * centred.transpose() / double(draws->cols());
        const Eigen::Vector2d deviation = expectedCovariance.diagonal().cwiseSqrt();
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(got(i), expected(i), 0.03 * deviation(i)) << i << " of " << lower2;
            EXPECT_NEAR(std::sqrt(gotCovariance(i, i)), deviation(i), 0.03 * deviation(i))
                << i << " of " << lower2;
        }
        EXPECT_NEAR(gotCovariance(0, 1), expectedCovariance(0, 1), 0.03 * deviation.prod())
            << lower2;
    }
}

TEST(TruncatedGaussian, RefusesAStartOnTheBoundOrAPrecisionNotPositiveDefinite) {
    Eigen::Matrix2d indefinite;
    indefinite << 1, 2, 2, 1;
    const struct {
        const char* name;
        Eigen::Matrix2d precision;
        Eigen::Vector2d start;
        const char* message;
    } cases[] = {
        {"a start on the bound",
         Eigen::Matrix2d::Identity(),
         {0.0, 1.0},
         "The sampler's start must lie strictly inside the bounds"},
        {"a start outside",
         Eigen::Matrix2d::Identity(),
         {1.0, -0.5},
         "The sampler's start must lie strictly inside the bounds"},
        {"an indefinite precision",
         indefinite,
         {1.0, 1.0},
         "The precision matrix is not positive definite"},
    };
    for (const auto& c : cases) {
        const auto draws = sampleTruncatedGaussian(
            {Eigen::Vector2d::Zero(), c.precision, Eigen::Vector2d::Zero()}, c.start, {10, 0, 1});
        ASSERT_FALSE(draws.ok()) << c.name;
        EXPECT_EQ(draws.message(), c.message) << c.name;
    }
}

} // namespace
} // namespace ferinax::drt
