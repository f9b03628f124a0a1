// "Powell" and "Newton", through the fit command, on the measured battery spectrum
// (see BatteryReference.h).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/DataFile.h"
#include "fit/BatteryReference.h"
#include "fit/FitCommand.h"
#include "fit/FitFixtures.h"
#include "model/UFormulaCalc.h"

namespace ferinax::test {
namespace {

class BatteryFitCommand : public ::testing::TestWithParam<const char*> {};

TEST_P(BatteryFitCommand, ReachesTheBestMinimum) {
    auto data = readDataFile(BatteryFile);
    ASSERT_TRUE(data) << data.message();
    ASSERT_EQ(data->size(), 57u);
    Model model = buildModel(RandlesCPE);
    // The default upper limits of P1 (0.0005) and the resistors would exclude the start.
    setTable(model.table, {"1000", "1000", "1000", "1000", "1"}, {"0", "0", "0", "0", "0"},
             {"0.015", "0.01", "0.002", "1.0", "0.8"});
    // Declared before the engine, which is given its address, so it outlives the engine; it also
    // gathers the messages that the last check expects to be absent.
    RecordingCallbacks window;
    CoordOptim engine(&window);
    // A fixed seed makes random choices in the run repeat from one test run to the next.
    engine.randomSeed = 11;
    UFormulaCalc formulas;
    FitSettings settings;
    settings.FitAlgorithm = GetParam();
    const auto result =
        fitModel(settings, FitContext{engine, model.form, model.table, *data, formulas});
    ASSERT_TRUE(result) << result.message();

    const std::vector<double> fitted = engine.ResultValues;
    for (std::size_t i = 0; i < BestForSum.size(); ++i)
        EXPECT_NEAR(fitted[i], BestForSum[i], 1e-6 * BestForSum[i]) << "parameter " << i;
    engine.CurrentPoint = fitted;
    engine.Objective(Evaluated::CurrentPoint, engine.ObjectiveValue);
    // The parameters may be off by 1e-6 but the sum by 1e-12, both relative: near a smooth minimum
    // the sum changes with the square of the parameter error, and (1e-6)^2 is 1e-12. In absolute
    // terms that is about 3.6e-14.
    EXPECT_NEAR(engine.ObjectiveValue, BestSum, 1e-12 * BestSum);
    EXPECT_TRUE(window.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Algorithms, BatteryFitCommand, ::testing::Values("Powell", "Newton"));

} // namespace
} // namespace ferinax::test
