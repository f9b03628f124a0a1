// The limits as the fit reads them: a start outside them is moved onto them before "LevMarq",
// and a fit that still ends outside them is no result.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/NumberText.h"
#include "fit/FitCommand.h"
#include "fit/FitFixtures.h"
#include "fit/FitLimits.h"
#include "fit/FitSteps.h"
#include "model/UFormulaCalc.h"

namespace ferinax::test {
namespace {

struct StartCase {
    const char* name;
    double start, upper, lower;
    double expected; // the start the minimiser gets
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class StartInsideLimits : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartInsideLimits, MovesOnlyAStartThePenaltyWouldCatch) {
    const StartCase& c = GetParam();
    std::vector<double> start = {c.start};
    const auto lines = bringStartInsideLimits(start, {c.upper}, {c.lower}, {"R2"}, "LevMarq");
    EXPECT_EQ(start[0], c.expected);
    EXPECT_EQ(lines.size(), c.expected == c.start ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartInsideLimits,
    ::testing::Values(StartCase{"Inside", 5, 10, 1, 5},
                      StartCase{"AboveUpper", 4000, 10, 0.0001, 10},
                      StartCase{"BelowLower", 0.001, 10, 0.5, 0.5},
                      // Within 1 % of a limit the objective has no penalty: left alone.
                      StartCase{"WithinTheUpperTolerance", 10.05, 10, 1, 10.05},
                      StartCase{"JustBeyondTheTolerance", 10.2, 10, 1, 10},
                      // A negative limit's tolerance narrows it.
                      StartCase{"NegativeUpper", -0.995, -1, -5, -1},
                      StartCase{"ZeroLowerHasNoTolerance", -1e-12, 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FitLimits, TheLineNamesTheRowTheValueAndWhereTheFitStarts) {
    std::vector<double> start = {0.015, 4000};
    const auto lines =
        bringStartInsideLimits(start, {1, 10}, {0.0001, 0.0001}, {"R1", "R2"}, "LevMarq");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "R2: the starting value 4000 lies outside its limits (0.0001 to 10); "
                        "LevMarq starts from 10");
}

// R1 + (C1 || R2) on its own noise-free spectrum, rows C1, R1, R2.
struct LimitsSetup {
    Model model = buildModel(RandCR);
    Spectrum data = simulate(buildModel(RandCR).form, TrueCR, omegaGrid(20));
    RecordingCallbacks window;
    CoordOptim engine{&window};
    UFormulaCalc formulas;
    FitSettings settings;

    FitContext context() { return {engine, model.form, model.table, data, formulas}; }
    double value(int row) const {
        return *parseReal(model.table.cell(TableColumn::Result, row));
    }
};

TEST(FitLimits, LevMarqFromAStartFarAboveItsLimitEndsInsideAndSaysSo) {
    LimitsSetup s;
    s.settings.FitAlgorithm = "LevMarq";
    // R2 starts at 1e6, a hundred times its upper limit: every residual there is the penalty.
    setTable(s.model.table, {"0.0001", "1000", "10000"}, {"0.000001", "10", "100"},
             {"0.00002", "50", "1000000"});
    const auto result = fitModel(s.settings, s.context());
    ASSERT_TRUE(result) << result.message();
    ASSERT_EQ(result->startNotes.size(), 1u);
    EXPECT_EQ(result->startNotes[0].rfind("R2: the starting value 1E06", 0), 0u)
        << result->startNotes[0];
    EXPECT_NEAR(s.value(1), TrueCR[0], 1e-6 * TrueCR[0]);
    EXPECT_NEAR(s.value(3), TrueCR[2], 1e-6 * TrueCR[2]);
    // Restore brings back what the user typed, not the moved start.
    RestorePreviousValues(s.engine, s.model.table);
    EXPECT_EQ(s.model.table.cell(TableColumn::Result, 3), "1E06");
}

TEST(FitLimits, AMinimiserThatEndsOutsideALimitGivesNoResult) {
    LimitsSetup s;
    s.settings.FitAlgorithm = "Powell";
    setTable(s.model.table, {"0.0001", "1000", "10000"}, {"0.000001", "10", "100"},
             {"0.00002", "50", "500"});
    const auto plan = validateFit(s.settings, s.context());
    ASSERT_TRUE(plan) << plan.message();
    ASSERT_TRUE(prepareEngine(s.settings, *plan, s.context()));
    // As if the minimiser had left C1 and R2 beyond their upper limits.
    s.engine.ResultValues = {0.001, 100, 20000};
    const auto result = finishFit(s.settings, s.context(), FitResult{});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.message(),
              "The fit ended outside the limits of C1, R2; the values it reached are not a result");
    EXPECT_EQ(s.model.table.cell(TableColumn::Result, 3), "500"); // the table as it was
}

} // namespace
} // namespace ferinax::test
