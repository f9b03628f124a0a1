// Engines, evaluators and formula programs share nothing between threads: the same spectra
// fitted on one worker and on several give bit-identical results, for every algorithm and for a
// circuit with a U element. Run under ThreadSanitizer in the threading configuration.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/BatchFitting.h"
#include "data/DataFile.h"
#include "model/Circuit.h"
#include "model/UFormulaCalc.h"
#include "support/BatchRowBits.h"

namespace ferinax::test {
namespace {

struct ThreadCase {
    const char* name;
    const char* code;
    const char* algorithm;
    std::vector<std::string> initial; // table order; empty: the table's defaults
    int uParams = 1;
    const char* ReFormula = "P1";
    const char* ImFormula = "0";
    // Both limits of every row; none keeps the table's defaults. "PAM" and "LBFG" do not keep to
    // limits, and a fit that leaves them is no result.
    std::optional<double> limit = std::nullopt;
};

void PrintTo(const ThreadCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<std::string> Files = {
    FERINAX_TEST_DATA_DIR "/impedancepy_exampleData_57pt_negImZ.txt",
    FERINAX_TEST_DATA_DIR "/impedancepy_exampleData_42pt_negImZ_fmin0.1Hz.txt",
    FERINAX_TEST_DATA_DIR "/instruments/exampleDataBioLogic.mpt",
    FERINAX_TEST_DATA_DIR "/instruments/exampleDataAutolab.txt",
    FERINAX_TEST_DATA_DIR "/two_arc_noisy.txt",
    FERINAX_TEST_DATA_DIR "/instruments/exampleDataGamry.DTA",
};

core::FitTemplate templateOf(const ThreadCase& c) {
    core::FitTemplate t;
    Circuit circuit;
    EXPECT_TRUE(ReplayCircuitCode(c.code, circuit).ok());
    t.table.setColumnCount(ParameterTable::FittingColumns);
    EnterModel(circuit, c.uParams, true, t.table, t.form);
    for (std::size_t i = 0; i < c.initial.size(); ++i)
        t.table.setCell(TableColumn::Result, static_cast<int>(i) + 1, c.initial[i]);
    for (int row = 1; c.limit && row < t.table.rowCount(); ++row) {
        t.table.setCell(TableColumn::Upper, row, std::to_string(*c.limit));
        t.table.setCell(TableColumn::Lower, row, std::to_string(-*c.limit));
    }
    t.settings.FitAlgorithm = c.algorithm;
    t.settings.iterations = "2000";
    t.settings.powellIterations = "40";
    t.settings.UParamCount = std::to_string(c.uParams);
    t.settings.ReFormula = c.ReFormula;
    t.settings.ImFormula = c.ImFormula;
    t.seed = 7;
    return t;
}

class SameResultsOnThreads : public ::testing::TestWithParam<ThreadCase> {};

TEST_P(SameResultsOnThreads, OneWorkerAndFourAgreeBitForBit) {
    const core::FitTemplate t = templateOf(GetParam());
    const auto alone = core::fitFiles(t, Files, {1, false, std::nullopt});
    const auto together = core::fitFiles(t, Files, {4, false, std::nullopt});
    ASSERT_EQ(alone.size(), Files.size());
    ASSERT_EQ(together.size(), Files.size());
    int fitted = 0;
    for (std::size_t k = 0; k < Files.size(); ++k) {
        EXPECT_EQ(alone[k].status, together[k].status) << Files[k];
        EXPECT_EQ(alone[k].iterations, together[k].iterations) << Files[k];
        EXPECT_EQ(bitsOf(alone[k]), bitsOf(together[k])) << Files[k];
        fitted += alone[k].ok();
    }
    EXPECT_GE(fitted, 4);
}

const std::vector<std::string> BatteryStart = {"0.015", "0.01", "0.002", "1.0", "0.8"};

INSTANTIATE_TEST_SUITE_P(
    Algorithms, SameResultsOnThreads,
    ::testing::Values(ThreadCase{"LevMarq", "R*0-P-1-1*1-R-2-2*2-W-1-3*", "LevMarq", BatteryStart},
                      ThreadCase{"NMSimp", "R*0-P-1-1*1-R-2-2*2-W-1-3*", "NM Simp", {}},
                      ThreadCase{"Powell", "R*0-P-1-1*1-R-2-2*2-W-1-3*", "Powell", BatteryStart},
                      ThreadCase{"Newton", "R*0-P-1-1*1-R-2-2*2-W-1-3*", "Newton", BatteryStart},
                      ThreadCase{"PAM", "R*0-P-1-1*1-R-2-2*2-W-1-3*", "PAM", BatteryStart, 1,
                                 "P1", "0", 1e6},
                      ThreadCase{"LBFG", "R*0-P-1-1*1-R-2-2*2-W-1-3*", "LBFG", BatteryStart, 1,
                                 "P1", "0", 1e6},
                      ThreadCase{"UElement",
                                 "R*0-U-1-1*",
                                 "LevMarq",
                                 {"0.015", "0.05", "2"},
                                 2,
                                 "P1/(1+(w*P1*P2)^2)",
                                 "w*P1^2*P2/(1+(w*P1*P2)^2)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The starts of a many-start fit do not depend on how many workers ran them.
TEST(ManyStartsOnThreads, OneWorkerAndThreeAgreeBitForBit) {
    const core::FitTemplate t =
        templateOf({"LevMarq", "R*0-P-1-1*1-R-2-2*2-W-1-3*", "LevMarq", BatteryStart});
    const auto data = *readDataFile(Files[0]);
    auto run = [&](int workers) {
        ParameterTable table = t.table;
        CoordOptim engine;
        UFormulaCalc formulas;
        const FitContext context{engine, t.form, table, data, formulas};
        auto plan = validateFit(t.settings, context);
        EXPECT_TRUE(plan.ok());
        auto result = runFitFromManyStarts(t.settings, *plan, context, {12, 5, workers});
        EXPECT_TRUE(result.ok());
        return std::move(result).value();
    };
    const FitResult alone = run(1), together = run(3);
    ASSERT_EQ(alone.manyStarts->runs.size(), together.manyStarts->runs.size());
    for (std::size_t k = 0; k < alone.manyStarts->runs.size(); ++k) {
        const StartRun &a = alone.manyStarts->runs[k], &b = together.manyStarts->runs[k];
        EXPECT_EQ(a.result, b.result) << "start " << k;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a.objective),
                  std::bit_cast<std::uint64_t>(b.objective));
    }
    EXPECT_EQ(alone.manyStarts->best, together.manyStarts->best);
}

} // namespace
} // namespace ferinax::test
