#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/zhit/Smoothing.h"

namespace ferinax::zhit {
namespace {

using Values = std::vector<double>;

// Unevenly spaced abscissae, as ln w of a measurement with a few points missing.
const Values Uneven = {0, 0.3, 0.5, 1.1, 1.2, 1.9, 2.4, 2.5, 3.3, 3.6, 4.4, 4.5, 5.2, 5.9, 6.0};

Values sampled(const Values& x, double (*f)(double)) {
    Values y;
    for (double v : x) y.push_back(f(v));
    return y;
}

Values indices(std::size_t n) {
    Values x;
    for (std::size_t i = 0; i < n; ++i) x.push_back(static_cast<double>(i));
    return x;
}

void expectNear(const Values& actual, const Values& expected, double tolerance,
                const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << ", sample " << i;
}

// A kind's default settings with some of them changed.
template <class Change> SmoothingSettings settingsOf(Smoothing kind, Change change) {
    SmoothingSettings s = defaultSmoothing(kind);
    change(s);
    return s;
}

SmoothingSettings windowOf(Smoothing kind, int points, int degree) {
    return settingsOf(kind, [&](SmoothingSettings& s) { s.points = points, s.degree = degree; });
}

SmoothingSettings lowessOf(double fraction, int iterations) {
    return settingsOf(Smoothing::Lowess, [&](SmoothingSettings& s) {
        s.fraction = fraction, s.iterations = iterations;
    });
}

// The 5-point quadratic's classic weights (-3, 12, 17, 12, -3) / 35 inside; at each end the end
// window's parabola 7 -+ 7u + 5 (u^2 - 2) (centred orthogonal polynomials, u from -2 to 2)
// gives 3 and -5.
TEST(Smoothing, SavitzkyGolayOfAnImpulse) {
    Values y(9, 0.0);
    y[4] = 35;
    expectNear(savitzkyGolay(indices(9), y, 5, 2), {3, -5, -3, 12, 17, 12, -3, -5, 3}, 1e-12,
               "impulse");
}

// Each smoother gives back unchanged what its local fits hold exactly: Savitzky-Golay a
// polynomial of its degree on unevenly spaced points, LOWESS a straight line with or without
// robustness passes, and the modified sinc kernel a straight line to its ends wherever the
// paper's fit length (m + 1) beta / (1.5 + 0.5 n) spans at least two samples.
TEST(Smoothing, EachSmootherKeepsWhatItsFitsHoldExactly) {
    const Values cubic = sampled(Uneven, [](double x) { return 1 - 2 * x + 0.3 * x * x * x; });
    const Values quadratic = sampled(Uneven, [](double x) { return 0.5 + x - 0.2 * x * x; });
    const Values unevenLine = sampled(Uneven, [](double x) { return 2 + 0.5 * x; });
    const Values evenX = indices(25);
    const Values evenLine = sampled(evenX, [](double x) { return 0.25 - 0.1 * x; });
    const struct {
        const char* name;
        const Values& x;
        const Values& y;
        SmoothingSettings settings;
        double tolerance;
    } cases[] = {
        {"Savitzky-Golay, cubic, degree 3", Uneven, cubic, windowOf(Smoothing::SavitzkyGolay, 7, 3),
         1e-11},
        {"Savitzky-Golay, quadratic, degree 2", Uneven, quadratic,
         windowOf(Smoothing::SavitzkyGolay, 5, 2), 1e-12},
        {"LOWESS, fraction 0.3", Uneven, unevenLine, lowessOf(0.3, 0), 1e-12},
        {"LOWESS, fraction 0.3, 3 passes", Uneven, unevenLine, lowessOf(0.3, 3), 1e-12},
        {"LOWESS, fraction 1, 2 passes", Uneven, unevenLine, lowessOf(1.0, 2), 1e-12},
        {"modified sinc, degree 2", evenX, evenLine, windowOf(Smoothing::ModifiedSinc, 7, 2),
         1e-13},
        {"modified sinc, degree 4", evenX, evenLine, windowOf(Smoothing::ModifiedSinc, 11, 4),
         1e-13},
        {"modified sinc, degree 6", evenX, evenLine, windowOf(Smoothing::ModifiedSinc, 13, 6),
         1e-13},
        {"modified sinc, degree 8", evenX, evenLine, windowOf(Smoothing::ModifiedSinc, 15, 8),
         1e-13},
        {"modified sinc, degree 10", evenX, evenLine, windowOf(Smoothing::ModifiedSinc, 19, 10),
         1e-13},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(checkSmoothing(c.settings, c.x.size()).ok()) << c.name;
        expectNear(smooth(c.settings, c.x, c.y), c.y, c.tolerance, c.name);
    }
}

// A degree too low for the curve does change it.
TEST(Smoothing, SavitzkyGolayOfTooLowADegreeChangesTheCurve) {
    const Values cubic = sampled(Uneven, [](double x) { return 1 - 2 * x + 0.3 * x * x * x; });
    const Values lowered = savitzkyGolay(Uneven, cubic, 7, 1);
    EXPECT_GT(std::abs(lowered[7] - cubic[7]), 0.01);
}

// Values of the paper's kernel formula, computed separately: w(x) (sinc((n/2 + 2) pi x) +
// sum kappa_j x sin((2j + nu) pi x)) at x = i / (m + 1), normalised.
TEST(Smoothing, ModifiedSincKernelCoefficients) {
    const struct {
        int degree, m;
        Values half; // a_0 ... a_m
    } cases[] = {
        {2,
         3,
         {0.7512608120836342, 0.17369121971602747, -0.0548368134165832, 0.0055151876587386656}},
        {6,
         6,
         {0.7135830701396368, 0.22844764011076113, -0.11002712158749442, 0.02134735554165607,
          0.008534742423948463, -0.006035254772130377, 0.0009411032134407273}},
        {8,
         7,
         {0.7487545052979615, 0.21127384816334693, -0.12190136444986706, 0.04098654927553843, 0,
          -0.007839978121178653, 0.0037418890136572073, -0.0006381965304776199}},
    };
    for (const auto& c : cases) {
        const Values kernel = modifiedSincKernel(c.degree, c.m);
        ASSERT_EQ(kernel.size(), 2 * c.half.size() - 1);
        const std::string what = "degree " + std::to_string(c.degree);
        double sum = 0;
        for (std::size_t i = 0; i < c.half.size(); ++i) {
            EXPECT_NEAR(kernel[c.half.size() - 1 + i], c.half[i], 1e-15) << what << ", a" << i;
            EXPECT_NEAR(kernel[c.half.size() - 1 - i], c.half[i], 1e-15) << what << ", a-" << i;
        }
        for (double a : kernel) sum += a;
        EXPECT_NEAR(sum, 1, 1e-15) << what;
    }
}

// The ends are extended by the weighted line through the end samples; with degree 2 over
// 7 points the fit spans two samples, so the line goes through both: 1, 0 extend as 2, 3, 4.
TEST(Smoothing, ModifiedSincExtendsTheEndsLinearly) {
    const Values a = {0.7512608120836342, 0.17369121971602747, -0.0548368134165832,
                      0.0055151876587386656};
    Values y(9, 0.0);
    y[0] = 1;
    const Values out = modifiedSinc(y, 2, 7);
    EXPECT_NEAR(out[0], a[0] + 2 * a[1] + 3 * a[2] + 4 * a[3], 1e-15);
    EXPECT_NEAR(out[1], a[1] + 2 * a[2] + 3 * a[3], 1e-15);
    EXPECT_NEAR(out[4], 0, 1e-15);
    EXPECT_NEAR(out[8], 0, 1e-15);
}

// (I + D'D) z = (0, 1, 0) with D = (1 -2 1): by symmetry 3 z0 = 2 z1 and 5 z1 - 4 z0 = 1.
TEST(Smoothing, WhittakerHendersonOfThreePoints) {
    expectNear(whittakerHenderson({0, 1, 0}, 1), {2.0 / 7, 3.0 / 7, 2.0 / 7}, 1e-15, "three");
}

// The second differences vanish on straight lines, so every lambda keeps the sum and the first
// moment of the data; a huge lambda leaves the least-squares line.
TEST(Smoothing, WhittakerHendersonTendsToTheLeastSquaresLine) {
    const Values y = {0.3, -0.2, 0.9, 1.4, 0.6, 1.8, 2.5, 1.9, 3.1, 2.7, 3.9};
    const double n = static_cast<double>(y.size());
    double si = 0, sy = 0, sii = 0, siy = 0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        si += i;
        sy += y[i];
        sii += double(i) * i;
        siy += i * y[i];
    }
    const double slope = (n * siy - si * sy) / (n * sii - si * si);
    const double intercept = (sy - slope * si) / n;
    for (double lambda : {0.5, 30.0, 1e4}) {
        const Values z = whittakerHenderson(y, lambda);
        double sz = 0, siz = 0;
        for (std::size_t i = 0; i < z.size(); ++i) {
            sz += z[i];
            siz += i * z[i];
        }
        EXPECT_NEAR(sz, sy, 1e-9) << lambda;
        EXPECT_NEAR(siz, siy, 1e-8) << lambda;
    }
    // Rounding grows with lambda (the system's condition is about 16 lambda).
    const Values flattened = whittakerHenderson(y, 1e9);
    for (std::size_t i = 0; i < y.size(); ++i)
        EXPECT_NEAR(flattened[i], intercept + slope * i, 1e-5) << i;
    EXPECT_GT(std::abs(whittakerHenderson(y, 0.5)[2] - (intercept + slope * 2)), 0.02);
}

// One wild point among noisy samples of a line pulls the plain local fits off the line; the
// bisquare passes give it no weight and the line comes back to within the noise, at the wild
// point too.
TEST(Smoothing, LowessRobustnessPassesRejectAnOutlier) {
    const Values line = sampled(Uneven, [](double x) { return 2 + 0.5 * x; });
    Values y = line;
    for (std::size_t i = 0; i < y.size(); ++i) y[i] += i % 2 ? 0.01 : -0.01;
    y[7] += 10;
    const Values plain = lowess(Uneven, y, 0.5, 0);
    EXPECT_GT(std::abs(plain[6] - line[6]), 1);
    expectNear(lowess(Uneven, y, 0.5, 3), line, 0.01, "robust");
}

TEST(Smoothing, SettingsTheDataCannotSupportAreRefused) {
    const struct {
        SmoothingSettings settings;
        std::size_t n;
        const char* message;
    } cases[] = {
        {settingsOf(Smoothing::SavitzkyGolay, [](auto& s) { s.points = 9; }), 7,
         "Savitzky-Golay smoothing over 9 points needs at least as many data points; the "
         "spectrum has 7"},
        {settingsOf(Smoothing::SavitzkyGolay, [](auto& s) { s.points = 6; }), 20,
         "Savitzky-Golay smoothing needs an odd number of points, not 6"},
        {settingsOf(Smoothing::SavitzkyGolay, [](auto& s) { s.degree = 7; }), 20,
         "The Savitzky-Golay degree must lie from 0 to one below the point count (7), not 7"},
        {settingsOf(Smoothing::SavitzkyGolay, [](auto& s) { s.degree = -1; }), 20,
         "The Savitzky-Golay degree must lie from 0 to one below the point count (7), not -1"},
        {settingsOf(Smoothing::ModifiedSinc, [](auto& s) { s.degree = 3; }), 20,
         "The modified sinc kernel's degree must be 2, 4, 6, 8 or 10, not 3"},
        {settingsOf(Smoothing::ModifiedSinc, [](auto& s) { s.points = 8; }), 20,
         "The modified sinc kernel needs an odd number of points, not 8"},
        {settingsOf(Smoothing::ModifiedSinc, [](auto& s) { s.degree = 6; }), 20,
         "The modified sinc kernel of degree 6 needs at least 11 points, not 7"},
        {defaultSmoothing(Smoothing::ModifiedSinc), 6,
         "The modified sinc kernel over 7 points needs at least as many data points; the "
         "spectrum has 6"},
        {settingsOf(Smoothing::Lowess, [](auto& s) { s.fraction = 1.5; }), 20,
         "The LOWESS fraction must lie in (0, 1], not 1.5"},
        {settingsOf(Smoothing::Lowess, [](auto& s) { s.fraction = 0; }), 20,
         "The LOWESS fraction must lie in (0, 1], not 0"},
        {settingsOf(Smoothing::Lowess, [](auto& s) { s.iterations = -1; }), 20,
         "The LOWESS iterations must be at least 0, not -1"},
        {defaultSmoothing(Smoothing::Lowess), 24,
         "The LOWESS fraction 0.1 takes 2 of the 24 points; a local line needs at least 3"},
        {settingsOf(Smoothing::Whittaker, [](auto& s) { s.lambda = 0; }), 20,
         "The Whittaker-Henderson lambda must be a number above 0, not 0"},
        {settingsOf(Smoothing::Whittaker, [](auto& s) { s.lambda = -2; }), 20,
         "The Whittaker-Henderson lambda must be a number above 0, not -2"},
    };
    for (const auto& c : cases) {
        const Status checked = checkSmoothing(c.settings, c.n);
        EXPECT_FALSE(checked.ok()) << c.message;
        EXPECT_EQ(checked.message(), c.message);
    }
    // The limits themselves are accepted.
    const struct {
        SmoothingSettings settings;
        std::size_t n;
    } limits[] = {
        {defaultSmoothing(Smoothing::Lowess), 25},
        {defaultSmoothing(Smoothing::ModifiedSinc), 7},
        {settingsOf(Smoothing::SavitzkyGolay, [](auto& s) { s.degree = 6; }), 7},
    };
    for (const auto& c : limits)
        EXPECT_TRUE(checkSmoothing(c.settings, c.n).ok()) << int(c.settings.kind) << " on " << c.n;
}

} // namespace
} // namespace ferinax::zhit
