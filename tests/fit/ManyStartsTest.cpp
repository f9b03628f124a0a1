// Fits from many starts: the spread of the starting points, the two-arc circuit that a single
// "LevMarq" fit from the table's defaults leaves in a poor minimum, and Stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "TestPaths.h"
#include "common/NumberText.h"
#include "data/DataFile.h"
#include "fit/FitCommand.h"
#include "fit/FitFixtures.h"

namespace ferinax::test {
namespace {

TEST(SpreadStarts, TheTableFirstThenLogUniformWithinPositiveLimits) {
    const std::vector<double> table = {5, 0.5, 7, 2};
    const std::vector<double> upper = {1e3, 1, 7, 10}, lower = {1e-3, 0, 7, 0};
    const auto starts = spreadStarts(table, upper, lower, 4001, 3);
    ASSERT_EQ(starts.size(), 4001u);
    EXPECT_EQ(starts[0], table);
    int belowOne = 0, belowHalf = 0;
    for (std::size_t k = 1; k < starts.size(); ++k) {
        const auto& s = starts[k];
        EXPECT_GE(s[0], 1e-3);
        EXPECT_LT(s[0], 1e3);
        EXPECT_GE(s[1], 0);
        EXPECT_LT(s[1], 1);
        EXPECT_EQ(s[2], 7); // fixed
        belowOne += s[0] < 1;
        belowHalf += s[1] < 0.5;
    }
    // Half the draws below the geometric middle of [1e-3, 1e3], half below the middle of [0, 1].
    EXPECT_NEAR(belowOne / 4000.0, 0.5, 0.03);
    EXPECT_NEAR(belowHalf / 4000.0, 0.5, 0.03);
    EXPECT_EQ(spreadStarts(table, upper, lower, 4001, 3), starts);
    EXPECT_NE(spreadStarts(table, upper, lower, 4001, 4), starts);
}

TEST(SpreadStarts, ADrawnZeroStartsAtTheZeroStartValue) {
    const auto starts = spreadStarts({1}, {0}, {0}, 1, 1);
    EXPECT_EQ(starts, (std::vector<std::vector<double>>{{1}}));
    const auto zero = spreadStarts({1}, {1e-300}, {-1e-300}, 200, 1);
    for (std::size_t k = 1; k < zero.size(); ++k) EXPECT_NE(zero[k][0], 0);
}

// R1 + (CPE1 || R2) + (CPE2 || R3); rows R1, R2, R3, P1, n1, P2, n2.
constexpr const char* TwoArcs = "R*0-P-1-1*1-P-1-2*1-R-2-3*2-R-2-4*";
constexpr const char* TwoArcFile = FERINAX_TEST_DATA_DIR "/two_arc_noisy.txt";

// The table's default upper limits and starting values; lower limits above 0 for the
// resistances and CPE coefficients so that their starts spread log-uniformly over the decades.
struct TwoArcFit {
    TwoArcFit() : model(buildModel(TwoArcs)), data(*readDataFile(std::string(TwoArcFile))) {
        for (auto [row, lower] : {std::pair{1, "1"}, {2, "1"}, {3, "1"}, {4, "1e-9"}, {6, "1e-9"}})
            model.table.setCell(TableColumn::Lower, row, lower);
    }
    FitContext context() { return {engine, model.form, model.table, data, formulas}; }
    Outcome<FitResult> fit(int starts, std::uint64_t seed, ManyStartsControl* control = nullptr,
                           int workers = 0) {
        auto plan = validateFit(settings, context());
        if (!plan) return fail(plan.message());
        return runFitFromManyStarts(settings, *plan, context(), {starts, seed, workers}, control);
    }

