/*
 * Tests the logarithmic Kramers-Kronig test through its bars and the intermediate values it
 * returns. The points are taken from the highest frequency down, whatever their stored order;
 * phase, slope and integral lead to a reference modulus, and the measured moduli are compared with
 * it. The first working point gets a marker instead of a bar, so indices shift by one between
 * working values and rows, and by more where a residual is undefined. Most spectra here are stored
 * ascending, which also reverses the index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "analysis/SimulatedSpectra.h"
#include "analysis/LogKK.h"

namespace ferinax::test {
namespace {

// Has all the digits of the nearest double, since a phase is compared with it exactly below.
constexpr double HalfPi = 1.5707963267948966;

struct PhaseCase {
    const char* name;
    double re, negIm, theta;
};

// Shows the case name in failure messages instead of the bytes of the struct.
void PrintTo(const PhaseCase& c, std::ostream* out) { *out << c.name; }

class PhaseAngle : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(PhaseAngle, IsTheArcTangentOfTheRatio) {
    EXPECT_DOUBLE_EQ(phaseAngle(GetParam().re, GetParam().negIm), GetParam().theta);
}

// The point (-1, 1) gives -pi/4, where atan2 would give 3 pi/4. With a zero real part the sign of
// the other component picks plus or minus a quarter turn, and a point with both parts 0 gives 0
// instead of the NaN of 0 / 0.
INSTANTIATE_TEST_SUITE_P(Cases, PhaseAngle,
                         ::testing::Values(PhaseCase{"Capacitive", 1, 1, HalfPi / 2},
                                           PhaseCase{"Inductive", 2, -2, -HalfPi / 2},
                                           PhaseCase{"NegativeReal", -1, 1,
                                                     -HalfPi / 2}, // arctan, not a quadrant
                                           PhaseCase{"ZeroRealCapacitive", 0, 3, HalfPi},
                                           PhaseCase{"ZeroRealInductive", 0, -3, -HalfPi},
                                           PhaseCase{"ZeroPoint", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LogKK, PureResistorGivesDeviationsFromTheMeanModulus) {
    const std::vector<double> re = {100, 101, 99.5, 100.5, 98, 102};
    Spectrum spectrum;
    for (std::size_t i = 0; i < re.size(); ++i) {
        spectrum.frequency.push_back(std::pow(10.0, static_cast<double>(i)));
        spectrum.re.push_back(re[i]);
        // No imaginary part means zero phase everywhere, so slope and integral vanish and only the
        // averaging of the moduli remains.
        spectrum.negIm.push_back(0);
    }
    const auto result = logKKTest(spectrum);
    ASSERT_TRUE(result) << result.message();
    const LogKKWorking& v = result->working;
    for (std::size_t i = 0; i < re.size(); ++i) {
        EXPECT_EQ(v.theta[i], 0);
        EXPECT_EQ(v.s[i], 0);
        EXPECT_EQ(v.I[i], 0);
    }
    // With zero slopes all points weigh the same and the reference is the plain mean, 601 / 6 =
    // 100.167.
    const double mean = std::accumulate(re.begin(), re.end(), 0.0) / static_cast<double>(re.size());
    EXPECT_DOUBLE_EQ(v.A, mean);
    // Working order from the highest frequency: stored point 5 is working point 0.
    ASSERT_EQ(result->Series3.size(), re.size() - 1);
    for (std::size_t i = 1; i < re.size(); ++i) {
        // The first bar, i = 1, belongs to stored point 4: (98 - 100.167) * 100 / 98 is about
        // -2.21 %.
        const std::size_t stored = re.size() - 1 - i;
        EXPECT_EQ(result->Series3[i - 1].frequency, hertzFrequency(spectrum.frequency[stored]));
        EXPECT_DOUBLE_EQ(result->Series3[i - 1].value, (re[stored] - mean) * 100 / re[stored]);
    }
    // The marker sits at the highest frequency, the one point that has no bar.
    EXPECT_EQ(result->Series5.frequency, hertzFrequency(spectrum.frequency[5]));
    EXPECT_EQ(result->Series5.value, 1);
}

TEST(LogKK, BothStorageOrdersGiveTheSameBars) {
    const auto ascending = logKKTest(twoArcSpectrum(false));
    const auto descending = logKKTest(twoArcSpectrum(true));
    ASSERT_TRUE(ascending && descending);
    ASSERT_EQ(ascending->Series3.size(), 70u);
    ASSERT_EQ(descending->Series3.size(), 70u);
    for (std::size_t i = 0; i < 70; ++i) {
        // Exact equality is possible because both orders are brought into the same working order
        // before any sum is formed.
        EXPECT_EQ(ascending->Series3[i].frequency, descending->Series3[i].frequency) << i;
        EXPECT_EQ(ascending->Series3[i].value, descending->Series3[i].value) << i;
    }
    EXPECT_EQ(ascending->Series5.frequency, descending->Series5.frequency);
    // Compared within a few rounding steps, as the frequency went from hertz to rad/s and back.
    EXPECT_DOUBLE_EQ(ascending->Series5.frequency, 100000);
    EXPECT_DOUBLE_EQ(ascending->Series3.back().frequency, 0.01);
}

// The range reaches below 1 rad/s, where ln w < 0: the integral's steps must keep their sign
// there for the valid spectrum to pass.
TEST(LogKK, ValidSpectrumGivesSmallResiduals) {
    const auto result = logKKTest(twoArcSpectrum());
    ASSERT_TRUE(result) << result.message();
    double largest = 0;
    for (const Bar& bar : result->Series3) largest = std::max(largest, std::abs(bar.value));
    EXPECT_LT(largest, 2.0);
    EXPECT_GT(largest, 0.5); // the approximation is not exact
}

TEST(LogKK, TwoPointsGiveOneBarAndTheMarker) {
    Spectrum spectrum;
    // Stored ascending, so 1000 rad/s becomes the marker and 10 rad/s the only bar.
    spectrum.frequency = {10, 1000};
    spectrum.re = {5, 4};
    spectrum.negIm = {1, 0.5};
    const auto result = logKKTest(spectrum);
    ASSERT_TRUE(result) << result.message();
    ASSERT_EQ(result->Series3.size(), 1u);
    EXPECT_EQ(result->Series3[0].frequency, hertzFrequency(10));
    EXPECT_EQ(result->Series5.frequency, hertzFrequency(1000));
    // Two points have a single slope between them, which serves for both.
    EXPECT_EQ(result->working.s[0], result->working.s[1]);
    EXPECT_TRUE(std::isfinite(result->Series3[0].value));
}

TEST(LogKK, RefusesFewerThanTwoPoints) {
    Spectrum one;
    one.frequency = {10};
    one.re = {5};
    one.negIm = {1};
    // One point allows neither a slope nor an integration step, so it is refused with the same
    // message as an empty spectrum.
    for (const Spectrum& spectrum : {Spectrum{}, one}) {
        const auto result = logKKTest(spectrum);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.message(), LogKKTooFewPoints);
    }
}

TEST(LogKK, ZeroRealPartTakesAQuarterTurnAndZeroModulusHasNoResidual) {
    Spectrum spectrum = twoArcSpectrum();
    spectrum.re[10] = 0;                      // a pure capacitive point
    spectrum.re[20] = spectrum.negIm[20] = 0; // a point without modulus
    const auto result = logKKTest(spectrum);
    ASSERT_TRUE(result) << result.message();
    const std::size_t N = spectrum.size();
    // Stored point 10 of 71 is working point 60, and stored point 20 is working point 50.
    EXPECT_EQ(result->working.theta[N - 1 - 10], HalfPi);
    EXPECT_EQ(result->working.theta[N - 1 - 20], 0);
    // Rows start at working point 1, hence the further - 1: working point 50 is row 49.
    EXPECT_FALSE(result->rows[N - 1 - 20 - 1].residual);
    // Two points have no bar, the marker and the one without modulus.
    ASSERT_EQ(result->Series3.size(), N - 2);
    for (const Bar& bar : result->Series3) EXPECT_TRUE(std::isfinite(bar.value));
}

// The residuals are relative, so they do not depend on the spectrum's scale: a power of two gives
// them bit for bit, down to moduli whose squares underflow and up to the largest doubles, where
// the sums of moduli used to overflow into inf - inf (a 1e308 ohm resistor subtracted in the
// window gave a NaN bar). Subnormal values keep fewer digits, but their residuals stay numbers.
TEST(LogKK, ResidualsDoNotDependOnTheScale) {
    const Spectrum measured = twoArcSpectrum();
    const auto expected = logKKTest(measured);
    ASSERT_TRUE(expected) << expected.message();
    // At 2^-1000 the square of a modulus is far below the smallest double, and at 2^1000 it is
    // beyond the largest, so a plain root of squares would fail at both. 1e303 rounds each
    // product, hence the tolerance for it.
    const struct {
        double scale;
        bool exact; // a power of two
    } cases[] = {{std::ldexp(1.0, -1000), true}, {std::ldexp(1.0, 1000), true}, {1e303, false}};
    for (const auto& [scale, exact] : cases) {
        SCOPED_TRACE(scale);
        Spectrum scaled = measured;
        for (std::size_t i = 0; i < scaled.size(); ++i) {
            scaled.re[i] *= scale;
            scaled.negIm[i] *= scale;
        }
        const auto result = logKKTest(scaled);
        ASSERT_TRUE(result) << result.message();
        ASSERT_EQ(result->Series3.size(), expected->Series3.size());
        for (std::size_t i = 0; i < expected->Series3.size(); ++i) {
            if (exact)
                EXPECT_EQ(result->Series3[i].value, expected->Series3[i].value) << i;
            else
                EXPECT_NEAR(result->Series3[i].value, expected->Series3[i].value, 1e-9) << i;
        }
    }
    Spectrum resistorTakenAway = measured, subnormal = measured;
    // Neighbouring doubles near 1e308 are about 2e292 apart, so the measured real part vanishes in
    // the subtraction. Every modulus is then 1e308, and two of them already add up to more than
    // the largest double, about 1.8e308.
    for (double& re : resistorTakenAway.re) re -= 1e308;
    for (std::size_t i = 0; i < subnormal.size(); ++i) {
        // 1e-320 is itself subnormal, about 2024 times the smallest double, so the products keep
        // few digits and only finiteness is checked.
        subnormal.re[i] *= 1e-320;
        subnormal.negIm[i] *= 1e-320;
    }
    for (const Spectrum* spectrum : {&resistorTakenAway, &subnormal}) {
        const auto result = logKKTest(*spectrum);
        ASSERT_TRUE(result) << result.message();
        for (const Bar& bar : result->Series3)
            EXPECT_TRUE(std::isfinite(bar.value)) << bar.frequency;
    }
}

TEST(LogKK, LeavesTheSpectrumUnchanged) {
    const Spectrum original = twoArcSpectrum();
    // The spectrum is stored ascending, against the working order, so reordering it in place would
    // show up here.
    Spectrum spectrum = original;
    ASSERT_TRUE(logKKTest(spectrum));
    EXPECT_EQ(spectrum.frequency, original.frequency);
    EXPECT_EQ(spectrum.re, original.re);
    EXPECT_EQ(spectrum.negIm, original.negIm);
}

} // namespace
} // namespace ferinax::test
