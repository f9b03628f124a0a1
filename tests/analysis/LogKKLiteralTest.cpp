// The Log-KK algorithm written out literally, the integral recomputed from the first point for
// every i, as the reference for the running sum of the implementation.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/SimulatedSpectra.h"
#include "analysis/LogKK.h"

namespace ferinax::test {
namespace {

// Both rules agree from 1 rad/s upwards. From 0.1 down to 0.01 rad/s the true step is -2.303,
// while the absolute logarithms give +2.303.
enum class Step { True, AbsoluteLogarithms };

// Needs at least two points and nonzero real parts, as it has no special cases for a missing phase
// or modulus.
std::vector<Bar> literalLogKK(const Spectrum& spectrum, Step rule) {
    const std::size_t N = spectrum.size();
    const bool ascending = spectrum.frequency[0] <= spectrum.frequency[N - 1];
    std::vector<double> x(N), theta(N), m(N), w(N), s(N), I(N);
    for (std::size_t i = 0; i < N; ++i) {
        // Puts the highest frequency first in either storage order: three ascending points are
        // read as 2, 1, 0.
        const std::size_t k = ascending ? N - 1 - i : i;
        x[i] = std::log(spectrum.frequency[k]);
        theta[i] = std::atan(spectrum.negIm[k] / spectrum.re[k]);
        m[i] = std::hypot(spectrum.re[k], spectrum.negIm[k]);
        w[i] = spectrum.frequency[k];
    }
    for (std::size_t i = 1; i < N; ++i) {
        double sum = 0;
        for (std::size_t j = 0; j < i; ++j) {
            const double step =
                rule == Step::True ? x[j + 1] - x[j] : std::abs(x[j + 1]) - std::abs(x[j]);
            sum += step * (theta[j + 1] + theta[j]) / 2;
        }
        I[i] = 2 / std::numbers::pi * sum;
        // Central difference over both neighbours; the last point has no right neighbour and is
        // filled in below.
        if (i < N - 1)
            s[i] = (theta[i + 1] - theta[i - 1]) / ((x[i + 1] - x[i]) + (x[i] - x[i - 1]));
    }
    s[0] = (theta[1] - theta[0]) / (x[1] - x[0]);
    // Comes after s[0], which it copies when there are only two points.
    s[N - 1] = s[N - 2];
    // The integral up to the first point is empty, so the value of the next one is used.
    I[0] = I[1];
    double weighted = 0, weights = 0;
    for (std::size_t i = 0; i < N; ++i) {
        // Points with a steady phase dominate the mean: s = 0 weighs 1, s = 0.01 only exp(-5),
        // about 0.007.
        const double g = 1 / std::exp(std::abs(500 * s[i]));
        weighted += g * m[i] / std::exp(std::abs(I[i]));
        weights += g;
    }
    const double A = weighted / weights;
    std::vector<Bar> bars;
    for (std::size_t i = 1; i < N; ++i) {
        const double c = A * std::exp(std::abs(I[i] - 0.45 * s[i]));
        // Measured minus calculated, the opposite sign to the linear test. Point 0 gets no bar.
        bars.push_back({w[i] / 2 / std::numbers::pi, (m[i] - c) * 100 / m[i]});
    }
    return bars;
}

double largestMagnitude(const std::vector<Bar>& bars) {
    double largest = 0;
    for (const Bar& bar : bars) largest = std::max(largest, std::abs(bar.value));
    return largest;
}

TEST(LogKKRunningSum, AgreesWithTheLiteralDoubleLoop) {
    // 200 points give a running sum more steps in which to drift from the restarted one.
    const Spectrum spectrum = twoArcSpectrum(false, 200);
    const auto result = logKKTest(spectrum);
    ASSERT_TRUE(result) << result.message();
    const std::vector<Bar> reference = literalLogKK(spectrum, Step::True);
    ASSERT_EQ(result->Series3.size(), reference.size());
    for (std::size_t i = 0; i < reference.size(); ++i) {
        EXPECT_NEAR(result->Series3[i].frequency, reference[i].frequency,
                    1e-12 * reference[i].frequency);
        EXPECT_NEAR(result->Series3[i].value, reference[i].value,
                    1e-12 * std::abs(reference[i].value))
            << i;
    }
}

// Steps taken as differences of |ln w| reverse their sign below 1 rad/s and wreck a spectrum
// that is consistent by construction; the true steps keep it within a few percent.
TEST(LogKKRunningSum, TrueStepsKeepAValidSpectrumValid) {
    const Spectrum spectrum = twoArcSpectrum();
    // Without frequencies below 1 rad/s the two step rules would give the same result.
    ASSERT_LT(spectrum.frequency.front(), 1.0);
    EXPECT_GT(largestMagnitude(literalLogKK(spectrum, Step::AbsoluteLogarithms)), 10);
    const auto result = logKKTest(spectrum);
    ASSERT_TRUE(result) << result.message();
    EXPECT_LT(largestMagnitude(result->Series3), 2);
}

} // namespace
} // namespace ferinax::test
