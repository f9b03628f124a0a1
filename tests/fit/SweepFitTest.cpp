// Fits over the sweep against fits over the point-by-point evaluation: every minimiser under
// every weighting must take the same path and end with the same bits, since the two
// evaluations agree bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <tuple>
#include <vector>

#include "data/DataFile.h"
#include "fit/BatteryReference.h"
#include "fit/FitCommand.h"
#include "fit/FitFixtures.h"
#include "model/UFormulaCalc.h"

namespace ferinax::test {
namespace {

// What one fit leaves behind, copied out so that two runs can be compared after their engines are
// gone.
struct FitOutcome {
    FitResult result;
    std::vector<double> values;
    std::vector<std::string> table; // columns 3 and 4 of every row
    // Equal counts of calls and iterations show that both runs took the same path, not just that
    // they met at the same end point.
    std::int64_t objectiveCalls = 0;
    int iterations = 0;
};

// Model, table, engine and formulas are built anew on each call, so nothing carries over from one
// fit to the next and the evaluation path is the only difference between two calls with the same
// algorithm and weighting.
FitOutcome fitBattery(const char* algorithm, Weighting weighting, EvaluationPath path) {
    const auto data = readDataFile(BatteryFile);
    EXPECT_TRUE(data) << data.message();
    Model model = buildModel(RandlesCPE);
    setTable(model.table, {"1000", "1000", "1000", "1000", "1"}, {"0", "0", "0", "0", "0"},
             {"0.015", "0.01", "0.002", "1.0", "0.8"});
    CoordOptim engine;
    // A fixed seed gives both runs the same random sequence; without it a minimiser that draws
    // random numbers could take different paths.
    engine.randomSeed = 5;
    engine.setEvaluationPath(path);
    UFormulaCalc formulas;
    FitSettings settings;
    settings.FitAlgorithm = algorithm;
    settings.FitFunction = weighting;
    auto result = fitModel(settings, FitContext{engine, model.form, model.table, *data, formulas});
    EXPECT_TRUE(result) << algorithm << ": " << result.message();
    // The result is moved from here, so it must not be read again below. The table texts start
    // empty and are filled by the loop.
    FitOutcome outcome{std::move(result).value(), engine.ResultValues, {}, engine.objectiveCalls,
                       engine.IterationCount};
    for (int row = 1; row < model.table.rowCount(); ++row)
        for (const int column : {TableColumn::Result, TableColumn::Error})
            outcome.table.push_back(model.table.cell(column, row));
    return outcome;
}

// Comparing bits is stricter than comparing doubles: 0.0 and -0.0 differ here, while a NaN equals
// another NaN with the same bits.
std::vector<std::uint64_t> bitsOf(const std::vector<double>& values) {
    std::vector<std::uint64_t> bits;
    for (double v : values) bits.push_back(std::bit_cast<std::uint64_t>(v));
    return bits;
}

// Flattens the covariance figures into one list, empty if there is no covariance. A missing
// standard error becomes -1, which no real one can be, so a value present in only one run shows up
// as a difference.
std::vector<double> uncertainties(const FitResult& r) {
    std::vector<double> values;
    if (!r.covariance) return values;
    for (const auto& p : r.covariance->parameters)
        values.push_back(p.standardError.value_or(-1));
    values.push_back(r.covariance->residualVariance);
    return values;
}

class SweepFit : public ::testing::TestWithParam<std::tuple<const char*, Weighting>> {};

TEST_P(SweepFit, TakesThePathOfThePointByPointFitToTheLastBit) {
    const auto [algorithm, weighting] = GetParam();
    const FitOutcome swept = fitBattery(algorithm, weighting, EvaluationPath::Sweep);
    const FitOutcome reference = fitBattery(algorithm, weighting, EvaluationPath::PointByPoint);
    EXPECT_EQ(swept.objectiveCalls, reference.objectiveCalls);
    EXPECT_EQ(swept.iterations, reference.iterations);
    EXPECT_EQ(bitsOf(swept.values), bitsOf(reference.values));
    EXPECT_EQ(swept.table, reference.table);
    EXPECT_EQ(swept.result.statistics, reference.result.statistics);
    EXPECT_EQ(swept.result.iterationLine, reference.result.iterationLine);
    EXPECT_EQ(bitsOf(swept.result.FittedSpectrum.re), bitsOf(reference.result.FittedSpectrum.re));
    EXPECT_EQ(bitsOf(uncertainties(swept.result)), bitsOf(uncertainties(reference.result)));
    EXPECT_EQ(swept.result.covarianceMessage, reference.result.covarianceMessage);
}

// Six algorithms times three weightings give 18 cases, each of them fitted twice.
INSTANTIATE_TEST_SUITE_P(
    EveryMinimiserAndWeighting, SweepFit,
    ::testing::Combine(::testing::Values("NM Simp", "Powell", "LevMarq", "Newton", "PAM", "LBFG"),
                       ::testing::Values(Weighting::Unweighted, Weighting::Amplitude,
                                         Weighting::Parametric)),
    [](const auto& info) {
        std::string name = std::get<0>(info.param);
        // GoogleTest allows only letters, digits and underscores in these names, so "NM Simp"
        // becomes "NMSimp". The number of the weighting keeps the names unique.
        std::erase(name, ' ');
        return name + "_" + std::to_string(static_cast<int>(std::get<1>(info.param)));
    });

} // namespace
} // namespace ferinax::test
