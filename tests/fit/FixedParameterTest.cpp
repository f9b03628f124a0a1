// A parameter fixed by equal limits comes back exactly as it went in, whatever the algorithm.
#include <gtest/gtest.h>

#include "data/DataFile.h"
#include "fit/BatteryReference.h"
#include "fit/FitCommand.h"
#include "fit/FitFixtures.h"
#include "model/UFormulaCalc.h"

namespace ferinax::test {
namespace {

class FixedParameter : public ::testing::TestWithParam<const char*> {};

// R1 held at 0.016, off its free optimum 0.01554: the other parameters pull on it.
TEST_P(FixedParameter, KeepsItsValueExactly) {
    auto data = readDataFile(BatteryFile);
    ASSERT_TRUE(data) << data.message();
    Model model = buildModel(RandlesCPE);
    setTable(model.table, {"1000", "1000", "1000", "1000", "1"}, {"0", "0", "0", "0", "0"},
             {"0.0160", "0.01", "0.002", "1.0", "0.8"});
    model.table.setFixed(1, true);
    ASSERT_EQ(model.table.cell(TableColumn::Upper, 1), "0.0160");
    RecordingCallbacks window;
    CoordOptim engine(&window);
    engine.randomSeed = 5;
    UFormulaCalc formulas;
    FitSettings settings;
    settings.FitAlgorithm = GetParam();
    settings.iterations = "2000";
    const auto result =
        fitModel(settings, FitContext{engine, model.form, model.table, *data, formulas});
    ASSERT_TRUE(result) << result.message();

    EXPECT_EQ(engine.ResultValues[0], 0.016);
    EXPECT_EQ(model.table.cell(TableColumn::Result, 1), "0.016");
    // Its limits show the value as the fit wrote it, as they would had it been typed: a project
    // saved now opens with the same texts.
    EXPECT_EQ(model.table.cell(TableColumn::Upper, 1), "0.016");
    EXPECT_EQ(model.table.cell(TableColumn::Lower, 1), "0.016");
    // The free parameters did move.
    EXPECT_NE(model.table.cell(TableColumn::Result, 2), "0.01");
}

INSTANTIATE_TEST_SUITE_P(Algorithms, FixedParameter,
                         ::testing::Values("NM Simp", "Powell", "LevMarq", "Newton", "PAM", "LBFG"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, ' ');
                             return name;
                         });

} // namespace
} // namespace ferinax::test
