#include <gtest/gtest.h>

#include <algorithm>

#include "fit/NewtonMinimiser.h"
#include "fit/NewtonStage.h"
#include "fit/StartedProblem.h"
#include "model/UFormulaCalc.h"

namespace ferinax::test {
namespace {

NewtonCounts runNewton(StartedProblem& p) {
    return Newton(p.engine, p.engine.ParamCount, p.result);
}

bool shown(const RecordingCallbacks& window, int position) {
    return std::count(window.progress.begin(), window.progress.end(), position) > 0;
}

TEST(Newton, RecoversANoiseFreeSpectrumFromAStartWithinAFactorOf3) {
    StartedProblem p;
    const NewtonCounts counts = runNewton(p);
    expectNear(p.result, TrueCR, 1e-7);
    EXPECT_GT(counts.sweeps, 1);
    EXPECT_GE(counts.steps, 1);
    EXPECT_LT(counts.steps, 101);
    EXPECT_EQ(p.window.progress, (std::vector<int>{10, 80}));
    EXPECT_TRUE(p.window.messages.empty());
}

// At every checkpoint of the coordinate stage TrialPoint holds the start of the running sweep.
TEST(Newton, AFixedParameterReturnsToItsLimitAfterEverySweepAndStays) {
    StartedProblem p;
    p.fix(1, 120);
    std::vector<double> sweepStarts;
    bool moved = false;
    p.window.onCheckpoint = [&](int) {
        if (p.window.progress.back() != 10) return;
        sweepStarts.push_back(p.engine.TrialPoint[1]);
        moved = moved || p.engine.CurrentPoint[1] != 120;
    };
    const NewtonCounts counts = runNewton(p);
    EXPECT_GT(counts.sweeps, 1);
    EXPECT_TRUE(moved);
    for (double start : sweepStarts) EXPECT_EQ(start, 120);
    EXPECT_EQ(p.result[1], 120);
}

// R1 + (C1 || U1) with U1 a resistor P1 and a second U parameter that nothing reads.
struct UnusedParameter {
    Model model = buildModel("R*0-C-1-1*1-U-2-2*", 2);
    UFormulaCalc formulas;
    RecordingCallbacks window;
    CoordOptim engine{&window};
    std::vector<double> result;

