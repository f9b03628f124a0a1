// The map of the DRT over a series: the curves with a result, ordered by their series value, on
// one tau grid, gamma linear in log tau between a curve's points and 0 outside its range.
#include <gtest/gtest.h>

#include "core/SeriesDrt.h"

namespace ferinax::test {
namespace {

core::SeriesDrtCurve curve(double value, std::vector<double> tau, std::vector<double> gamma) {
    return {"f", value, std::move(tau), std::move(gamma), {}};
}

TEST(SeriesDrtTest, TheMapOrdersTheCurvesByValueOnOneGrid) {
    std::vector<core::SeriesDrtCurve> curves = {
        curve(3, {1e-3, 1e-2, 1e-1}, {0, 10, 20}),
        curve(1, {1e-2, 1}, {4, 8}),
        {"broken", 0, {}, {}, "Invalid data file"},
    };
    const core::DrtMap map = core::drtMap(curves, 4);
    ASSERT_EQ(map.logTau.size(), 4u);
    const std::vector<double> logTau = {-3, -3 + 1.0, -3 + 2.0, 0};
    for (std::size_t c = 0; c < 4; ++c) EXPECT_NEAR(map.logTau[c], logTau[c], 1e-15);
    EXPECT_EQ(map.values, (std::vector<double>{1, 3}));
    ASSERT_EQ(map.gamma.size(), 2u);
    struct Cell {
        std::size_t row, column;
        double gamma;
    };
    const Cell cells[] = {
        {0, 0, 0},  // below the value-1 curve's range
        {0, 1, 4},  // its first point
        {0, 2, 6},  // half way in log tau
        {0, 3, 8},  // its last point
        {1, 0, 0},  // the value-3 curve's first point
        {1, 1, 10}, //
        {1, 2, 20}, // its last point
        {1, 3, 0},  // above its range
    };
    for (const Cell& c : cells)
        EXPECT_NEAR(map.gamma[c.row][c.column], c.gamma, 1e-12) << c.row << " " << c.column;
}

TEST(SeriesDrtTest, NoCurveNoMap) {
    const core::DrtMap map = core::drtMap({{"broken", 0, {}, {}, "Invalid data file"}}, 10);
    EXPECT_TRUE(map.values.empty());
    EXPECT_TRUE(map.logTau.empty());
}

} // namespace
} // namespace ferinax::test
