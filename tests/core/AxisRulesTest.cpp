#include <gtest/gtest.h>

#include <vector>

#include "core/AxisRules.h"

namespace ferinax::core {
namespace {

using Values = std::vector<double>;

TEST(TenPercentRangeTest, Cases) {
    const struct {
        const char* name;
        Extent extent;
        AxisRange expected;
    } cases[] = {
        {"positive", {10, 20}, {9, 22}},
        {"single_value", {100, 100}, {90, 110}},
        {"all_zero", {0, 0}, {-0.5, 0.5}},
        {"zero_minimum", {0, 4}, {-0.5, 4.4}},
        {"negative_equal", {-5, -5}, {-5.5, -4.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AxisRange range = tenPercentRange(c.extent);
        EXPECT_DOUBLE_EQ(range.lower, c.expected.lower);
        EXPECT_DOUBLE_EQ(range.upper, c.expected.upper);
    }
}

TEST(DataFileRangesTest, VaryingValuesScaleAutomatically) {
    EXPECT_FALSE(dataFileRanges(Values{1, 2, 3}, Values{4, 5, 6}));
    EXPECT_FALSE(dataFileRanges(Values{}, Values{}));
}

TEST(DataFileRangesTest, EqualValuesOnEitherAxisFixBoth) {
    const auto ranges = dataFileRanges(Values{1, 1, 1}, Values{2, 4, 6});
    ASSERT_TRUE(ranges);
    EXPECT_DOUBLE_EQ(ranges->bottom.lower, 0.9);
    EXPECT_DOUBLE_EQ(ranges->bottom.upper, 1.1);
    EXPECT_DOUBLE_EQ(ranges->left.lower, 1.8);
    EXPECT_DOUBLE_EQ(ranges->left.upper, 6.6);
}

TEST(SimulationRangesTest, ResistiveCurveGetsHalfUnitLeftAxis) {
    const auto ranges = simulationRanges(Values{100, 200}, Values{0, 0});
    ASSERT_TRUE(ranges);
    EXPECT_EQ(ranges->left, (AxisRange{-0.5, 0.5}));
    EXPECT_DOUBLE_EQ(ranges->bottom.lower, 90);
    EXPECT_DOUBLE_EQ(ranges->bottom.upper, 220);
}

TEST(SimulationRangesTest, SpreadBelowOneMicroOhmCountsAsFlat) {
    EXPECT_TRUE(simulationRanges(Values{1, 2}, Values{3, 3 + 5e-7}));
    EXPECT_FALSE(simulationRanges(Values{1, 2}, Values{3, 3 + 2e-6}));
}

} // namespace
} // namespace ferinax::core