    UnusedParameter() {
        formulas.setFormulas("P1", "0", 2);
        engine.prepare(model.form, simulate(buildModel(RandCR).form, TrueCR, omegaGrid(10)),
                       &formulas);
        engine.UpperLimit = {1e-4, 1000, 10000, 1};
        engine.LowerLimit = {1e-6, 10, 100, 0};
        engine.CurrentPoint = engine.PreviousValues = result = {2e-5, 50, 3000, 0.5};
        engine.randomSeed = 3;
    }
};

// Its two first evaluations are equal (sigma = 0): the coordinate stage never moves it. Its
// zero row and column in the Hessian get the pivot 1e-11; the steps that follow move it until
// the limits or the step count end the stage, and the polish takes over.
TEST(Newton, AParameterWithoutInfluenceStaysInTheCoordinateStage) {
    UnusedParameter u;
    std::vector<double> atNewtonStage;
    u.window.onCheckpoint = [&](int) {
        if (u.window.progress.back() == 80 && atNewtonStage.empty())
            atNewtonStage = u.engine.CurrentPoint;
    };
    const NewtonCounts counts = Newton(u.engine, 4, u.result);
    ASSERT_EQ(atNewtonStage.size(), 4u);
    EXPECT_EQ(atNewtonStage[3], 0.5);
    EXPECT_LT(counts.steps, 101);
    EXPECT_TRUE(allFinite(u.result));
    expectNear({u.result[0], u.result[1], u.result[2]}, TrueCR, 1e-7);
    EXPECT_FALSE(u.engine.FormulaError());
}

// Stop is seen before the next coordinate or halving, whichever comes first.
TEST(Newton, StopInTheCoordinateStageReturnsTheCurrentPointUnpolished) {
    StartedProblem p;
    p.window.onCheckpoint = [&](int checkpoints) {
        if (checkpoints == 20) p.engine.StopRequested = true;
    };
    const NewtonCounts counts = runNewton(p);
    EXPECT_EQ(p.window.checkpoints, 21); // the halving of checkpoint 20 improved: the next coordinate's checkpoint
    EXPECT_EQ(p.result, p.engine.CurrentPoint);
    EXPECT_NE(p.result, StartCR);
    EXPECT_EQ(counts.steps, 0);
    EXPECT_FALSE(shown(p.window, 80));
    EXPECT_TRUE(p.window.messages.empty());
}

TEST(Newton, StopInTheNewtonStageReturnsThePreviousValuesUnpolished) {
    StartedProblem p;
    p.engine.PreviousValues = {3e-5, 60, 2000}; // what the table held
    p.window.onCheckpoint = [&](int) {
        p.engine.StopRequested = p.window.progress.back() == 80 && !p.engine.PolishMode;
    };
    const NewtonCounts counts = runNewton(p);
    EXPECT_EQ(p.result, p.engine.PreviousValues);
    EXPECT_GT(counts.sweeps, 1);
    EXPECT_EQ(counts.steps, 0);
    EXPECT_TRUE(p.window.messages.empty());
}

TEST(Newton, StopInThePolishShowsTheSimplexMessageOnce) {
    StartedProblem p;
    p.window.onCheckpoint = [&](int) { p.engine.StopRequested = p.engine.PolishMode; };
    runNewton(p);
    EXPECT_EQ(p.window.messages, std::vector<std::string>{"Fitting is stopped by user"});
    EXPECT_TRUE(allFinite(p.result));
    EXPECT_NE(p.result, p.engine.PreviousValues);
}

// No sign can be told (sigma = 0 everywhere), so the first sweep settles; the Newton stage
// meets values that are not numbers and falls back; the polish still gives a finite point.
TEST(Newton, AnObjectiveWithoutAValueEndsInAnOrderlyWay) {
    StartedProblem p;
    p.spoilData();
    const NewtonCounts counts = runNewton(p);
    EXPECT_EQ(counts.sweeps, 1);
    EXPECT_EQ(counts.steps, 0);
    EXPECT_TRUE(allFinite(p.result));
}

TEST(Newton, ReturnsAtOnceOnAFormulaError) {
    FailingFormulaFit f;
    const NewtonCounts counts = Newton(f.engine, 2, f.result);
    EXPECT_TRUE(f.engine.FormulaError());
    EXPECT_EQ(counts.sweeps, 1);
    EXPECT_EQ(counts.steps, 0);
    EXPECT_EQ(f.result, (std::vector<double>{1, 2}));
    EXPECT_FALSE(f.engine.PolishMode);
    // The first sweep settles (no sign can be told); the Newton stage checks at its start.
    EXPECT_EQ(f.window.progress, (std::vector<int>{10, 80}));
}

// The Newton stage on its own, from a point of the coordinate stage's kind.
NewtonStageEnd runStage(StartedProblem& p, int& steps) {
    return NewtonStage(p.engine, p.engine.ParamCount, p.result, steps);
}

TEST(NewtonStage, SettlesOnANoiseFreeSpectrum) {
    StartedProblem p({1.01e-5, 101, 990});
    int steps = 0;
    EXPECT_EQ(runStage(p, steps), NewtonStageEnd::Converged);
    EXPECT_GE(steps, 2);
    EXPECT_LT(steps, 101);
    EXPECT_EQ(p.result, p.engine.CurrentPoint);
    // Forward differences put the settled point within about h / 2 = 5e-5 x of the minimum.
    expectNear(p.result, TrueCR, 2e-4);
}

// A difference step that underflows to 0 (x = 1e-320) divides 0 by 0.
TEST(NewtonStage, AFloatingPointFailureFallsBackToThePreviousValues) {
    StartedProblem p({1e-5, 1e-320, 1000}, {1e-5, 0, 1000});
    p.engine.LowerLimit[1] = 0;
    p.engine.PreviousValues = {3e-5, 60, 2000};
    int steps = -1;
    EXPECT_EQ(runStage(p, steps), NewtonStageEnd::Fallback);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(p.result, p.engine.PreviousValues);
    EXPECT_EQ(p.engine.CurrentPoint, (std::vector<double>{1e-5, 1e-320, 1000}));
}

// The data want R2 -> infinity: every step raises R2 by a constant factor. A step from the
// upper limit leaves it above (not clipped), the next one from above is clipped back (a hit),
// so the 4 P + 2 = 14th hit comes with step 28 and 27 steps count.
TEST(NewtonStage, TooManyLimitHitsFallBackToThePreviousValues) {
    StartedProblem p({1e-5, 100, 1e5}, {1e-5, 100, 1e12});
    p.engine.UpperLimit[2] = 1e5;
    p.engine.PreviousValues = {3e-5, 60, 2000};
    int steps = 0;
    EXPECT_EQ(runStage(p, steps), NewtonStageEnd::Fallback);
    EXPECT_EQ(steps, 27);
    EXPECT_EQ(p.result, p.engine.PreviousValues);
    EXPECT_EQ(p.engine.CurrentPoint[2], 1e5);
}

TEST(Newton, ThePolishFollowsAFallback) {
    StartedProblem p({2e-5, 50, 3000}, {1e-5, 100, 1e12});
    p.engine.UpperLimit[2] = 1e5;
    const NewtonCounts counts = runNewton(p);
    EXPECT_EQ(counts.steps, 27);
    EXPECT_NE(p.result, p.engine.PreviousValues);
    EXPECT_EQ(p.result[2], 1e5);
    EXPECT_TRUE(allFinite(p.result));
}

struct LimitCase {
    const char* name;
    double old, x, upper, lower;
    double expected;
    int hits;
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.name;
}

class NewtonLimitRules : public ::testing::TestWithParam<LimitCase> {};

TEST_P(NewtonLimitRules, ClipAndCount) {
    const LimitCase& c = GetParam();
    int hits = 3;
    EXPECT_EQ(NewtonLimits(c.old, c.x, c.upper, c.lower, hits), c.expected);
    EXPECT_EQ(hits, 3 + c.hits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewtonLimitRules,
    ::testing::Values(LimitCase{"Inside", 5, 6, 10, 1, 6, 0},
                      LimitCase{"AboveUpperFromInside", 5, 12, 10, 1, 12, 0},
                      LimitCase{"AboveUpperFromTheLimit", 10, 12, 10, 1, 12, 0},
                      LimitCase{"FurtherAboveUpper", 11, 12, 10, 1, 10, 1},
                      LimitCase{"DownFromAboveUpper", 12, 11, 10, 1, 11, 0},
                      LimitCase{"AboveAnUpperLimitOf0", 1, 2, 0, -10, 1e-12, 1},
                      LimitCase{"BelowLowerFromInside", 5, 0.5, 10, 1, 1, 1},
                      LimitCase{"BelowALowerLimitOf0", 5, -1, 10, 0, 1e-13, 1},
                      LimitCase{"BelowLowerFromAboveUpper", 12, 0.5, 10, 1, 0.5, 0},
                      LimitCase{"UpFromBelowLower", 0.2, 0.5, 10, 1, 0.5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ferinax::test
