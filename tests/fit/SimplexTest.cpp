#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fit/FitEngine.h"
#include "fit/FitFixtures.h"
#include "fit/SimplexMinimiser.h"
#include "model/UFormulaCalc.h"

namespace ferinax::test {
namespace {


// R1 + (C1 || R2) fitted to its own noise-free spectrum within a box around the truth.
struct SimplexProblem {
    Model model = buildModel(RandCR);
    Spectrum data = simulate(model.form, TrueCR, omegaGrid(10));
    RecordingCallbacks window;
    CoordOptim engine{&window};
    std::vector<double> result;

    explicit SimplexProblem(int maxIterations, std::uint64_t seed = 7) {
        engine.prepare(model.form, data, nullptr);
        engine.FitFunction = Weighting::Amplitude;
        engine.UpperLimit = {1e-4, 1000, 10000};
        engine.LowerLimit = {1e-6, 10, 100};
        engine.MaxIterations = maxIterations;
        engine.randomSeed = seed;
        result = {7, 8, 9};
    }
    void run(int E = 3, int T = 100) { SimplexMinimiser(engine, 3, E, T, result); }
};

void expectNear(const std::vector<double>& result, const std::vector<double>& expected,
                double relative) {
    ASSERT_EQ(result.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(result[i], expected[i], relative * std::fabs(expected[i])) << "parameter " << i;
}

class SimplexFromSeed : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(SimplexFromSeed, FindsTheParametersOfANoiseFreeSpectrum) {
    SimplexProblem p(1000, GetParam());
    p.run();
    expectNear(p.result, TrueCR, 1e-9);
    // Near the minimum some halving of the step always succeeds, so the tries limit is never
    // passed and the convergence test never runs: all iterations are used.
    EXPECT_EQ(p.engine.IterationCount, 1000);
    EXPECT_TRUE(p.window.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, SimplexFromSeed, ::testing::Values(1u, 2u, 3u));

TEST(Simplex, KeepsAParameterFixedByEqualLimits) {
    SimplexProblem p(1000);
    p.engine.UpperLimit[1] = p.engine.LowerLimit[1] = 100;
    p.run();
    EXPECT_EQ(p.result[1], 100.0);
    expectNear(p.result, TrueCR, 1e-9);
}

TEST(Simplex, WithoutIterationsLeavesTheResultAsItWas) {
    SimplexProblem p(0);
    p.run();
    EXPECT_EQ(p.result, (std::vector<double>{7, 8, 9}));
    EXPECT_EQ(p.engine.IterationCount, 0);
    EXPECT_TRUE(p.window.progress.empty());
    EXPECT_EQ(p.window.checkpoints, 0);
}

TEST(Simplex, WithoutTriesEveryIterationShrinksAfterOneTrial) {
    // V = 6 vertices: the initial set, then per iteration the replaced vertex, one trial and
    // the re-evaluation of the shrunk set.
    SimplexProblem p(5);
    p.run(3, 0);
    EXPECT_EQ(p.engine.IterationCount, 5);
    EXPECT_EQ(p.engine.objectiveCalls, 6 + 5 * (1 + 1 + 6));
}

TEST(Simplex, WithoutTriesShrinksTowardsTheBestVertexUntilConverged) {
    SimplexProblem p(1000);
    p.run(3, 0);
    // Every shrink halves the spread around the best initial vertex.
    EXPECT_GT(p.engine.IterationCount, 5);
    EXPECT_LT(p.engine.IterationCount, 40);
}

TEST(Simplex, StopShowsTheMessageOnceAndKeepsTheLastCentroid) {
    SimplexProblem reference(2);
    reference.run();

    SimplexProblem p(10000);
    p.window.onCheckpoint = [&](int checkpoints) {
        if (checkpoints == 3) p.engine.StopRequested = true; // during the third iteration's checkpoint
    };
    p.run();
    EXPECT_EQ(p.window.messages, std::vector<std::string>{"Fitting is stopped by user"});
    EXPECT_EQ(p.engine.IterationCount, 2);
    EXPECT_EQ(p.window.checkpoints, 4); // once more after the stop was seen
    EXPECT_EQ(p.result, reference.result);
}

TEST(Simplex, ShowsProgressBeforeEachIterationButNever100) {
    SimplexProblem p(5);
    p.run();
    EXPECT_EQ(p.window.progress, (std::vector<int>{20, 40, 60, 80}));
}

TEST(Simplex, RoundsProgressHalvesToEven) {
    // 100 k / 200 is 9.5, 10, 10.5 for k = 19, 20, 21: all three round to 10.
    SimplexProblem p(200);
    p.window.onCheckpoint = [&](int checkpoints) {
        if (checkpoints == 43) p.engine.StopRequested = true;
    };
    p.run();
    EXPECT_EQ(p.window.progress, (std::vector<int>{10, 10, 10, 20, 20, 20}));
}

TEST(Simplex, PolishStaysWithinFourPercentOfTheCentreAndShowsNoProgress) {
    SimplexProblem p(50);
    const std::vector<double> centre = {1.02e-5, 102, 1020};
    p.engine.PolishCenter = centre;
    p.engine.PolishMode = true;
    p.run();
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(p.result[i], 0.96 * centre[i]) << i;
        EXPECT_LE(p.result[i], 1.04 * centre[i]) << i;
    }
    EXPECT_TRUE(p.window.progress.empty());
    EXPECT_EQ(p.engine.IterationCount, 50);
}

TEST(Simplex, PolishBoxIsCutByTheLimits) {
    SimplexProblem p(50);
    p.engine.UpperLimit[1] = 101; // the box would reach 106
    p.engine.PolishCenter = {1e-5, 102, 1000};
    p.engine.PolishMode = true;
    p.run();
    EXPECT_LE(p.result[1], 101.0);
}

TEST(Simplex, ReturnsSilentlyOnAFormulaError) {
    FailingFormulaFit f;
    f.engine.MaxIterations = 100;
    SimplexMinimiser(f.engine, 2, 3, 100, f.result);
    EXPECT_TRUE(f.engine.FormulaError());
    EXPECT_EQ(f.result, (std::vector<double>{1, 2}));
    EXPECT_EQ(f.engine.IterationCount, 0);
    EXPECT_TRUE(f.window.messages.empty());
}

struct SpreadCase {
    const char* name;
    std::vector<double> vertices; // V rows of P
    int V, P;
    std::vector<double> centroid;
    double spread;
};

// Names the case in test listings.
void PrintTo(const SpreadCase& c, std::ostream* out) {
    *out << c.name;
}

class ConvergenceSpreadCases : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(ConvergenceSpreadCases, IsTheMeanRelativeDistanceFromTheCentroid) {
    const SpreadCase& c = GetParam();
    EXPECT_DOUBLE_EQ(ConvergenceSpread(c.vertices, c.V, c.P, c.centroid), c.spread);
}

const double Infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, ConvergenceSpreadCases,
    ::testing::Values(
        // (|1 - 2| + |3 - 2|) / (2 * 2) = 0.5, and a fixed parameter 5 that counts 0 in P = 2.
        SpreadCase{"HandChecked", {1, 5, 3, 5}, 2, 2, {2, 5}, 0.25},
        SpreadCase{"NegativeCentroidCountsNegative", {-1, -3}, 2, 1, {-2}, -0.5},
        SpreadCase{"ZeroCentroidWhereAllAgree", {0, 1, 0, 3}, 2, 2, {0, 2}, 0.25},
        SpreadCase{"ZeroCentroidWhereVerticesDiffer", {-1, 1}, 2, 1, {0}, Infinity}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ferinax::test
