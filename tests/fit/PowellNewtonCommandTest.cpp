// "Fit Model" with "Powell" and "Newton", and the guard of the table against values that are
// not numbers.
#include <gtest/gtest.h>

#include <limits>
#include <string_view>

#include "common/NumberText.h"
#include "fit/FitCommand.h"
#include "fit/Minimisers.h"
#include "fit/StartedProblem.h"
#include "model/UFormulaCalc.h"

namespace ferinax::test {
namespace {

// The two counts of "number of iterations = S+K".
std::optional<std::pair<int, int>> sweepsPlusSteps(const std::string& line) {
    constexpr std::string_view Prefix = "number of iterations = ";
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    if (line.rfind(Prefix, 0) != 0) return std::nullopt;
    const std::string counts = line.substr(Prefix.size());
    // A line with a single count, such as "number of iterations = 7", has no plus and gives no
    // pair; "12+5" gives 12 and 5.
    const std::size_t plus = counts.find('+');
    if (plus == std::string::npos) return std::nullopt;
    const auto sweeps = parseInteger(counts.substr(0, plus));
    const auto steps = parseInteger(counts.substr(plus + 1));
    // A sign after the plus is refused, so "12+-5" does not pass as a pair of counts. Indexing
    // stays valid when the plus comes last, since a string yields a null character at its size.
    if (!sweeps || !steps || counts[plus + 1] == '-' || counts[plus + 1] == '+')
        return std::nullopt;
    return std::pair{*sweeps, *steps};
}

// A complete command around one table: the data come from the model's own circuit, and the limits
// enclose the true values. Members are built in the order declared, so the model must precede the
// data and the window the engine that takes its address.
struct CommandSetup {
    Model model = buildModel(RandCR);
    Spectrum data = simulate(model.form, TrueCR, omegaGrid(10));
    RecordingCallbacks window;
    CoordOptim engine{&window};
    UFormulaCalc formulas;
    FitSettings settings;

    explicit CommandSetup(const char* algorithm) {
        settings.FitAlgorithm = algorithm;
        engine.randomSeed = 5;
        // The columns are upper limits, lower limits and starting values; a fit overwrites the
        // last with its result.
        setTable(model.table, {"0.0001", "1000", "10000"}, {"0.000001", "10", "100"},
                 {"0.00002", "50", "3000"});
    }
    FitContext context() { return {engine, model.form, model.table, data, formulas}; }
    std::string cell(int row) const { return model.table.cell(TableColumn::Result, row); }
};

TEST(PowellCommand, ReadsItsIterationsFromEdit6) {
    CommandSetup s("Powell");
    s.settings.iterations = "0"; // Edit3, not read
    const auto result = fitModel(s.settings, s.context());
    ASSERT_TRUE(result) << result.message();
    // Rows count from 1 and the vector from 0. Comparing the short text asks for agreement only in
    // the digits shown.
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(s.cell(row), shortNumber(TrueCR[row - 1]));
    const int iterations = s.engine.IterationCount;
    EXPECT_GT(iterations, 1);
    EXPECT_EQ(result->iterationLine, "number of iterations = " + std::to_string(iterations));
}

TEST(PowellCommand, WithoutIterationsShowsTheStartPolishedAndZeroIterations) {
    CommandSetup s("Powell");
    // With no Powell iterations only the polish can move the point. R1 leaving its start of 50
    // therefore shows that the polish still ran.
    s.settings.powellIterations = "0";
    const auto result = fitModel(s.settings, s.context());
    ASSERT_TRUE(result) << result.message();
    EXPECT_EQ(result->iterationLine, "number of iterations = 0");
    EXPECT_EQ(s.window.progress, std::vector<int>{100});
    EXPECT_NE(s.cell(2), "50");
}

TEST(NewtonCommand, ShowsSweepsPlusSteps) {
    CommandSetup s("Newton");
    const auto result = fitModel(s.settings, s.context());
    ASSERT_TRUE(result) << result.message();
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(s.cell(row), shortNumber(TrueCR[row - 1]));
    ASSERT_TRUE(result->iterationLine);
    const auto counts = sweepsPlusSteps(*result->iterationLine);
    ASSERT_TRUE(counts) << *result->iterationLine;
    EXPECT_GT(counts->first, 1);
    EXPECT_GT(counts->second, 0);
}

TEST(NewtonCommand, StopInTheNewtonStageLeavesTheStartingValuesInTheTable) {
    CommandSetup s("Newton");
    s.model.table.setCell(TableColumn::Result, 1, "0"); // fitted from 1e-8, restored as 1e-14
    s.model.table.setCell(TableColumn::Lower, 1, "0");  // which lies inside the limits
    // The coordinate stage reports 10 and the Newton stage 80, so Stop falls after the sweeps but
    // before a step counts. A checkpoint may come before any progress, and back() needs a
    // non-empty list.
    s.window.onCheckpoint = [&](int) {
        if (!s.window.progress.empty() && s.window.progress.back() == 80)
            s.engine.StopRequested = true;
    };
    const auto result = fitModel(s.settings, s.context());
    // Stop is no failure: the command succeeds and still reports its sweeps, with 0 steps.
    ASSERT_TRUE(result) << result.message();
    EXPECT_EQ(s.cell(1), "1E-14");
    EXPECT_EQ(s.cell(2), "50");
    EXPECT_EQ(s.cell(3), "3000");
    ASSERT_TRUE(result->iterationLine);
    const auto counts = sweepsPlusSteps(*result->iterationLine);
    ASSERT_TRUE(counts) << *result->iterationLine;
    EXPECT_GT(counts->first, 1);
    EXPECT_EQ(counts->second, 0);
    // A stop during the polish would show a message, so an empty list means the polish was not
    // stopped into.
    EXPECT_TRUE(s.window.messages.empty());
}

// A minimiser that lets a floating-point failure through.
std::optional<std::string> leaveNaN(CoordOptim& engine, const FitPlan&) {
    // Only the second value, R1, is spoiled, and the line returned looks like that of a normal
    // fit. The command has to find the failure in the values themselves.
    engine.ResultValues[1] = std::numeric_limits<double>::quiet_NaN();
    return "number of iterations = 1";
}

TEST(FitCommand, AResultThatIsNotANumberNeverReachesTheTable) {
    CommandSetup s("Powell");
    auto plan = validateFit(s.settings, s.context());
    ASSERT_TRUE(plan) << plan.message();
    // The plan keeps a pointer to this minimiser, so it must outlive runFit. The test calls runFit
    // directly because fitModel takes no plan that could be altered.
    const Minimiser failing{"Powell", true, false, leaveNaN};
    plan->minimiser = &failing;
    const auto result = runFit(s.settings, *plan, s.context());
    ASSERT_FALSE(result);
    EXPECT_EQ(result.message(), "Invalid floating point operation");
    // The starting texts remain in all three rows, although only one value was not a number: the
    // result is refused as a whole.
    EXPECT_EQ(s.cell(1), "0.00002");
    EXPECT_EQ(s.cell(2), "50");
    EXPECT_EQ(s.cell(3), "3000");
}

} // namespace
} // namespace ferinax::test
