/*
 * Tests the linear Kramers-Kronig test from its two building blocks up to the complete result. The
 * number of points and the ratio give a count of elements, that many characteristic frequencies
 * are spread evenly in the logarithm between the first and last measured frequency, and the
 * spectrum is fitted with them. The deviations come back in per cent of the measured values, as
 * rows with one entry per point and as bars that skip undefined residuals. Simulated spectra
 * supply data that are consistent by construction, so large residuals there point to the
 * computation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/LinearKK.h"
#include "analysis/SimulatedSpectra.h"

namespace ferinax::test {
namespace {

// Takes absolute values because the bars are signed; an empty list gives 0.
double largestMagnitude(const std::vector<Bar>& bars) {
    double largest = 0;
    for (const Bar& bar : bars) largest = std::max(largest, std::abs(bar.value));
    return largest;
}

// N and r go into elementCountFor, and M is the count expected back.
struct CountCase {
    const char* name;
    std::size_t N;
    double r;
    double M;
};

// GoogleTest finds this overload through the namespace of CountCase and prints the name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class ElementCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(ElementCount, RoundsHalvesToEven) {
    EXPECT_EQ(elementCountFor(GetParam().N, GetParam().r), GetParam().M);
}

// The exact halves separate rounding to even from rounding up: 25 * 0.5 = 12.5 gives 12 and 9 *
// 0.5 = 4.5 gives 4, while 3 * 0.5 = 1.5 gives 2 and 11 * 0.5 = 5.5 gives 6. Elsewhere the nearest
// integer counts: 46.2 gives 46 and 46.9 gives 47.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElementCount,
    ::testing::Values(CountCase{"Fifty", 50, 0.5, 25}, CountCase{"TwentyFive", 25, 0.5, 12},
                      CountCase{"OneAndAHalf", 3, 0.5, 2}, CountCase{"FourAndAHalf", 9, 0.5, 4},
                      CountCase{"FiveAndAHalf", 11, 0.5, 6}, CountCase{"BelowHalf", 66, 0.7, 46},
                      CountCase{"AboveHalf", 67, 0.7, 47}, CountCase{"WholeRatio", 71, 1, 71}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CharacteristicFrequencies, FollowTheDataOrderWithExactEnds) {
    const double low = angularFrequency(0.01), high = angularFrequency(100000);
    for (const bool descending : {false, true}) {
        SCOPED_TRACE(descending ? "descending" : "ascending");
        const double first = descending ? high : low, last = descending ? low : high;
        const std::vector<double> w = characteristicFrequencies(first, last, 36);
        ASSERT_EQ(w.size(), 36u);
        // Compared without tolerance: the ends must be the values passed in, not their rounded
        // image after a logarithm and a power.
        EXPECT_EQ(w.front(), first);
        EXPECT_EQ(w.back(), last);
        // 36 frequencies enclose 35 intervals, so the 7 decades from 0.01 Hz to 100 kHz give a
        // step of 0.2 decade.
        const double delta = (std::log10(high) - std::log10(low)) / 35;
        for (int i = 1; i < 36; ++i) {
            EXPECT_EQ(w[i] < w[i - 1], descending) << i;
            const double exponent =
                descending ? std::log10(high) - i * delta : std::log10(low) + i * delta;
            // The tolerance is relative, as the values span seven decades.
            EXPECT_NEAR(w[i], std::pow(10.0, exponent), 1e-12 * w[i]) << i;
        }
    }
}

TEST(LinearKK, DescendingDataGetsDescendingFrequenciesWithExactEnds) {
    const Spectrum spectrum = twoArcSpectrum(true);
    const auto result = linearKKTest(spectrum, "0.5");
    ASSERT_TRUE(result) << result.message();
    ASSERT_EQ(result->M, 36); // 71 * 0.5 = 35.5
    EXPECT_EQ(result->w.front(), spectrum.frequency.front());
    EXPECT_EQ(result->w.back(), spectrum.frequency.back());
    // Read backwards, a descending list is ascending, which is what is_sorted checks.
    EXPECT_TRUE(std::is_sorted(result->w.rbegin(), result->w.rend()));
}

// Components made of the fitted functions themselves: both fits must reproduce them, which
// checks the design matrices and the rebuilt sums column by column.
TEST(LinearKK, ReproducesASpectrumBuiltFromItsOwnElements) {
    // 40 points at ratio 0.5 give 20 elements, the count used below to build the spectrum; the two
    // must change together.
    const int N = 40;
    Spectrum spectrum;
    for (int i = 0; i < N; ++i) spectrum.frequency.push_back(std::pow(10.0, 0.125 * i));
    const std::vector<double> w =
        characteristicFrequencies(spectrum.frequency.front(), spectrum.frequency.back(), 20);
    for (double omega : spectrum.frequency) {
        // The real part is a constant plus the terms from j = 1 on, and the imaginary part has all
        // 20 terms. In the real sum the constant takes the place of the first element.
        double re = 7, negIm = 0;
        for (int j = 0; j < 20; ++j) {
            // The weights cycle through 1, 2, 3, so a coefficient multiplied with its neighbour's
            // column changes the rebuilt sum.
            const double q = omega / w[j], weight = 1 + j % 3;
            negIm += weight * q / (1 + q * q);
            if (j > 0) re += weight / (1 + q * q);
        }
        spectrum.re.push_back(re);
        spectrum.negIm.push_back(negIm);
    }
    const auto result = linearKKTest(spectrum, "0.5");
    ASSERT_TRUE(result) << result.message();
    // Must hold exactly, or the spectrum would not consist of the functions that are fitted and
    // the tight limits below would mean nothing.
    ASSERT_EQ(result->w, w);
    EXPECT_LT(largestMagnitude(result->Series1), 1e-8);
    EXPECT_LT(largestMagnitude(result->Series2), 1e-8);
}

TEST(LinearKK, ValidSpectrumGivesSmallResidualsInEitherOrder) {
    for (const bool descending : {false, true}) {
        SCOPED_TRACE(descending ? "descending" : "ascending");
        const Spectrum spectrum = twoArcSpectrum(descending);
        const auto result = linearKKTest(spectrum, DefaultRatio);
        ASSERT_TRUE(result) << result.message();
        ASSERT_EQ(result->Series1.size(), spectrum.size());
        ASSERT_EQ(result->Series2.size(), spectrum.size());
        for (std::size_t i = 0; i < spectrum.size(); ++i) {
            EXPECT_EQ(result->Series1[i].frequency, hertzFrequency(spectrum.frequency[i]));
            EXPECT_EQ(result->Series2[i].frequency, result->Series1[i].frequency);
            // The sign is calculated minus measured: 101 calculated against 100 measured gives +1
            // %.
            EXPECT_DOUBLE_EQ(result->Series1[i].value,
                             (result->reCalc[i] - spectrum.re[i]) * 100 / spectrum.re[i]);
        }
        EXPECT_LT(largestMagnitude(result->Series1), 0.01);
        EXPECT_LT(largestMagnitude(result->Series2), 0.01);
    }
}

TEST(LinearKK, ResidualIsSignedAgainstTheMagnitudeOfTheMeasuredValue) {
    // An inductive tail: -ImZ < 0 at the highest frequencies. The bar keeps the sign of
    // calculated - measured.
    const Spectrum spectrum =
        simulateSpectrum("R*0-L-1-1*0-C-1-2*2-R-2-3*", {1e-6, 5, 100, 1e-4}, 1, 1e6, 61);
    // Makes sure that the simulated circuit really has the inductive tail; with a positive value
    // the absolute value in the divisor would go untested.
    ASSERT_LT(spectrum.negIm.back(), 0);
    const auto result = linearKKTest(spectrum, "0.5");
    ASSERT_TRUE(result) << result.message();
    const std::size_t last = spectrum.size() - 1;
    // For -2 measured and -1 calculated this gives (-1 + 2) * 100 / 2 = +50; dividing by the
    // signed value would turn it into -50.
    EXPECT_DOUBLE_EQ(result->Series2[last].value, (result->imCalc[last] - spectrum.negIm[last]) *
                                                      100 / std::abs(spectrum.negIm[last]));
}

TEST(LinearKK, ZeroMeasuredComponentHasNoResidual) {
    Spectrum spectrum = twoArcSpectrum();
    spectrum.negIm[5] = 0;
    spectrum.re[7] = 0;
    const auto result = linearKKTest(spectrum, "0.5");
    ASSERT_TRUE(result) << result.message();
    // The row of a zero component stays and loses only that residual, so rows keep the index of
    // the spectrum.
    EXPECT_FALSE(result->rows[5].imResidual);
    EXPECT_TRUE(result->rows[5].reResidual);
    EXPECT_FALSE(result->rows[7].reResidual);
    EXPECT_TRUE(result->rows[7].imResidual);
    ASSERT_EQ(result->Series1.size(), spectrum.size() - 1);
    ASSERT_EQ(result->Series2.size(), spectrum.size() - 1);
    // The series close the gap: with point 5 left out, bar 5 of the imaginary series belongs to
    // point 6, and likewise bar 7 of the real series to point 8.
    EXPECT_EQ(result->Series2[5].frequency, hertzFrequency(spectrum.frequency[6]));
    EXPECT_EQ(result->Series1[7].frequency, hertzFrequency(spectrum.frequency[8]));
    for (const auto* series : {&result->Series1, &result->Series2})
        for (const Bar& bar : *series) EXPECT_TRUE(std::isfinite(bar.value));
}

// The residuals are relative: a spectrum near the largest doubles (one normalised by a huge area)
// gives the residuals of the spectrum as measured, not inf - inf at the high frequencies, and one
// of subnormal values not NaN; a power of two gives them bit for bit.
TEST(LinearKK, ResidualsDoNotDependOnTheScaleUpToTheLargestDoubles) {
    const Spectrum measured = twoArcSpectrum();
    const auto expected = linearKKTest(measured, "0.5");
    ASSERT_TRUE(expected) << expected.message();
    // The largest component fixes the scale that just avoids overflow. A largest value of 100, for
    // example, has ilogb 6, so the factor is 2^1017 and the product is 1.5625 * 2^1023.
    double largest = 0;
    for (std::size_t i = 0; i < measured.size(); ++i)
        largest = std::max({largest, std::abs(measured.re[i]), std::abs(measured.negIm[i])});
    enum class Expect { SameBits, Near, Finite }; // subnormal values keep fewer digits
    // 1e303 is no power of two, so the scaling itself rounds and only near equality can be asked.
    // With 2^-1060 a value of 64 becomes 2^-1054, about 20 bits above the smallest subnormal
    // 2^-1074, so the residuals are only required to be finite.
    const struct {
        double scale;
        Expect expect;
    } cases[] = {{1e303, Expect::Near},
                 // the largest value in the last binade of the doubles
                 {std::ldexp(1.0, 1023 - std::ilogb(largest)), Expect::SameBits},
                 {std::ldexp(1.0, -1060), Expect::Finite}};
    for (const auto& [scale, expect] : cases) {
        SCOPED_TRACE(scale);
        Spectrum scaledSpectrum = measured;
        for (std::size_t i = 0; i < scaledSpectrum.size(); ++i) {
            scaledSpectrum.re[i] *= scale;
            scaledSpectrum.negIm[i] *= scale;
        }
        const auto scaled = linearKKTest(scaledSpectrum, "0.5");
        ASSERT_TRUE(scaled) << scaled.message();
        ASSERT_EQ(scaled->rows.size(), expected->rows.size());
        for (std::size_t i = 0; i < expected->rows.size(); ++i) {
            SCOPED_TRACE(i);
            // Stops before the dereferences below, which need both residuals to be present.
            ASSERT_TRUE(scaled->rows[i].imResidual && scaled->rows[i].reResidual);
            const double im = *scaled->rows[i].imResidual, re = *scaled->rows[i].reResidual;
            if (expect == Expect::SameBits) {
                EXPECT_EQ(im, *expected->rows[i].imResidual);
                EXPECT_EQ(re, *expected->rows[i].reResidual);
            } else if (expect == Expect::Near) {
                EXPECT_NEAR(im, *expected->rows[i].imResidual, 1e-6);
                EXPECT_NEAR(re, *expected->rows[i].reResidual, 1e-6);
            } else {
                EXPECT_TRUE(std::isfinite(im) && std::isfinite(re));
            }
        }
    }
}

TEST(LinearKK, LeavesTheSpectrumUnchanged) {
    const Spectrum original = twoArcSpectrum(true);
    // A separate copy is handed over, so any write to it shows against the original.
    Spectrum spectrum = original;
    ASSERT_TRUE(linearKKTest(spectrum, "0.7"));
    EXPECT_EQ(spectrum.frequency, original.frequency);
    EXPECT_EQ(spectrum.re, original.re);
    EXPECT_EQ(spectrum.negIm, original.negIm);
}

// The ratio is text because linearKKTest parses it itself; the number of points also appears in
// some of the expected messages.
struct Refusal {
    const char* name;
    int points;
    const char* ratio;
    const char* message;
};

void PrintTo(const Refusal& c, std::ostream* out) { *out << c.name; }

class LinearKKRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(LinearKKRefuses, BeforeComputing) {
    const Refusal& c = GetParam();
    // Zero points mean an empty spectrum, made without calling the simulator.
    const Spectrum spectrum =
        c.points == 0 ? Spectrum{}
                      : simulateSpectrum(TwoArcCircuit, TwoArcValues, 1, 1000, c.points);
    const auto result = linearKKTest(spectrum, c.ratio);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.message(), c.message);
}

// Text that is not a number as a whole is refused first. After that M must be at least 2 and at
// most the number of points: 20 * 0.05 = 1 falls below the lower limit and 20 * 1.1 = 22 exceeds
// the 20 points.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinearKKRefuses,
    ::testing::Values(
        Refusal{"Letters", 20, "abc", "Invalid N/M ratio"},
        Refusal{"CommaDecimal", 20, "0,5", "Invalid N/M ratio"},
        Refusal{"Empty", 20, "", "Invalid N/M ratio"},
        Refusal{"TrailingText", 20, "0.5x", "Invalid N/M ratio"},
        Refusal{"OneElement", 20, "0.05",
                "Too few time constants: 20 data points at ratio 0.05 give M = 1; the test needs "
                "at least 2"},
        Refusal{"TwoPointsAtHalf", 2, "0.5",
                "Too few time constants: 2 data points at ratio 0.5 give M = 1; the test needs "
                "at least 2"},
        Refusal{"NoPoints", 0, "0.5",
                "Too few time constants: 0 data points at ratio 0.5 give M = 0; the test needs "
                "at least 2"},
        Refusal{"NegativeRatio", 20, "-1",
                "Too few time constants: 20 data points at ratio -1 give M = -20; the test needs "
                "at least 2"},
        Refusal{"MoreElementsThanPoints", 20, "1.1",
                "Too many time constants: 20 data points at ratio 1.1 give M = 22; the test "
                "allows at most one per point"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ferinax::test
