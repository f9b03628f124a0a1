// The measured battery spectrum fitted with R1 + (CPE1 || (R2 + W1)).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TestPaths.h"
#include "data/DataFile.h"
#include "fit/FitCommand.h"
#include "fit/FitFixtures.h"
#include "model/UFormulaCalc.h"

namespace ferinax::test {
namespace {

constexpr const char* BatteryFile =
    FERINAX_TEST_DATA_DIR "/impedancepy_exampleData_57pt_negImZ.txt";
constexpr const char* RandlesCPE = "R*0-P-1-1*1-R-2-2*2-W-1-3*"; // rows R1, R2, Aw1, P1, n1

// The lowest "Amplitude" objective over 1000 Levenberg-Marquardt solves (tolerances 1e-15)
// from random starts spread over decades, the first of them the start used here; the other
// minima found are at least 30 % higher.
constexpr double BestObjective = 3.648586027447805e-02;
const std::vector<double> BestPoint = {0.0155538853959997, 0.0170838067985837, 0.00266373274759281,
                                       4.5942727538567, 0.560494633968066};

class BatteryFit : public ::testing::TestWithParam<const char*> {};

TEST_P(BatteryFit, ReachesTheBestMinimum) {
    auto data = readDataFile(BatteryFile);
    ASSERT_TRUE(data) << data.message();
    ASSERT_EQ(data->size(), 57u);
    Model model = buildModel(RandlesCPE);
    // The default upper limits of P1 (0.0005) and the resistors would exclude the start.
    setTable(model.table, {"1000", "1000", "1000", "1000", "1"}, {"0", "0", "0", "0", "0"},
             {"0.015", "0.01", "0.002", "1.0", "0.8"});
    RecordingCallbacks window;
    CoordOptim engine(&window);
    engine.randomSeed = 11;
    UFormulaCalc formulas;
    FitSettings settings;
    settings.FitAlgorithm = GetParam();
    const auto result =
        fitModel(settings, FitContext{engine, model.form, model.table, *data, formulas});
    ASSERT_TRUE(result) << result.message();

    const std::vector<double> fitted = engine.ResultValues;
    for (std::size_t i = 0; i < BestPoint.size(); ++i)
        EXPECT_NEAR(fitted[i], BestPoint[i], 1e-6 * BestPoint[i]) << "parameter " << i;
    engine.CurrentPoint = fitted;
    engine.Objective(Evaluated::CurrentPoint, engine.ObjectiveValue);
    EXPECT_NEAR(engine.ObjectiveValue, BestObjective, 1e-12 * BestObjective);
    EXPECT_TRUE(window.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Algorithms, BatteryFit, ::testing::Values("Powell", "Newton"));

} // namespace
} // namespace ferinax::test
