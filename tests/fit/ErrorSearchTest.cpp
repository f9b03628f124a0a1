/*
 * Checks how far a fitted value can grow before the fit becomes worse, and how that distance is
 * shown. relativeError takes the fitted value and a function G of a trial value, and returns the
 * relative distance at which G stops being negative, or nothing when it finds no such end;
 * errorText turns this into percent or "###". The first tests feed it plain functions, the last
 * two run ErrorSearch on a prepared engine and read the Error column of the table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "fit/FitEngine.h"
#include "fit/ErrorSearch.h"
#include "fit/FitFixtures.h"
#include "model/UFormulaCalc.h"

namespace ferinax::test {
namespace {

TEST(ErrorSearch, FindsTheRiseWithinTheBisectionTolerance) {
    // G changes sign at 1.8: 1.5 has an error of 20 %.
    const auto error = relativeError(1.5, [](double v) { return v - 1.8; });
    ASSERT_TRUE(error);
    EXPECT_NEAR(*error, 0.2, 3e-6);
    // The text is in percent with five significant digits, so an error of 3e-6 in the search
    // (20.0003 %) still reads "20".
    EXPECT_EQ(errorText(error), "20");
}

TEST(ErrorSearch, PerfectFitEndsAtATenthOverTwoToTheSeventeenth) {
    // R = 0: G is 0 at the fitted value and positive everywhere else, so every bisection step
    // moves the upper end down.
    const double p = 3.7;
    const auto error = relativeError(p, [&](double v) { return std::fabs(v - p); });
    ASSERT_TRUE(error);
    // Halving the first interval of 0.1 seventeen times gives 0.1 / 131072 = 7.6294e-7, which is
    // 0.000076294 in percent.
    EXPECT_NEAR(*error, 0.1 / 131072, 1e-15);
    EXPECT_EQ(errorText(error), "0.000076294");
}

struct NoErrorCase {
    const char* name;
    double p;
    // An empty return means that the circuit could not be calculated at the trial value; G may
    // also return a plain double.
    FigureDifference G;
};

// Names the case in test listings.
void PrintTo(const NoErrorCase& c, std::ostream* out) {
    *out << c.name;
}

class ShowsHashes : public ::testing::TestWithParam<NoErrorCase> {};

TEST_P(ShowsHashes, WhenTheSearchFindsNoEnd) {
    const NoErrorCase& c = GetParam();
    const auto error = relativeError(c.p, c.G);
    EXPECT_FALSE(error);
    EXPECT_EQ(errorText(error), "###");
}

std::optional<double> alwaysNegative(double) {
    return -1.0;
}

// Zero cannot grow by a relative step, and 5e-324, the smallest subnormal double, rounds back to
// itself when raised by a tenth. With p = 1, v - 16 changes sign at 16, a distance of fifteen
// times p.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowsHashes,
    ::testing::Values(NoErrorCase{"NegativeValue", -2, [](double v) { return v + 1.0; }},
                      NoErrorCase{"ZeroValueNeverGrows", 0, alwaysNegative},
                      NoErrorCase{"SubnormalValueNeverGrows", 5e-324, alwaysNegative},
                      NoErrorCase{"IntervalBeyondFifteenTimes", 1,
                                  [](double v) { return v - 16.0; }},
                      NoErrorCase{"NoInfluenceAtAll", 1, alwaysNegative},
                      NoErrorCase{"NotANumber", 1, [](double) { return std::nan(""); }},
                      NoErrorCase{"CircuitFailsOnTheWayUp", 1,
                                  [](double v) -> std::optional<double> {
                                      // The fitted value itself still evaluates; the failure comes
                                      // at larger trial values, and the last good one must not be
                                      // taken as the end.
                                      if (v > 1.3) return std::nullopt;
                                      return -1.0;
                                  }},
                      NoErrorCase{"CircuitFailsAtTheFittedValue", 1,
                                  [](double) -> std::optional<double> { return std::nullopt; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ErrorSearch, PerfectFitFillsTheErrorColumn) {
    Model model = buildModel(RandCR);
    const std::vector<double> values = {1e-5, 100, 1000};
    const Spectrum data = simulate(model.form, values, omegaGrid(10));
    CoordOptim e;
    e.prepare(model.form, data, nullptr);
    e.FitFunction = Weighting::Amplitude;
    // These are the values the data were simulated from, so the zero sums set next agree with the
    // spectrum.
    e.ResultValues = values;
    e.Sums = FitSums{}; // a perfect fit: every figure 0
    EXPECT_FALSE(ErrorSearch(e, model.table).formulaFailed);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(model.table.cell(TableColumn::Error, row), "0.000076294") << row;
}

TEST(ErrorSearch, AFormulaErrorEndsTheSearchWithHashes) {
    Model model = buildModel(RandU);
    UFormulaCalc formulas;
    formulas.setFormulas("ln(0)", "0", 1);
    const Spectrum data = simulate(buildModel(RandCR).form, {1e-5, 100, 1000}, omegaGrid(6));
    CoordOptim e;
    e.prepare(model.form, data, &formulas);
    e.ResultValues = {100, 1};
    const ParameterErrors errors = ErrorSearch(e, model.table);
    EXPECT_TRUE(errors.formulaFailed);
    // Both parameters keep an entry, an empty one, although the formula fails at any value.
    EXPECT_EQ(errors.relative, (std::vector<std::optional<double>>(2)));
    EXPECT_EQ(model.table.cell(TableColumn::Error, 1), "###");
    EXPECT_EQ(model.table.cell(TableColumn::Error, 2), "###");
}

} // namespace
} // namespace ferinax::test
