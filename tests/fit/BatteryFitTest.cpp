// The library-driven minimisers on the measured battery spectrum (see BatteryReference.h).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/DataFile.h"
#include "fit/BatteryReference.h"
#include "fit/LbfgsMinimiser.h"
#include "fit/LevMarq.h"
#include "fit/MinimiserFixtures.h"
#include "fit/PrincipalAxis.h"

namespace ferinax::test {
namespace {

MinimiserProblem batteryProblem() {
    const auto data = readDataFile(BatteryFile);
    EXPECT_TRUE(data) << data.message();
    return {RandlesCPE,           data.value(),    Weighting::Amplitude,
            {10, 10, 10, 100, 1}, {0, 0, 0, 0, 0}, BatteryStart};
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
    const double before = p.objective(BatteryStart);
    LbfgsFit(p.engine);
    const double after = p.objective(p.point());
    EXPECT_LT(after, 0.5 * before);
    EXPECT_GT(after, BestSum);
}

} // namespace
} // namespace ferinax::test
