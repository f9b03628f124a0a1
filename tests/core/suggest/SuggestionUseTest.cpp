/*
 * Checks what can be done with a finished suggestion: drawing its curve over a measured spectrum
 * and handing its values to the parameter table. The suggestions are put together by hand from the
 * candidate R(RC) and chosen values, so no search or fit has to run. Values and limits follow the
 * table order C1, R1, R2 throughout.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/suggest/CandidateFit.h"
#include "core/suggest/SuggestSpectra.h"
#include "core/suggest/SuggestionUse.h"
#include "model/notation/CdcText.h"

namespace ferinax::core::suggest {
namespace {

// Built on the first call and shared afterwards, so the text is read only once for all tests.
const test::KnownCircuit& rcArc() {
    static const test::KnownCircuit known = test::knownCircuit("[R{R=10}(R{R=100}C{C=1e-5})]");
    return known;
}

// Stands in for a completed fit. The limits are written for exactly three parameters, the first
// for the capacitance and the others for the two resistances.
Suggestion fitted(const Candidate& candidate, const std::vector<double>& values) {
    Suggestion s{candidate, {}};
    s.fit.ok = true;
    s.fit.values = values;
    s.fit.limits.upper = {1, 1e6, 1e6};
    s.fit.limits.lower = {0, 1e-3, 1e-3};
    return s;
}

Candidate rcCandidate() {
    auto c = candidateOf(notation::parseCdc("R(RC)")->tree);
    EXPECT_TRUE(c);
    return *c;
}

TEST(SuggestionUse, TheCurveAtTheGeneratingValuesIsTheSpectrum) {
    const Spectrum s = test::simulated(rcArc(), 0.01, 1e5, 25);
    const auto curve = fittedCurveOf(fitted(rcCandidate(), rcArc().values), s);
    ASSERT_TRUE(curve) << curve.message();
    ASSERT_EQ(curve->size(), s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        EXPECT_EQ(curve->frequency[i], s.frequency[i]);
        EXPECT_NEAR(curve->re[i], s.re[i], 1e-9 * std::abs(s.re[i]));
        // The tolerance is taken from the real part here too. The imaginary part nearly vanishes
        // at both ends of the range, where a tolerance relative to itself would be too strict.
        EXPECT_NEAR(curve->negIm[i], s.negIm[i], 1e-9 * std::abs(s.re[i]));
    }
}

TEST(SuggestionUse, TheCurvesSumOfSquaresIsTheFitsObjective) {
    const Spectrum s = test::withNoise(test::simulated(rcArc(), 0.1, 1e4, 30), 0.01, 5);
    // Deliberately off the true values 1e-5, 10 and 100, so that the sum contains a real misfit
    // besides the noise.
    const std::vector<double> values = {1.2e-5, 9, 110};
    const auto curve = fittedCurveOf(fitted(rcCandidate(), values), s);
    ASSERT_TRUE(curve);
    double S = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        S += weightedTerm(Weighting::Amplitude, s.re[i], s.negIm[i], {curve->re[i], curve->negIm[i]});
    // Ties the drawn curve to the number that was minimised. If the curve were evaluated or
    // weighted in another way than the fit, the two sums would part.
    EXPECT_DOUBLE_EQ(S, sumOfSquares(rcCandidate().form, s, Weighting::Amplitude, values));
}

TEST(SuggestionUse, ACandidateWithoutValuesHasNoCurve) {
    // The fit is left without success and without values. Its message must come through unchanged
    // as the reason why there is no curve.
    Suggestion s{rcCandidate(), {}};
    s.fit.message = "no run converged";
    const auto curve = fittedCurveOf(s, test::simulated(rcArc(), 1, 10, 5));
    ASSERT_FALSE(curve);
    EXPECT_EQ(curve.message(), "no run converged");
}

TEST(SuggestionUse, TheTableTakesTheValuesWithTheirLimits) {
    const Suggestion s = fitted(rcCandidate(), {1.2e-5, 9, 110});
    const auto settings = tableSettingsOf(s);
    ASSERT_EQ(settings.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Settings are matched to parameters by position alone, so value and limits must keep the
        // order of the fit.
        EXPECT_EQ(settings[i].value, s.fit.values[i]);
        EXPECT_EQ(settings[i].upper, s.fit.limits.upper[i]);
        EXPECT_EQ(settings[i].lower, s.fit.limits.lower[i]);
        // The parameters arrive free, so a further fit from the table can still move them.
        EXPECT_FALSE(settings[i].fixed);
    }
}

} // namespace
} // namespace ferinax::core::suggest