    Model model;
    Spectrum data;
    CoordOptim engine;
    UFormulaCalc formulas;
    FitSettings settings; // "LevMarq", "Amplitude"
};

// The lowest sum of squared terms (what "LevMarq" minimises) of a dense scan: 2000 starts with
// seed 99 through the many-start fit itself (DISABLED_DenseScanReference below prints it).
constexpr double DenseScanBest = 6.6859522e-06;

TEST(ManyStarts, TwentyStartsReachTheMinimumOfADenseScan) {
    TwoArcFit single;
    const auto alone = single.fit(1, 1);
    ASSERT_TRUE(alone.ok()) << alone.message();
    // From the defaults both arcs start alike and the single fit ends with two equal arcs.
    const double singleValue = alone->manyStarts->bestRun()->objective;
    EXPECT_GT(singleValue, 1000 * DenseScanBest);
    RecordProperty("single_fit_objective", testing::PrintToString(singleValue));

    TwoArcFit many;
    const auto result = many.fit(20, 1);
    ASSERT_TRUE(result.ok()) << result.message();
    const ManyStartsResult& runs = *result->manyStarts;
    EXPECT_EQ(runs.finished, 20);
    EXPECT_GE(runs.reachedBest, 1);
    EXPECT_FALSE(runs.stopped);
    const double best = runs.bestRun()->objective;
    RecordProperty("many_start_objective", testing::PrintToString(best));
    // "LevMarq" ends where a step gains less than its relative tolerance: within 1e-3 of the
    // scan's best.
    EXPECT_NEAR(best / DenseScanBest, 1, 1e-3);
    // The best run is what the table, the statistics and the errors show.
    EXPECT_EQ(many.engine.ResultValues, runs.bestRun()->result);
    EXPECT_EQ(many.model.table.cell(TableColumn::Result, 3),
              shortNumber(runs.bestRun()->result[2], '.'));
    for (const StartRun& run : runs.runs) EXPECT_GE(run.objective, best);
}

TEST(ManyStarts, StopEndsEveryStart) {
    TwoArcFit f;
    ManyStartsControl control;
    std::vector<int> reported;
    control.onStartFinished = [&](int finished, int total) {
        reported.push_back(finished);
        EXPECT_EQ(total, 20);
        if (finished == 3) control.requestStop();
    };
    const auto result = f.fit(20, 1, &control, 1);
    ASSERT_TRUE(result.ok()) << result.message();
    const ManyStartsResult& runs = *result->manyStarts;
    EXPECT_TRUE(runs.stopped);
    EXPECT_EQ(runs.finished, 3);
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(control.finished(), 3);
    EXPECT_LT(runs.best, 3);
    EXPECT_FALSE(runs.runs[3].ran);
}

TEST(ManyStarts, AFitWhoseStartsAllFailReportsTheFormulaError) {
    Model model = buildModel(RandU);
    setTable(model.table, {"1000", "10"}, {"0", "0"}, {"1", "2"});
    const Spectrum data = simulate(buildModel(RandCR).form, TrueCR, omegaGrid(6));
    CoordOptim engine;
    UFormulaCalc formulas;
    FitSettings settings;
    settings.ReFormula = "P1*ln(0)";
    const FitContext context{engine, model.form, model.table, data, formulas};
    auto plan = validateFit(settings, context);
    ASSERT_TRUE(plan.ok());
    const auto result = runFitFromManyStarts(settings, *plan, context, {4, 1, 2});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.message(), FormulaErrorMessage);
    EXPECT_EQ(model.table.cell(TableColumn::Result, 1), "1");
}

// Recomputes DenseScanBest: --gtest_also_run_disabled_tests --gtest_filter=*DenseScan*
TEST(ManyStarts, DISABLED_DenseScanReference) {
    TwoArcFit f;
    const auto result = f.fit(2000, 99);
    ASSERT_TRUE(result.ok());
    const StartRun& best = *result->manyStarts->bestRun();
    std::printf("best of %d starts: %.8g at", result->manyStarts->finished, best.objective);
    for (double x : best.result) std::printf(" %.8g", x);
    std::printf("\n");
}

} // namespace
} // namespace ferinax::test
