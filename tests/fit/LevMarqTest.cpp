/*
 * Exercises the Levenberg-Marquardt fit at three levels: the Jacobian of the residuals alone,
 * LevMarqFit on a prepared engine, and fitModel with a table. Checkpoints serve as the clock: one
 * comes before each call of the minimiser and further ones from the iterations inside it, so a
 * checkpoint number tells which call and iteration is running. Handlers read the engine's state at
 * that moment or set StopRequested. A floating-point failure in LevMarqFit becomes a window
 * message and an ordinary return, while a formula error makes fitModel fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/NumberText.h"
#include "fit/FitCommand.h"
#include "fit/LevMarq.h"
#include "fit/LevMarqResiduals.h"
#include "fit/MinimiserFixtures.h"
#include "model/Impedance.h"
#include "model/UFormulaCalc.h"

namespace ferinax::test {
namespace {

std::string iterationLine(int count) {
    return "number of iterations =" + std::to_string(count);
}

// Two capacitors in series on a spectrum of zeros: every call runs into its iteration limit
// until the values are so large that the step test ends one.
MinimiserProblem endlessProblem() {
    // A capacitor's impedance falls towards 0 as its capacitance grows, so against data of zero a
    // larger value keeps fitting better. The upper limits of 1e300 leave room for that growth.
    return {TwoCapacitors,  zeroSpectrum(10), Weighting::Unweighted,
            {1e300, 1e300}, {0, 0},           {1e-5, 2e-5}};
}

struct JacobianCase {
    const char* name;
    double R1;
    // Relative accuracy: the step 1e-8 at 0 moves the terms by a few ulps of the other ohms.
    double tolerance;
};

void PrintTo(const JacobianCase& c, std::ostream* out) {
    *out << c.name;
}

class FivePointJacobian : public ::testing::TestWithParam<JacobianCase> {};

// Each term depends on the series resistor R1 through (ReZ_m - R1 - rest)^2 / |Z_m|^2, so its
// derivative is -2 (ReZ_m - ReZ_c) / |Z_m|^2, and the five-point rule is exact on a quadratic.
TEST_P(FivePointJacobian, MatchesTheDerivativeOfTheTerms) {
    MinimiserProblem p = noiseFreeCR();
    // Wide limits on both sides of zero keep R1 = -150 and the shifted points of the five-point
    // rule inside them. Outside, the residuals would be the penalty and the derivative below would
    // not hold.
    p.engine.UpperLimit = {1, 1e6, 1e6};
    p.engine.LowerLimit = {-1, -1e6, -1e6};
    const std::vector<double> x = {2e-5, GetParam().R1, 700};
    LevMarqResiduals residuals(p.engine);
    // One row per spectrum point and one column per parameter in table order, so column 1 is R1.
    Eigen::MatrixXd J(p.engine.PointCount, 3);
    ASSERT_EQ(residuals.df(Eigen::Map<const Eigen::VectorXd>(x.data(), 3), J), 0);

    NodeValues nodes;
    nodes.size(p.model.form.elementCount);
    for (int k = 0; k < p.engine.PointCount; ++k) {
        ImpedancePair z{};
        // The expected derivative uses the plain circuit evaluation instead of the engine's
        // residuals, so an error in those cannot cancel out of the comparison.
        ASSERT_EQ(evaluatePlain(x, p.model.form, p.data.frequency[k], nodes, nullptr, z),
                  Evaluation::Ok);
        const double re = p.data.re[k], negIm = p.data.negIm[k];
        const double expected = -2 * (re - z.re) / (re * re + negIm * negIm);
        EXPECT_NEAR(J(k, 1), expected, GetParam().tolerance * std::fabs(expected)) << "point " << k;
    }
    // The callback leaves the engine as it found it.
    EXPECT_FALSE(p.engine.ResidualMode);
    EXPECT_EQ(p.engine.CurrentPoint, x);
}

// At R1 = 0 the step is 1e-8, while an ulp of a resistance near 700 is about 1e-13: rounding alone
// gives a relative error of the order of 1e-5. At 150 the step is 0.015 and the same rounding is
// far below 1e-8.
INSTANTIATE_TEST_SUITE_P(Cases, FivePointJacobian,
                         ::testing::Values(JacobianCase{"Positive", 150, 1e-8},
                                           JacobianCase{"NegativeGivesANegativeStep", -150, 1e-8},
                                           JacobianCase{"ZeroTakesTheStep1e8", 0, 1e-5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevMarqResiduals, StepIsRelativeAndSignedOr1e8AtZero) {
    // The step is 1e-4 of the value with its sign, so 200 gives 0.02.
    EXPECT_DOUBLE_EQ(LevMarqResiduals::step(200), 0.02);
    EXPECT_DOUBLE_EQ(LevMarqResiduals::step(-200), -0.02);
    // A tiny value still gets the relative step, here smaller than the one used at zero.
    EXPECT_DOUBLE_EQ(LevMarqResiduals::step(1e-8), 1e-12);
    // The relative rule would give 0 here, and the difference quotient would divide by it.
    EXPECT_DOUBLE_EQ(LevMarqResiduals::step(0), 1e-8);
}

TEST(LevMarq, RecoversANoiseFreeSpectrumInOneCall) {
    MinimiserProblem p = noiseFreeCR();
    const std::string line = LevMarqFit(p.engine);
    const std::vector<double> x = p.point();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(x[i], TrueCR[i], 1e-7 * TrueCR[i]) << i;
    const std::vector<int> calls = p.window.iterationsPerCall();
    ASSERT_EQ(calls.size(), 1u);
    // Fewer than 249 means that the call ended by its own convergence tests and not by the
    // iteration limit; the returned line then reports this count unchanged.
    EXPECT_LT(calls[0], 249);
    EXPECT_EQ(line, iterationLine(calls[0]));
    // 10 is set at the start and 95 at the end; the steps between appear only when further calls
    // follow.
    EXPECT_EQ(p.window.progress, (std::vector<int>{10, 95}));
    EXPECT_TRUE(p.window.messages.empty());
    EXPECT_FALSE(p.engine.ResidualMode);
}

TEST(LevMarq, ACallEndedByItsLimitIsFollowedByAnotherFromThePointReached) {
    MinimiserProblem p = endlessProblem();
    std::vector<std::vector<double>> reached, evaluated; // at every checkpoint
    p.window.onCheckpoint = [&](int) {
        // Entry n - 1 belongs to checkpoint n, so index 250 below is checkpoint 251.
        reached.push_back(p.point());
        evaluated.push_back(p.engine.CurrentPoint);
    };
    const std::string line = LevMarqFit(p.engine);

    const std::vector<int> calls = p.window.iterationsPerCall();
    ASSERT_EQ(calls.size(), 3u);
    // A call that runs into its limit of 250 iterations makes 249 checkpoints of its own, yet adds
    // 250 to the reported total. Two such calls and a third ended by the step test give 500 +
    // calls[2].
    EXPECT_EQ(calls[0], 249);
    EXPECT_EQ(calls[1], 249);
    EXPECT_LT(calls[2], 249);
    EXPECT_EQ(line, iterationLine(2 * 250 + calls[2]));
    EXPECT_EQ(p.window.progress, (std::vector<int>{10, 30, 60, 95}));
    // Checkpoint 251 precedes call 2; its first evaluation, seen at its first hook checkpoint, is the point
    // call 1 reached.
    ASSERT_GT(reached.size(), 252u);
    // The capacitance has grown by more than ten orders of magnitude, so starting call 2 from the
    // original point would be plainly visible in the next check.
    EXPECT_GT(reached[250][0], 1e10 * reached[0][0]);
    EXPECT_EQ(evaluated[251], reached[250]);
    EXPECT_TRUE(p.window.messages.empty());
}

struct StopCase {
    const char* name;
    int stopAtCheckpoint; // 1: before call 1; 2 to 250: call 1's iterations; 251: before call 2
    std::string line;
    std::vector<int> progress;
};

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

class LevMarqStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(LevMarqStop, EndsTheCallAndStartsNoOther) {
    const StopCase& c = GetParam();
    MinimiserProblem p = endlessProblem();
    p.window.onCheckpoint = [&](int checkpoint) {
        // The request is set once, at the exact checkpoint; the flag then has to end both the
        // running call and the loop over calls.
        if (checkpoint == c.stopAtCheckpoint) p.engine.StopRequested = true;
    };
    EXPECT_EQ(LevMarqFit(p.engine), c.line);
    EXPECT_EQ(p.window.progress, c.progress);
    EXPECT_TRUE(p.window.messages.empty());
}

// Checkpoint 258 is the seventh inside call 2: 250 + 7 iterations are reported, and 60 is missing
// because no third call follows. Checkpoint 100 is the 99th inside call 1, so 30 is missing as
// well. A stop at 251 leaves the 250 of call 1, with 30 already shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevMarqStop,
    ::testing::Values(
        // The iteration whose checkpoint saw Stop still runs; the next does not start.
        StopCase{"DuringTheSecondCall", 251 + 7, iterationLine(250 + 7), {10, 30, 95}},
        StopCase{"BeforeTheSecondCall", 251, iterationLine(250), {10, 30, 95}},
        StopCase{"DuringTheFirstCall", 1 + 99, iterationLine(99), {10, 95}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    Weighting weighting;
    std::string message;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class LevMarqFloatingPoint : public ::testing::TestWithParam<FailureCase> {};

TEST_P(LevMarqFloatingPoint, EndsTheFitAtTheLastAcceptedPointWithItsMessage) {
    const FailureCase& c = GetParam();
    const std::vector<double> start = {3e-5, 40, 2500};
    MinimiserProblem p(RandCR, spectrumWithAHugePoint(), c.weighting, {1e-4, 1000, 10000},
                       {1e-6, 10, 100}, start);
    // The failure comes before any iteration completes, so the count is 0 and the last accepted
    // point is the start. The progress still runs on to 95.
    EXPECT_EQ(LevMarqFit(p.engine), iterationLine(0));
    EXPECT_EQ(p.point(), start);
    EXPECT_EQ(p.window.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(p.window.progress, (std::vector<int>{10, 95}));
}

// The same data fail in both cases; the weighting alone decides which floating-point error is
// reported.
INSTANTIATE_TEST_SUITE_P(Cases, LevMarqFloatingPoint,
                         ::testing::Values(FailureCase{"Overflow", Weighting::Unweighted,
                                                       "Floating point overflow"},
                                           FailureCase{"InvalidOperation", Weighting::Amplitude,
                                                       "Invalid floating point operation"}),
                         [](const auto& info) { return std::string(info.param.name); });

// "Fit Model" with a table: the default algorithm.
struct TableFit {
    // Members are initialised in this order: `data` reads `model.form`, and `engine` takes the
    // address of `window`, so neither may move ahead of what it uses.
    Model model = buildModel(RandCR);
    Spectrum data = simulate(model.form, TrueCR, omegaGrid(15));
    RecordingCallbacks window;
    CoordOptim engine{&window};
    UFormulaCalc formulas;
    FitSettings settings;

    TableFit(const std::vector<std::string>& lower, const std::vector<std::string>& initial) {
        setTable(model.table, {"0.0001", "1000", "10000"}, lower, initial);
    }
    FitContext context() { return {engine, model.form, model.table, data, formulas}; }
    // Rows count from 1. The cell must hold a readable number, because the parsed optional is
    // dereferenced unchecked.
    double value(int row) const { return *parseReal(model.table.cell(TableColumn::Result, row)); }
};

TEST(LevMarq, IsTheDefaultAlgorithmAndFillsTheTable) {
    TableFit f({"0.000001", "10", "100"}, {"0.00003", "40", "2500"});
    EXPECT_EQ(f.settings.FitAlgorithm, "LevMarq");
    const auto result = fitModel(f.settings, f.context());
    ASSERT_TRUE(result) << result.message();
    for (int row = 1; row <= 3; ++row)
        EXPECT_NEAR(f.value(row), TrueCR[row - 1], 5e-5 * TrueCR[row - 1]) << row;
    ASSERT_TRUE(result->iterationLine);
    // rfind from position 0 is a prefix test: the count itself may vary.
    EXPECT_EQ(result->iterationLine->rfind("number of iterations =", 0), 0u);
}

TEST(LevMarq, AStartingValueOfZeroIsFittedFrom1e8) {
    TableFit f({"0.000001", "0", "100"}, {"0.00003", "0", "2500"});
    // -1 can't be mistaken for the expected 1e-8 if a checkpoint never comes.
    double loopStart = -1, firstEvaluation = -1;
    f.window.onCheckpoint = [&](int checkpoint) {
        // Both reads concern R1, the second parameter: OneBasedPoint counts from 1 and
        // CurrentPoint from 0. Checkpoint 1 comes before the first call and 2 inside it, so the
        // replaced zero is seen both in the start and in an evaluation.
        if (checkpoint == 1) loopStart = f.engine.OneBasedPoint[2];
        if (checkpoint == 2) firstEvaluation = f.engine.CurrentPoint[1];
    };
    const auto result = fitModel(f.settings, f.context());
    ASSERT_TRUE(result) << result.message();
    EXPECT_EQ(loopStart, 1e-8);
    EXPECT_EQ(firstEvaluation, 1e-8);
}

TEST(LevMarq, AFormulaErrorEndsTheFitWithItsMessage) {
    Model model = buildModel(RandU);
    const Spectrum data = simulate(buildModel(RandCR).form, TrueCR, omegaGrid(10));
    RecordingCallbacks window;
    CoordOptim engine(&window);
    UFormulaCalc formulas;
    FitSettings settings;
    // The argument is 0 for every finite P1, so the default values of the table are enough to
    // trigger the error.
    settings.ReFormula = "ln(P1-P1)";
    const auto result = fitModel(settings, {engine, model.form, model.table, data, formulas});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.message(), FormulaErrorMessage);
    // Unlike a floating-point failure, a formula error leaves the fit before the closing 95 is
    // set. ResidualMode must be back to false even on this path, or later evaluations with the
    // same engine would still run in that mode.
    EXPECT_EQ(window.progress, std::vector<int>{10});
    EXPECT_FALSE(engine.ResidualMode);
}

} // namespace
} // namespace ferinax::test
