/*
 * Follows the path from a spectrum to the start values of a fit: featuresOf reads resistances,
 * inductance and peaks from simulated data, limitsOf derives bounds from the measured range, and
 * informedStarts places the features on the elements of a candidate. The spectra carry no noise,
 * so what deviates from the true values comes from the estimates themselves. Most comparisons
 * allow a factor, since a start only has to be near. Parameters are addressed by their place in
 * the table, which sorts by element kind and not by the order in the text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/suggest/CandidateCircuit.h"
#include "core/suggest/SpectrumFeatures.h"
#include "core/suggest/StartValues.h"
#include "core/suggest/SuggestSpectra.h"
#include "model/notation/CdcText.h"

namespace ferinax::core::suggest {
namespace {

// The text must be a valid candidate. A failed expectation is reported but does not end the
// function, and the result is used all the same.
Candidate candidate(const char* cdc) {
    auto tree = notation::parseCdc(cdc);
    EXPECT_TRUE(tree) << cdc;
    auto c = candidateOf(tree->tree);
    EXPECT_TRUE(c) << cdc;
    return *c;
}

// The factor between two positive numbers, 1 or more whichever is larger: 80 against 100 gives
// 1.25, and so does 100 against 80.
double ratio(double a, double b) { return std::max(a / b, b / a); }

// The peak of the ZARC's distribution, R / (2 pi) cot((1 - n) pi / 2), gives n back.
TEST(SpectrumFeatures, ZarcExponentInvertsThePeakHeight) {
    for (double n : {0.45, 0.6, 0.8, 0.95}) {
        const double R = 37;
        // The nearer n is to 1, the sharper and higher the peak. For R = 37 and n = 0.95 the
        // height is about 75, and zarcExponent has to lead back to 0.95 from these two numbers.
        const double height = R / (2 * std::numbers::pi) / std::tan((1 - n) * std::numbers::pi / 2);
        EXPECT_NEAR(zarcExponent(height, R), n, 1e-12) << n;
    }
}

TEST(SpectrumFeatures, InterceptsLowFrequencyAndPeaksOfAnRcArc) {
    const auto known = test::knownCircuit("[R{R=10}(R{R=100}C{C=1e-5})]");
    const Spectrum s = test::simulated(known, 0.01, 1e5, 50);
    const SpectrumFeatures f = featuresOf(s);
    EXPECT_LT(ratio(f.seriesResistance, 10), 1.02);
    EXPECT_LT(ratio(f.polarisation, 100), 1.02);
    // The frequencies run from high to low, so the smallest stands at the back and the largest at
    // the front.
    EXPECT_DOUBLE_EQ(f.range.omegaMin, s.frequency.back());
    EXPECT_DOUBLE_EQ(f.range.omegaMax, s.frequency.front());
    EXPECT_EQ(f.inductance, 0);
    ASSERT_FALSE(f.peaks.empty());
    const auto largest = std::max_element(f.peaks.begin(), f.peaks.end(),
                                          [](auto& a, auto& b) { return a.R < b.R; });
    // The time constant is R C = 100 * 1e-5 = 1e-3 s. Other small peaks may appear beside it,
    // which is why only the one with the largest R is checked.
    EXPECT_LT(ratio(largest->tau, 1e-3), 1.2);
    EXPECT_LT(ratio(largest->R, 100), 1.2);
    EXPECT_GT(largest->n, 0.7);
}

TEST(SpectrumFeatures, InductiveTopGivesTheInductanceAndTheCrossing) {
    const auto known = test::knownCircuit("[R{R=5}L{L=1e-6}(R{R=50}C{C=1e-4})]");
    // The top must reach high enough to be inductive. At 1e6 Hz the inductance contributes about
    // 6.3 ohm, while the capacitor's reactance is down to about 0.002 ohm.
    const Spectrum s = test::simulated(known, 0.1, 1e6, 50);
    const SpectrumFeatures f = featuresOf(s);
    EXPECT_LT(ratio(f.inductance, 1e-6), 1.05);
    EXPECT_LT(ratio(f.seriesResistance, 5), 1.1);
}

TEST(StartValues, StartsPutTheFeaturesOnTheirElementsInsideTheLimits) {
    const auto known = test::knownCircuit("[R{R=10}(R{R=100}C{C=1e-5})]");
    const SpectrumFeatures f = featuresOf(test::simulated(known, 0.01, 1e5, 50));
    const Candidate c = candidate("R(RC)"); // table order C1, R1, R2
    const ParameterLimits limits = limitsOf(c, f.range);
    const auto starts = informedStarts(c, f, limits, 3);
    ASSERT_EQ(starts.size(), 1u); // one parallel connection: one way to give out the peaks
    EXPECT_LT(ratio(starts[0][0], 1e-5), 1.3);
    EXPECT_LT(ratio(starts[0][1], 10), 1.05);
    EXPECT_LT(ratio(starts[0][2], 100), 1.3);
    for (std::size_t i = 0; i < 3; ++i) {
        // Both the start and the true value must lie strictly between the limits. A start on a
        // limit would leave the fit no room on one side, and a true value outside could not be
        // reached.
        EXPECT_LT(limits.lower[i], starts[0][i]);
        EXPECT_GT(limits.upper[i], starts[0][i]);
        EXPECT_LT(limits.lower[i], known.values[i]);
        EXPECT_GT(limits.upper[i], known.values[i]);
    }
}

TEST(StartValues, TwoArcsTakeThePeaksInTurn) {
    const auto known = test::knownCircuit("[R{R=10}(R{R=100}C{C=1e-5})(R{R=1000}C{C=1e-3})]");
    // The range goes down to 0.001 Hz because the slower arc has a time constant of 1000 * 1e-3 =
    // 1 s and needs points well below its peak.
    const SpectrumFeatures f = featuresOf(test::simulated(known, 0.001, 1e5, 60));
    const Candidate c = candidate("R(RC)(RC)"); // C1, C2, R1, R2, R3
    const auto starts = informedStarts(c, f, limitsOf(c, f.range), 5);
    // Up to 5 starts are allowed, but two peaks on two arcs can be given out in only two ways.
    ASSERT_EQ(starts.size(), 2u);
    // The first arc in text order takes the shorter time constant first, the longer one next.
    const double tauFirst0 = starts[0][3] * starts[0][0], tauFirst1 = starts[1][3] * starts[1][0];
    // Places 3 and 0 are R2 and C1, which together form the first arc. Its time constant is near
    // 1e-3 s in one start and near 1 s in the other.
    EXPECT_LT(ratio(tauFirst0, 1e-3), 1.5);
    EXPECT_LT(ratio(tauFirst1, 1.0), 1.5);
    EXPECT_EQ(starts[0][2], starts[1][2]); // the series resistance does not move
}

TEST(StartValues, LimitsAreWideAndCpeExponentPhysical) {
    const Candidate c = candidate("R(RQ)W"); // R1, R2, W1, P1, n1
    const SpectrumRange range{0.1, 1e5, 1, 1000};
    const ParameterLimits limits = limitsOf(c, range);
    // The resistance limits scale with the last value of the range, 1000: from 1e-3 up to 1e6.
    EXPECT_DOUBLE_EQ(limits.lower[0], 1e-6 * 1000);
    EXPECT_DOUBLE_EQ(limits.upper[0], 1e3 * 1000);
    // Place 4 is the exponent n1. It may reach 1, where the element acts as a plain capacitor, but
    // must stay above 0.
    EXPECT_DOUBLE_EQ(limits.upper[4], 1);
    EXPECT_GT(limits.lower[4], 0);
    for (std::size_t i = 0; i < limits.upper.size(); ++i) EXPECT_LT(limits.lower[i], limits.upper[i]);
}

} // namespace
} // namespace ferinax::core::suggest
