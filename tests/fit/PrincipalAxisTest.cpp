/*
 * Runs the principal axis fit on noise-free spectra and checks both the point it ends at and how
 * it behaves on the way there. Most tests build a problem, change limits, options or the stop flag
 * on its engine, call the fit, then read the end point and what the window recorded. The returned
 * line carries the pass count, which several tests use to tell how the fit ended. The last test
 * goes through fitModel instead, where an error comes back as a failed result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fit/FitCommand.h"
#include "fit/MinimiserFixtures.h"
#include "fit/PrincipalAxis.h"
#include "model/UFormulaCalc.h"

namespace ferinax::test {
namespace {

// The line shows one less than the number of passes run: 301 passes give "=300", a single pass
// gives "=0".
std::string iterationLine(int passes) {
    return "number of iterations =" + std::to_string(passes - 1);
}

// Praxis works without scaling (steps up to 1, tolerance 1e-7 on x): parameters of order 1.
TEST(PrincipalAxis, RecoversANoiseFreeSpectrumOfParametersOfOrder1) {
    MinimiserProblem p = noiseFreeScaledCR();
    const double before = p.objective(p.point());
    const std::string line = PrincipalAxisFit(p.engine);
    const std::vector<double> x = p.point();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(x[i], TrueScaledCR[i], 1e-6 * TrueScaledCR[i]) << i;
    EXPECT_LT(p.objective(x), 1e-12 * before);
    // rfind with position 0 can match at the very start only, so this is a prefix test.
    EXPECT_EQ(line.rfind("number of iterations =", 0), 0u);
    EXPECT_TRUE(p.window.messages.empty());
}

TEST(PrincipalAxis, ChecksAfterEveryEvaluationAndEveryPass) {
    MinimiserProblem p = noiseFreeCR();
    const std::string line = PrincipalAxisFit(p.engine);
    // Undoes the subtraction in iterationLine: "=7" stands for 8 passes.
    const int passes = std::stoi(line.substr(line.find('=') + 1)) + 1;
    EXPECT_EQ(p.window.checkpoints, p.engine.objectiveCalls + passes);
}

TEST(PrincipalAxis, MoreThan300PassesEndTheFitWithProgressAfterPasses30To270) {
    MinimiserProblem p = noiseFreeCR();
    PrincipalAxisOptions options;
    options.passTolerance = 0;           // never met
    options.evaluationsPerParameter = 4; // short passes
    // The limit is exceeded before it ends the fit, so pass 301 still runs and the line says 300.
    EXPECT_EQ(PrincipalAxisFit(p.engine, options), iterationLine(301));
    EXPECT_EQ(p.window.progress, (std::vector<int>{10, 30, 60, 90}));
}

TEST(PrincipalAxis, StopIsReadBetweenPassesOnly) {
    MinimiserProblem p = noiseFreeCR();
    int stoppedAt = 0;
    // Checkpoints also come after each evaluation, so the third one falls inside the first pass.
    p.window.onCheckpoint = [&](int checkpoint) {
        if (checkpoint == 3) {
            p.engine.StopRequested = true;
            stoppedAt = checkpoint;
        }
    };
    EXPECT_EQ(PrincipalAxisFit(p.engine), iterationLine(1));
    // The first pass ran to its end after Stop was pressed.
    EXPECT_GT(p.window.checkpoints, stoppedAt + 10);
    EXPECT_TRUE(p.window.messages.empty());
}

TEST(PrincipalAxis, KeepsAParameterFixedByEqualLimits) {
    MinimiserProblem p = noiseFreeScaledCR({0.03, 2, 2.5});
    p.engine.UpperLimit[1] = p.engine.LowerLimit[1] = 2;
    PrincipalAxisFit(p.engine);
    const std::vector<double> x = p.point();
    EXPECT_EQ(x[1], 2);
    // The spectrum has no noise, so these two can reach the truth only because the value held for
    // the middle parameter is the true one.
    EXPECT_NEAR(x[0], TrueScaledCR[0], 1e-6 * TrueScaledCR[0]);
    EXPECT_NEAR(x[2], TrueScaledCR[2], 1e-6 * TrueScaledCR[2]);
}

// Praxis needs two free parameters to end a pass on its own; the evaluation limit ends it here.
TEST(PrincipalAxis, FitsASingleFreeParameter) {
    MinimiserProblem p = noiseFreeCR({1e-5, 40, 1000});
    for (const int fixed : {0, 2})
        p.engine.UpperLimit[fixed] = p.engine.LowerLimit[fixed] = TrueCR[fixed];
    PrincipalAxisFit(p.engine);
    EXPECT_NEAR(p.point()[1], TrueCR[1], 1e-6 * TrueCR[1]);
}

TEST(PrincipalAxis, WithEveryParameterFixedTheStartIsTheResult) {
    const std::vector<double> start = {2e-5, 150, 900};
    MinimiserProblem p = noiseFreeCR(start);
    p.engine.UpperLimit = p.engine.LowerLimit = start;
    // Two passes are counted although nothing can move. The point is compared exactly, so the
    // start must come back without any rounding.
    EXPECT_EQ(PrincipalAxisFit(p.engine), iterationLine(2));
    EXPECT_EQ(p.point(), start);
}

TEST(PrincipalAxis, AValueThatIsNotFiniteEndsTheFitWithItsMessage) {
    const std::vector<double> start = {3e-5, 40, 2500};
    MinimiserProblem p(RandCR, spectrumWithAHugePoint(), Weighting::Amplitude, {1e-4, 1000, 10000},
                       {1e-6, 10, 100}, start);
    EXPECT_EQ(PrincipalAxisFit(p.engine), iterationLine(1));
    // The start is handed back unchanged, and the single pass counts as 0 in the line.
    EXPECT_EQ(p.point(), start);
    EXPECT_EQ(p.window.messages, std::vector<std::string>{"Invalid floating point operation"});
}

TEST(PrincipalAxis, AFormulaErrorEndsTheFitWithItsMessage) {
    Model model = buildModel(RandU);
    const Spectrum data = simulate(buildModel(RandCR).form, TrueCR, omegaGrid(10));
    CoordOptim engine;
    UFormulaCalc formulas;
    FitSettings settings;
    settings.FitAlgorithm = "PAM";
    // P1-P1 is 0 for every P1, so the logarithm has no value wherever the fit starts.
    settings.ReFormula = "ln(P1-P1)";
    const auto result = fitModel(settings, {engine, model.form, model.table, data, formulas});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.message(), FormulaErrorMessage);
}

} // namespace
} // namespace ferinax::test
