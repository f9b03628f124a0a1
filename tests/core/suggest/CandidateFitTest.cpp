#include <gtest/gtest.h>

#include <cmath>

#include "core/suggest/CandidateFit.h"
#include "core/suggest/SuggestSpectra.h"
#include "model/notation/CdcText.h"

namespace ferinax::core::suggest {
namespace {

Candidate candidate(const char* cdc) {
    auto c = candidateOf(notation::parseCdc(cdc)->tree);
    EXPECT_TRUE(c) << cdc;
    return *c;
}

const test::KnownCircuit& rcArc() {
    static const test::KnownCircuit known = test::knownCircuit("[R{R=10}(R{R=100}C{C=1e-5})]");
    return known;
}

TEST(CandidateFit, SumOfSquaresIsTheObjectiveOfTheWeighting) {
    const Spectrum s = test::withNoise(test::simulated(rcArc(), 0.1, 1e4, 30), 0.01, 5);
    const std::vector<double> values = {1.2e-5, 9, 110};
    for (Weighting w : {Weighting::Unweighted, Weighting::Amplitude, Weighting::Parametric}) {
        CoordOptim engine;
        engine.prepare(rcArc().form, s, nullptr);
        engine.FitFunction = w;
        engine.UpperLimit = {1, 1e6, 1e6};
        engine.LowerLimit = {0, 0, 0};
        engine.CurrentPoint = values;
        double objective = 0;
        engine.Objective(Evaluated::CurrentPoint, objective);
        EXPECT_DOUBLE_EQ(sumOfSquares(rcArc().form, s, w, values), objective);
    }
}

TEST(CandidateFit, GeneratingCircuitIsFoundAndAppraised) {
    const Spectrum s = test::simulated(rcArc(), 0.01, 1e5, 40);
    const SpectrumFeatures features = featuresOf(s);
    const FitSetup setup{s, features, Weighting::Amplitude, 1};
    const CandidateFit fit = fitCandidate(candidate("R(RC)"), setup, 3, 3, nullptr);
    ASSERT_TRUE(fit.ok) << fit.message;
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(fit.values[i] / rcArc().values[i], 1, 1e-4) << i;
    EXPECT_LT(fit.chi2, 1e-10);
    EXPECT_EQ(fit.k, 3);
    EXPECT_EQ(fit.starts, 4); // one informed start (one arc) and three drawn
    const InformationCriteria ic = informationCriteria(fit.chi2, 40, 3);
    EXPECT_EQ(fit.criteria.aic, ic.aic);
    EXPECT_EQ(fit.criteria.bic, ic.bic);
    EXPECT_TRUE(fit.flags.empty());
    ASSERT_TRUE(fit.covariance);
}

TEST(CandidateFit, OneArcTooManyIsFlagged) {
    const Spectrum s = test::withNoise(test::simulated(rcArc(), 0.01, 1e5, 40), 0.005, 9);
    const SpectrumFeatures features = featuresOf(s);
    const FitSetup setup{s, features, Weighting::Amplitude, 1};
    CandidateFit fit = fitCandidate(candidate("R(RC)(RC)"), setup, 3, 3, nullptr);
    ASSERT_TRUE(fit.ok) << fit.message;
    EXPECT_FALSE(fit.flags.empty());
    const int before = fit.starts;
    refineCandidate(candidate("R(RC)(RC)"), setup, 5, nullptr, fit);
    EXPECT_EQ(fit.starts, before + 6); // the result so far and five drawn
    EXPECT_FALSE(fit.flags.empty());
}

} // namespace
} // namespace ferinax::core::suggest
