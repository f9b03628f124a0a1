// A fit whose minimiser ends at a point that is not finite reports the floating-point failure
// and leaves the table as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fit/FitCommand.h"
#include "fit/FitFixtures.h"
#include "model/UFormulaCalc.h"

namespace ferinax::test {
namespace {

std::vector<std::string> resultColumn(const ParameterTable& table) {
    std::vector<std::string> column;
    for (int row = 1; row < table.rowCount(); ++row)
        column.push_back(table.cell(TableColumn::Result, row));
    return column;
}

TEST(FitResultGuard, ANonFiniteResultNeverReachesTheTable) {
    Model model = buildModel(RandCR);
    const Spectrum data = simulate(model.form, {1e-5, 100, 1000}, omegaGrid(10));
    // Limits 2e308 apart: the simplex's random vertices overflow to inf, its centroid to NaN.
    setTable(model.table, {"1e308", "1e308", "1e308"}, {"-1e308", "-1e308", "-1e308"},
             {"0.00001", "100", "1000"});
    RecordingCallbacks window;
    CoordOptim engine(&window);
    engine.randomSeed = 3;
    UFormulaCalc formulas;
    FitSettings settings;
    settings.FitAlgorithm = "NM Simp";
    settings.iterations = "5";
    const std::vector<std::string> before = resultColumn(model.table);

    const auto result = fitModel(settings, {engine, model.form, model.table, data, formulas});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.message(), "Invalid floating point operation");
    EXPECT_EQ(resultColumn(model.table), before);
}

// Measured values near the top of the range: the squared residuals of a fit held far from them
// overflow, and the statistics would read INF and NAN. The fit ends with the floating-point
// failure instead, and no statistics are made.
TEST(FitResultGuard, StatisticsThatOverflowEndTheFit) {
    Model model = buildModel(RandCR);
    Spectrum data = simulate(model.form, {1e-5, 100, 1000}, omegaGrid(10));
    for (double& re : data.re) re *= 1e300;
    setTable(model.table, {"0.1", "1000", "10000"}, {"1e-6", "1", "10"},
             {"0.00001", "100", "1000"});
    RecordingCallbacks window;
    CoordOptim engine(&window);
    UFormulaCalc formulas;
    FitSettings settings;
    settings.FitAlgorithm = "LevMarq";

    const auto result = fitModel(settings, {engine, model.form, model.table, data, formulas});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.message(), "Floating point overflow");
}

} // namespace
} // namespace ferinax::test
