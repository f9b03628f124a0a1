#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "TestPaths.h"
#include "analysis/AutoLinearKK.h"
#include "analysis/SimulatedSpectra.h"
#include "data/DataFile.h"

namespace ferinax::test {
namespace {

double largestResidual(const AutoLinearKKResult& result) {
    double largest = 0;
    for (std::size_t i = 0; i < result.dRe.size(); ++i)
        largest = std::max({largest, std::abs(result.dRe[i]), std::abs(result.dIm[i])});
    return largest;
}

// M, mu and chi2 of a result, as properties of the test in its XML report.
void recordSummary(const AutoLinearKKResult& result) {
    char text[80];
    std::snprintf(text, sizeof text, "%.17g", result.mu);
    ::testing::Test::RecordProperty("mu", text);
    std::snprintf(text, sizeof text, "%.17g", result.chiSquare);
    ::testing::Test::RecordProperty("chi2", text);
    ::testing::Test::RecordProperty("M", result.M);
}

Spectrum measured(const std::string& name) {
    auto spectrum = readDataFile(std::string(FERINAX_TEST_DATA_DIR) + "/" + name);
    if (!spectrum) ADD_FAILURE() << name << ": " << spectrum.message();
    return spectrum ? *spectrum : Spectrum{};
}

// R1 + (R2 || C1) + (R3 || CPE1): 10 ohm, 100 ohm with 10 uF, 1000 ohm with Q = 1e-3, n = 0.8;
// 0.01 Hz to 100 kHz, ten points per decade, stored from high to low frequency as measured.
Spectrum threeElementSpectrum() {
    return simulateSpectrum("R*0-C-1-1*1-R-2-2*0-P-1-3*3-R-2-4*", {1e-5, 10, 100, 1000, 1e-3, 0.8},
                            0.01, 100000, 71, true);
}

// A drift during the second half of the measurement: ReZ of point i >= N/2 raised by
// 2 % * i / N.
Spectrum withDrift(Spectrum spectrum) {
    const std::size_t N = spectrum.size();
    for (std::size_t i = N / 2; i < N; ++i)
        spectrum.re[i] *= 1 + 0.02 * static_cast<double>(i) / static_cast<double>(N);
    return spectrum;
}

TEST(AutoLinearKK, ConsistentSpectrumPassesWithResidualsUnderATenthOfAPercent) {
    const auto result = autoLinearKKTest(threeElementSpectrum());
    ASSERT_TRUE(result) << result.message();
    EXPECT_LT(largestResidual(*result), 0.1);
    EXPECT_LE(result->mu, 0.85);
    EXPECT_LT(result->M, result->maximumM);
    recordSummary(*result);
}

TEST(AutoLinearKK, DriftFailsWithSystematicResiduals) {
    const Spectrum spectrum = threeElementSpectrum();
    const auto valid = autoLinearKKTest(spectrum);
    const auto drifted = autoLinearKKTest(withDrift(spectrum));
    ASSERT_TRUE(valid && drifted);
    recordSummary(*drifted);
    EXPECT_GT(largestResidual(*drifted), 0.5);
    EXPECT_GT(drifted->chiSquare, 1000 * valid->chiSquare);
    // Systematic: over the drifted half the measured ReZ lies above the fit at every point.
    const std::size_t N = spectrum.size();
    double sum = 0;
    for (std::size_t i = N / 2; i < N; ++i) {
        EXPECT_GT(drifted->dRe[i], 0) << i;
        sum += drifted->dRe[i];
    }
    EXPECT_GT(sum / static_cast<double>(N - N / 2), 0.2);
}

// Reference values from an independent NumPy computation of the same definitions
// (tests/analysis/reference/auto_linear_kk_reference.py: complex basis, SVD least squares).
struct BatteryCase {
    const char* name;
    const char* file;
    bool capacitance;
    int M;
    double mu;
    double chiSquare;
};

void PrintTo(const BatteryCase& c, std::ostream* out) {
    *out << c.name;
}

class AutoLinearKKBattery : public ::testing::TestWithParam<BatteryCase> {};

TEST_P(AutoLinearKKBattery, MatchesTheReferenceComputation) {
    const BatteryCase& c = GetParam();
    const Spectrum spectrum = measured(c.file);
    const auto result = autoLinearKKTest(spectrum, {0.85, 50, c.capacitance});
    ASSERT_TRUE(result) << result.message();
    EXPECT_EQ(result->M, c.M);
    EXPECT_NEAR(result->mu, c.mu, 1e-10);
    EXPECT_NEAR(result->chiSquare, c.chiSquare, 1e-9 * c.chiSquare);
    EXPECT_EQ(result->model.inverseC.has_value(), c.capacitance);
    ASSERT_EQ(result->frequency.size(), spectrum.size());
    for (std::size_t i = 0; i < spectrum.size(); ++i)
        EXPECT_EQ(result->frequency[i], hertzFrequency(spectrum.frequency[i]));
}

TEST_P(AutoLinearKKBattery, CapacitanceKeepsResidualsWithinAFewTenthsOfAPercent) {
    const BatteryCase& c = GetParam();
    const auto result = autoLinearKKTest(measured(c.file), {0.85, 50, c.capacitance});
    ASSERT_TRUE(result) << result.message();
    if (c.capacitance) {
        EXPECT_LT(largestResidual(*result), 0.4);
    } else {
        EXPECT_GT(largestResidual(*result), 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoLinearKKBattery,
    ::testing::Values(BatteryCase{"From0_1Hz", "impedancepy_exampleData_42pt_negImZ_fmin0.1Hz.txt",
                                  false, 12, 0.824132621181052, 0.000549126235077768},
                      BatteryCase{"From0_1HzCapacitance",
                                  "impedancepy_exampleData_42pt_negImZ_fmin0.1Hz.txt", true, 16,
                                  0.675495394058352, 0.000121411915828589},
                      BatteryCase{"Capacitive", "impedancepy_exampleData_57pt_negImZ.txt", false,
                                  13, 0.805596598872729, 0.0198382610879787},
                      BatteryCase{"CapacitiveCapacitance",
                                  "impedancepy_exampleData_57pt_negImZ.txt", true, 24,
                                  0.77091927202818, 0.000144860230682757},
                      BatteryCase{"Whole", "impedancepy_exampleData_66pt.txt", false, 14,
                                  0.818656259552341, 0.0218143652267712},
                      BatteryCase{"WholeCapacitance", "impedancepy_exampleData_66pt.txt", true, 22,
                                  0.847336344980841, 0.000218386581848812}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoLinearKK, StopsAtTheFirstMWhoseMuIsAtMostC) {
    const auto result = autoLinearKKTest(measured("impedancepy_exampleData_57pt_negImZ.txt"));
    ASSERT_TRUE(result) << result.message();
    ASSERT_EQ(result->muByM.size(), static_cast<std::size_t>(result->M));
    for (std::size_t m = 0; m + 1 < result->muByM.size(); ++m) EXPECT_GT(result->muByM[m], 0.85);
    EXPECT_EQ(result->muByM.back(), result->mu);
    EXPECT_LE(result->mu, 0.85);
    EXPECT_EQ(result->mu, resistanceMu(result->model.R));
    EXPECT_EQ(result->model.R.size(), static_cast<std::size_t>(result->M));
}

TEST(AutoLinearKK, StopsAtTheMaximum) {
    const auto result =
        autoLinearKKTest(measured("impedancepy_exampleData_57pt_negImZ.txt"), {0.85, 5, false});
    ASSERT_TRUE(result) << result.message();
    EXPECT_EQ(result->M, 5);
    EXPECT_EQ(result->maximumM, 5);
    EXPECT_GT(result->mu, 0.85);
}

TEST(AutoLinearKK, NeverUsesMoreElementsThanPoints) {
    const Spectrum spectrum = simulateSpectrum(TwoArcCircuit, TwoArcValues, 1, 1000, 4);
    const auto result = autoLinearKKTest(spectrum, {1e-9, 50, true});
    ASSERT_TRUE(result) << result.message();
    EXPECT_EQ(result->maximumM, 4);
    EXPECT_LE(result->M, 4);
    EXPECT_EQ(result->muByM.size(), static_cast<std::size_t>(result->M));
}

TEST(AutoLinearKK, GivesTheSameFitInEitherOrder) {
    const Spectrum spectrum = threeElementSpectrum();
    const auto forward = autoLinearKKTest(spectrum);
    const auto backward = autoLinearKKTest(reversed(spectrum));
    ASSERT_TRUE(forward && backward);
    EXPECT_EQ(forward->M, backward->M);
    EXPECT_NEAR(forward->mu, backward->mu, 1e-6);
    const std::size_t N = spectrum.size();
    for (std::size_t i = 0; i < N; ++i) {
        EXPECT_EQ(forward->frequency[i], backward->frequency[N - 1 - i]);
        EXPECT_NEAR(forward->dRe[i], backward->dRe[N - 1 - i], 1e-6) << i;
        EXPECT_NEAR(forward->dIm[i], backward->dIm[N - 1 - i], 1e-6) << i;
    }
}

TEST(AutoLinearKK, ResidualsAreDataMinusFitInPercentOfTheModulus) {
    const Spectrum spectrum = measured("impedancepy_exampleData_66pt.txt");
    const auto result = autoLinearKKTest(spectrum);
    ASSERT_TRUE(result) << result.message();
    double sum = 0;
    for (std::size_t i = 0; i < spectrum.size(); ++i) {
        const std::complex<double> measuredZ(spectrum.re[i], -spectrum.negIm[i]);
        const std::complex<double> difference =
            (measuredZ - result->model.impedance(spectrum.frequency[i])) * 100.0 /
            std::abs(measuredZ);
        EXPECT_DOUBLE_EQ(result->dRe[i], difference.real()) << i;
        EXPECT_DOUBLE_EQ(result->dIm[i], difference.imag()) << i;
        sum += std::norm(difference);
    }
    EXPECT_DOUBLE_EQ(result->chiSquare, sum / 1e4);
}

// A spectrum near the largest doubles (one normalised by a tiny area) gives the residuals of the
// spectrum as measured, not inf - inf; a power of two gives them, mu and M bit for bit, and the
// model in the spectrum's own units.
TEST(AutoLinearKK, ResidualsDoNotDependOnTheScaleUpToTheLargestDoubles) {
    const Spectrum original = threeElementSpectrum();
    double largest = 0;
    for (std::size_t i = 0; i < original.size(); ++i)
        largest = std::max(largest, std::hypot(original.re[i], original.negIm[i]));
    // the largest |Z| in the last binade of the doubles
    const int toTheTop = 1023 - std::ilogb(largest);
    for (const bool capacitance : {false, true})
        for (const int exponent : {toTheTop, -1000}) {
            SCOPED_TRACE(testing::Message() << "C " << capacitance << ", 2^" << exponent);
            const AutoLinearKKOptions options{0.85, 50, capacitance};
            const auto expected = autoLinearKKTest(original, options);
            Spectrum spectrum = original;
            for (std::size_t i = 0; i < spectrum.size(); ++i) {
                spectrum.re[i] = std::ldexp(spectrum.re[i], exponent);
                spectrum.negIm[i] = std::ldexp(spectrum.negIm[i], exponent);
            }
            const auto scaled = autoLinearKKTest(spectrum, options);
            ASSERT_TRUE(expected && scaled) << scaled.message();
            EXPECT_EQ(scaled->M, expected->M);
            EXPECT_EQ(scaled->muByM, expected->muByM);
            EXPECT_EQ(scaled->dRe, expected->dRe);
            EXPECT_EQ(scaled->dIm, expected->dIm);
            EXPECT_EQ(scaled->chiSquare, expected->chiSquare);
            if (exponent > 0) continue; // the fitted resistances may lie beyond the doubles
            EXPECT_EQ(scaled->model.R0, std::ldexp(expected->model.R0, exponent));
            EXPECT_EQ(scaled->model.inverseC.value_or(0),
                      std::ldexp(expected->model.inverseC.value_or(0), exponent));
            for (std::size_t k = 0; k < expected->model.R.size(); ++k)
                EXPECT_EQ(scaled->model.R[k], std::ldexp(expected->model.R[k], exponent)) << k;
        }
}

TEST(AutoLinearKK, LeavesTheSpectrumUnchanged) {
    const Spectrum original = threeElementSpectrum();
    Spectrum spectrum = original;
    ASSERT_TRUE(autoLinearKKTest(spectrum, {0.85, 50, true}));
    EXPECT_EQ(spectrum.frequency, original.frequency);
    EXPECT_EQ(spectrum.re, original.re);
    EXPECT_EQ(spectrum.negIm, original.negIm);
}

} // namespace
} // namespace ferinax::test
