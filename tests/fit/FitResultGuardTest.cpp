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

} // namespace
} // namespace ferinax::test
