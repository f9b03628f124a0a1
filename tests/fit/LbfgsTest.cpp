/*
 * Runs the L-BFGS minimiser directly on small prepared problems, then through fitModel with a
 * table. The recorded checkpoints count the iterations, and a checkpoint handler can read the
 * current point or request a stop while the run is under way. In the direct runs a floating-point
 * failure shows up as a window message, while a formula error in fitModel comes back as a failed
 * result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fit/FitCommand.h"
#include "fit/LbfgsMinimiser.h"
#include "fit/MinimiserFixtures.h"
#include "model/UFormulaCalc.h"

namespace ferinax::test {
namespace {

TEST(Lbfgs, KeepsPMinus1CorrectionsAndAtLeastOne) {
    EXPECT_EQ(lbfgsCorrections(5), 4);
    EXPECT_EQ(lbfgsCorrections(2), 1);
    // p - 1 would be 0 here; the count is held at 1.
    EXPECT_EQ(lbfgsCorrections(1), 1);
}

TEST(Lbfgs, ImprovesTheObjectiveWithinTenIterations) {
    MinimiserProblem p = noiseFreeScaledCR();
    const double before = p.objective(p.point());
    LbfgsFit(p.engine);
    EXPECT_LT(p.objective(p.point()), 0.7 * before);
    // One checkpoint at the start and one per iteration.
    EXPECT_GE(p.window.checkpoints, 2);
    // Ten iterations at most, plus the checkpoint at the start.
    EXPECT_LE(p.window.checkpoints, 11);
    EXPECT_TRUE(p.window.progress.empty());
    EXPECT_TRUE(p.window.messages.empty());
}

TEST(Lbfgs, RunsNoMoreThanTenIterations) {
    MinimiserProblem p = noiseFreeScaledCR();
    LbfgsOptions options;
    options.epsf = 0; // only the iteration limit ends it
    LbfgsFit(p.engine, options);
    // Exactly 1 + 10: with the function test off, the run uses up its whole limit.
    EXPECT_EQ(p.window.checkpoints, 11);
}

TEST(Lbfgs, KeepsAParameterFixedByEqualLimits) {
    MinimiserProblem p = noiseFreeScaledCR({0.03, 2, 2.5});
    // The start already has 2 at this index, so the equal limits agree with it. The lower
    // objective at the end shows that the other two parameters still moved.
    p.engine.UpperLimit[1] = p.engine.LowerLimit[1] = 2;
    const double before = p.objective(p.point());
    LbfgsFit(p.engine);
    EXPECT_EQ(p.point()[1], 2);
    EXPECT_LT(p.objective(p.point()), before);
}

TEST(Lbfgs, StopEndsTheRunAtThePointOfTheLastIteration) {
    MinimiserProblem p = noiseFreeScaledCR();
    std::vector<double> reached;
    p.window.onCheckpoint = [&](int checkpoint) {
        // Checkpoint 1 is the start, so 2 belongs to the first iteration. The final count of 2
        // then shows that no further iteration reached its checkpoint.
        if (checkpoint != 2) return;
        p.engine.StopRequested = true;
        reached = p.point();
    };
    LbfgsFit(p.engine);
    EXPECT_EQ(p.window.checkpoints, 2);
    EXPECT_EQ(p.point(), reached);
    // Without this, a run that never left its start would pass too.
    EXPECT_NE(reached, (std::vector<double>{0.03, 0.7, 2.5}));
}

TEST(Lbfgs, AValueThatIsNotFiniteEndsTheRunWithItsMessage) {
    const std::vector<double> start = {3e-5, 40, 2500};
    MinimiserProblem p(RandCR, spectrumWithAHugePoint(), Weighting::Unweighted, {1e-4, 1000, 10000},
                       {1e-6, 10, 100}, start);
    LbfgsFit(p.engine);
    // No step was accepted, so the point is still the start, bit for bit.
    EXPECT_EQ(p.point(), start);
    EXPECT_EQ(p.window.messages, std::vector<std::string>{"Floating point overflow"});
}

struct LbfgsTableFit {
    Model model;
    // The data come from the C-R circuit whatever `code` the fitted model is built from.
    Spectrum data = simulate(buildModel(RandCR).form, TrueScaledCR, omegaGrid(12));
    CoordOptim engine;
    UFormulaCalc formulas;
    FitSettings settings;

    explicit LbfgsTableFit(const char* code) : model(buildModel(code)) {
        settings.FitAlgorithm = "LBFG";
    }
    FitContext context() { return {engine, model.form, model.table, data, formulas}; }
};

TEST(Lbfgs, LeavesTheIterationLineAsItWas) {
    LbfgsTableFit f(RandCR);
    // Wide limits: "LBFG" does not keep to them, and a fit that leaves them is no result.
    setTable(f.model.table, {"100", "100", "100"}, {"-100", "-100", "-100"},
             {"0.03", "0.7", "2.5"});
    const auto result = fitModel(f.settings, f.context());
    ASSERT_TRUE(result) << result.message();
    // The optional stays empty; "LevMarq" is the algorithm that fills it.
    EXPECT_FALSE(result->iterationLine);
}

TEST(Lbfgs, AFormulaErrorEndsTheFitWithItsMessage) {
    LbfgsTableFit f(RandU);
    // P1-P1 is 0 for every finite P1, so the logarithm fails whatever start the table holds.
    f.settings.ReFormula = "ln(P1-P1)";
    const auto result = fitModel(f.settings, f.context());
    ASSERT_FALSE(result);
    EXPECT_EQ(result.message(), FormulaErrorMessage);
}

} // namespace
} // namespace ferinax::test
