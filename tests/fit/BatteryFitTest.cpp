// R + (CPE || (R + W)) fitted to the measured battery spectrum (57 capacitive points) from the
// starting values 0.015, 0.01, 0.002, 1.0, 0.8 (rows R1, R2, Aw1, P1, n1), "Amplitude" weighting.
//
// The reference minima were established outside these minimisers: 300 starts spread over
// decades around the starting values, each minimised by Nelder-Mead to relative tolerances of
// 1e-14 in x and 1e-15 in the objective, all ending in one minimum per objective; a
// Levenberg-Marquardt solve with ftol = xtol = 1e-15 and gtol = 0 agrees with the first to 12
// digits in the value and 8 in the parameters.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "data/DataFile.h"
#include "fit/LbfgsMinimiser.h"
#include "fit/LevMarq.h"
#include "fit/MinimiserFixtures.h"
#include "fit/PrincipalAxis.h"

namespace ferinax::test {
namespace {

constexpr const char* Randles = "R*0-P-1-1*1-R-2-2*2-W-1-3*";
const std::vector<double> Start = {0.015, 0.01, 0.002, 1.0, 0.8};

// "LevMarq" minimises the sum of the squared terms.
constexpr double BestSumOfSquares = 3.500644833337e-05;
const std::vector<double> BestForSquares = {0.0154155337, 0.017145309, 0.00269752983, 4.47858456,
                                            0.561384717};
// "PAM" and "LBFG" minimise the sum of the terms.
constexpr double BestSum = 3.648586027448e-02;
const std::vector<double> BestForSum = {0.0155538854, 0.0170838068, 0.00266373275, 4.5942728,
                                        0.560494633};

MinimiserProblem batteryProblem() {
    const auto data = readDataFile(std::string(FERINAX_TEST_DATA_DIR) +
                                   "/impedancepy_exampleData_57pt_negImZ.txt");
    EXPECT_TRUE(data) << data.message();
    return {Randles,         data.value(), Weighting::Amplitude, {10, 10, 10, 100, 1},
            {0, 0, 0, 0, 0}, Start};
}

double sumOfSquaredTerms(MinimiserProblem& p, const std::vector<double>& x) {
    p.engine.CurrentPoint = x;
    p.engine.ResidualMode = true;
    double unused = 0;
    p.engine.Objective(Evaluated::CurrentPoint, unused);
    p.engine.ResidualMode = false;
    double sum = 0;
    for (int k = 1; k <= p.engine.PointCount; ++k)
        sum += p.engine.ResidualVector[k] * p.engine.ResidualVector[k];
    return sum;
}

void expectRelativelyNear(const std::vector<double>& x, const std::vector<double>& expected,
                          double relative) {
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(x[i], expected[i], relative * expected[i]) << "row " << i + 1;
}

TEST(BatteryFit, LevMarqReachesTheLeastSumOfSquares) {
    MinimiserProblem p = batteryProblem();
    LevMarqFit(p.engine);
    // The solver stops once the relative reduction still to be had is below ftol = 1e-5; the
    // valley along P1 and n1 is flat, which leaves them within 1e-3 of the minimum.
    EXPECT_LT(sumOfSquaredTerms(p, p.point()), BestSumOfSquares * (1 + 1e-5));
    expectRelativelyNear(p.point(), BestForSquares, 1e-3);
    EXPECT_TRUE(p.window.messages.empty());
}

TEST(BatteryFit, PrincipalAxisReachesTheLeastSum) {
    MinimiserProblem p = batteryProblem();
    PrincipalAxisFit(p.engine);
    EXPECT_LT(p.objective(p.point()), BestSum * (1 + 1e-9));
    expectRelativelyNear(p.point(), BestForSum, 1e-5);
}

// Ten iterations at most (here the function tolerance 0.001 ends it after fewer) take the
// unscaled quasi-Newton method only part of the way: P1 barely moves from 1.
TEST(BatteryFit, LbfgsImprovesOnTheStart) {
    MinimiserProblem p = batteryProblem();
    const double before = p.objective(Start);
    LbfgsFit(p.engine);
    const double after = p.objective(p.point());
    EXPECT_LT(after, 0.5 * before);
    EXPECT_GT(after, BestSum);
}

} // namespace
} // namespace ferinax::test
