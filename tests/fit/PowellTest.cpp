#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "fit/PowellMinimiser.h"
#include "fit/SimplexPolish.h"
#include "fit/StartedProblem.h"
#include "model/UFormulaCalc.h"

namespace ferinax::test {
namespace {

int runPowell(StartedProblem& p) {
    return Powell(p.engine, p.engine.ParamCount, p.result);
}

TEST(Powell, RecoversANoiseFreeSpectrumFromAStartWithinAFactorOf3) {
    StartedProblem p;
    const int iterations = runPowell(p);
    expectNear(p.result, TrueCR, 1e-7);
    EXPECT_GT(iterations, 1);
    EXPECT_LT(iterations, 300);
    EXPECT_EQ(p.engine.IterationCount, iterations);
    EXPECT_EQ(p.window.progress.back(), 100);
    EXPECT_TRUE(p.window.messages.empty());
}

TEST(Powell, APerfectStartIsTheEndOfTheFirstIteration) {
    StartedProblem p(TrueCR);
    ASSERT_EQ(p.objectiveAt(TrueCR), 0.0);
    EXPECT_EQ(runPowell(p), 1);
    expectNear(p.result, TrueCR, 1e-9);
}

struct FixedCase {
    const char* name;
    int parameter;
    double limit;
    double value; // after every iteration
};

void PrintTo(const FixedCase& c, std::ostream* out) {
    *out << c.name;
}

class PowellFixed : public ::testing::TestWithParam<FixedCase> {};

// The line searches move every coordinate; the clipping puts a fixed one back on its limit, or
// at 1e-12 for a limit of 0.
TEST_P(PowellFixed, ParameterIsBackOnItsLimitAfterEveryIteration) {
    const FixedCase& c = GetParam();
    StartedProblem p;
    p.fix(c.parameter, c.limit);
    if (c.limit == 0) p.engine.CurrentPoint[c.parameter] = 1e-8; // the fit command's start
    std::vector<double> atIterations;                            // from iteration 2 on
    bool moved = false;
    p.window.onCheckpoint = [&](int checkpoints) {
        if (p.engine.PolishMode || checkpoints == 1) return;
        atIterations.push_back(p.engine.CurrentPoint[c.parameter]);
        // The last line search of an iteration moved along the net displacement.
        moved = moved || p.engine.TrialPoint[c.parameter] != c.value;
    };
    runPowell(p);
    EXPECT_TRUE(moved);
    ASSERT_FALSE(atIterations.empty());
    for (double value : atIterations) EXPECT_EQ(value, c.value);
}

INSTANTIATE_TEST_SUITE_P(Cases, PowellFixed,
                         ::testing::Values(FixedCase{"AtItsValue", 1, 120, 120},
                                           FixedCase{"AtZero", 1, 0, 1e-12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Powell, AFixedParameterKeepsItsValueThroughThePolish) {
    StartedProblem p;
    p.fix(1, 120);
    runPowell(p);
    EXPECT_EQ(p.result[1], 120);
}

TEST(Powell, WithoutIterationsThePolishStartsFromTheStartingValues) {
    StartedProblem p;
    p.engine.MaxIterations = 0;
    EXPECT_EQ(runPowell(p), 0);
    EXPECT_EQ(p.engine.IterationCount, 0);
    EXPECT_EQ(p.window.progress, std::vector<int>{100});

    StartedProblem polishOnly;
    SimplexPolish(polishOnly.engine, 3, StartCR, polishOnly.result);
    EXPECT_EQ(p.result, polishOnly.result);
    EXPECT_NE(p.result, StartCR);
}

// A value is first shown at the iteration where q = round(100 k / 300) reaches 1, 2, 3, 30, 90.
// No objective value is a number here, so the convergence tests never pass.
TEST(Powell, ProgressForThreeHundredIterations) {
    StartedProblem p({2e-5, 50, 3000}, TrueCR, 4);
    p.spoilData();
    std::map<int, int> firstShown; // position -> iteration
    struct Window : RecordingCallbacks {
        std::map<int, int>* first = nullptr;
        void setProgress(int position) override {
            first->emplace(position, checkpoints + 1); // set before the iteration's checkpoint
        }
    } window;
    window.first = &firstShown;
    window.onCheckpoint = [&](int checkpoints) { p.engine.StopRequested = checkpoints == 270; };
    p.engine.setCallbacks(&window);
    EXPECT_EQ(runPowell(p), 270);
    EXPECT_EQ(firstShown, (std::map<int, int>{{10, 2}, {20, 5}, {30, 8}, {60, 89}, {90, 269}}));
    EXPECT_TRUE(allFinite(p.result));
}

TEST(Powell, ObjectiveWithoutAValueEndsWithAFinitePolishedResult) {
    StartedProblem p({2e-5, 50, 3000}, TrueCR, 4);
    p.spoilData();
    p.engine.MaxIterations = 20;
    EXPECT_EQ(runPowell(p), 20);
    EXPECT_TRUE(allFinite(p.result));
    for (int i = 0; i < 3; ++i) {
        EXPECT_LE(p.result[i], p.engine.UpperLimit[i]);
        EXPECT_GE(p.result[i], p.engine.LowerLimit[i]);
    }
}

TEST(Powell, StopReturnsThePointWhereTheIterationBeganUnpolished) {
    StartedProblem p;
    std::vector<double> atStop;
    p.window.onCheckpoint = [&](int checkpoints) {
        if (checkpoints != 3) return;
        atStop = p.engine.CurrentPoint;
        p.engine.StopRequested = true;
    };
    EXPECT_EQ(runPowell(p), 3);
    EXPECT_EQ(p.result, atStop);
    EXPECT_NE(p.result, StartCR);
    EXPECT_EQ(p.window.checkpoints, 4); // once more after the stop was seen
    EXPECT_TRUE(p.window.messages.empty());
    EXPECT_EQ(std::count(p.window.progress.begin(), p.window.progress.end(), 100), 0);
}

TEST(Powell, StopDuringThePolishShowsTheSimplexMessageOnce) {
    StartedProblem p;
    p.window.onCheckpoint = [&](int) { p.engine.StopRequested = p.engine.PolishMode; };
    runPowell(p);
    EXPECT_EQ(p.window.messages, std::vector<std::string>{"Fitting is stopped by user"});
    EXPECT_TRUE(allFinite(p.result));
}

TEST(Powell, ReturnsAtOnceOnAFormulaError) {
    FailingFormulaFit f;
    f.engine.MaxIterations = 300;
    EXPECT_EQ(Powell(f.engine, 2, f.result), 1);
    EXPECT_TRUE(f.engine.FormulaError());
    EXPECT_EQ(f.result, (std::vector<double>{1, 2}));
    EXPECT_FALSE(f.engine.PolishMode);
    EXPECT_TRUE(f.window.messages.empty());
    EXPECT_EQ(std::count(f.window.progress.begin(), f.window.progress.end(), 100), 0);
}

struct LineCase {
    const char* name;
    double startR1;   // R1 at the start, the direction is (0, startR1, 0)
    double low, high; // the step returned lies within
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class PowellLineSearch : public ::testing::TestWithParam<LineCase> {};

TEST_P(PowellLineSearch, ReturnsAStepAlongTheDirection) {
    const LineCase& c = GetParam();
    StartedProblem p({1e-5, c.startR1, 1000});
    const std::vector<double> direction = {0, c.startR1, 0};
    const double t = LineSearch(p.engine, direction);
    EXPECT_GE(t, c.low);
    EXPECT_LE(t, c.high);
    EXPECT_EQ(p.engine.CurrentPoint, (std::vector<double>{1e-5, c.startR1, 1000}));
}

INSTANTIATE_TEST_SUITE_P(Cases, PowellLineSearch,
                         ::testing::Values(
                             // The minimum along the line lies at t = 0, which is never evaluated:
                             // the extrapolations from +0.1 (the tie goes to the plus step) all
                             // fail and the midpoint rule returns a step just above 0.1.
                             LineCase{"MinimumAtTheStart", 100, 0.1, 0.105},
                             // R1 = 100 lies at t = 1 (start 50) and at t = -0.5 (start 200); the
                             // search ends within its 0.005 extrapolation step of it.
                             LineCase{"MinimumAhead", 50, 0.99, 1.01},
                             LineCase{"MinimumBehind", 200, -0.51, -0.49}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ferinax::test
