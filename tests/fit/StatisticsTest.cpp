/*
 * Checks the sums of squared deviations between a measured and a fitted spectrum and what is
 * derived from them. Accumulate adds one point at a time to a FitSums, dividedSums turns the
 * totals into figures per degree of freedom, and the text lines, the 2 percent warning and the
 * reference figure are read from those divided figures. The expected numbers are small enough to
 * work out by hand.
 */
#include <gtest/gtest.h>

#include "fit/FitStatistics.h"

namespace ferinax::test {
namespace {

// Two points: measured (3, 4) fitted (2.97, 3.96), and measured (0, 2) fitted (0.1, 2): the
// second has ReZ = 0 and stays out of the parametric sum.
FitSums handSums() {
    FitSums sums;
    Accumulate(sums, 3, 4, 2.97, 3.96);
    Accumulate(sums, 0, 2, 0.1, 2);
    return sums;
}

TEST(FitStatistics, AccumulatesTheFiveSums) {
    const FitSums s = handSums();
    // Unweighted squares of both parts: 0.03^2 + 0.04^2 = 0.0025 for the first point and 0.1^2 =
    // 0.01 for the second.
    EXPECT_NEAR(s.complex, 0.0025 + 0.01, 1e-15);
    EXPECT_NEAR(s.imaginary, 0.0016, 1e-15);
    EXPECT_NEAR(s.real, 0.0009 + 0.01, 1e-15);
    // Each point is divided by its measured |Z|^2: 0.0025 / 25 = 1e-4, then 0.01 / 4.
    EXPECT_NEAR(s.amplitude, 1e-4 + 0.01 / 4, 1e-15);
    // Each part is divided by its own measured square: (0.03 / 3)^2 + (0.04 / 4)^2 = 2e-4. The
    // second point would divide by 0.
    EXPECT_NEAR(s.parametric, 2e-4, 1e-15);
}

TEST(FitStatistics, SkipsPointsWithZeroPartsInTheWeightedSums) {
    FitSums sums;
    Accumulate(sums, 0, 0, 1, 1);
    EXPECT_EQ(sums.complex, 2.0);
    EXPECT_EQ(sums.amplitude, 0.0);
    EXPECT_EQ(sums.parametric, 0.0);
}

TEST(FitStatistics, LinesShowTheSumsPerDegreeOfFreedom) {
    FitSums sums;
    sums.complex = 0.5;
    sums.imaginary = 123456;
    sums.real = 2e-7;
    sums.parametric = 0.000125;
    sums.amplitude = 0;
    // The divisor is 10 points less 2 parameters, so 0.5 / 8 = 0.0625 and 123456 / 8 = 15432.
    const FitSums divided = dividedSums(sums, 10, 2);
    const auto lines = statisticsLines(divided, ',');
    EXPECT_EQ(lines[0], "r^2 (complex) = 0,0625");
    EXPECT_EQ(lines[1], "r^2 (Z** values) = 15432");
    EXPECT_EQ(lines[2], "r^2 (Z* values) = 2,5E-08");
    EXPECT_EQ(lines[3], "r^2 (parametric) = 0,000015625");
    EXPECT_EQ(lines[4], "r^2 (amplitude) = 0");
}

struct WarningCase {
    const char* name;
    Weighting weighting;
    double complex, parametric, amplitude; // divided sums
    bool warning;
};

// Names the case in test listings.
void PrintTo(const WarningCase& c, std::ostream* out) {
    *out << c.name;
}

class DeviationWarningCases : public ::testing::TestWithParam<WarningCase> {};

TEST_P(DeviationWarningCases, ComparesWithTwoPercentSquared) {
    const WarningCase& c = GetParam();
    FitSums divided;
    divided.complex = c.complex;
    divided.parametric = c.parametric;
    divided.amplitude = c.amplitude;
    // The bound is 0.02^2 = 4e-4 and the comparison is strict, so a figure equal to it gives no
    // warning.
    EXPECT_EQ(deviationExceeds2Percent(divided, c.weighting), c.warning);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeviationWarningCases,
    ::testing::Values(
        WarningCase{"PerfectFit", Weighting::Amplitude, 0, 0, 0, false},
        WarningCase{"ExactlyAtTheBound", Weighting::Amplitude, 0, 1, 4e-4, false},
        WarningCase{"AboveTheBound", Weighting::Amplitude, 0, 0, 4.0001e-4, true},
        WarningCase{"UnweightedUsesTheAmplitudeFigure", Weighting::Unweighted, 1e6, 1, 1e-5, false},
        WarningCase{"UnweightedWarnsOnAmplitude", Weighting::Unweighted, 0, 0, 1e-3, true},
        WarningCase{"ParametricUsesItsOwnFigure", Weighting::Parametric, 0, 5e-4, 0, true},
        WarningCase{"ParametricIgnoresAmplitude", Weighting::Parametric, 0, 1e-4, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FitStatistics, ReferenceFigureFollowsTheWeighting) {
    FitSums divided;
    divided.complex = 1;
    divided.amplitude = 2;
    divided.parametric = 3;
    // Unweighted fits refer to the complex figure here, whereas the warning above judges them by
    // the amplitude figure.
    EXPECT_EQ(referenceFigure(divided, Weighting::Unweighted), 1);
    EXPECT_EQ(referenceFigure(divided, Weighting::Amplitude), 2);
    EXPECT_EQ(referenceFigure(divided, Weighting::Parametric), 3);
}

TEST(FitStatistics, ErrorThresholdForTwoParametersAndTenPoints) {
    EXPECT_DOUBLE_EQ(ErrorThreshold(10, 2), 0.24975);
}

} // namespace
} // namespace ferinax::test
