/*
 * Checks the numbers behind the plots without drawing anything. Spectra mostly derived from one
 * three-point sample are turned into curve points for the main views and for the other
 * representations, and the axis rules are tested on plain ranges. The sample has a zero real part
 * in the middle, so divisions by zero are met in several places, and the tests fix what each plot
 * does with them: substitute a value, leave the point out, or stop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/AxisRules.h"
#include "core/OtherPlots.h"
#include "core/PlotData.h"

namespace ferinax::core {
namespace {

using Values = std::vector<double>;

// Three points at 1, 10 and 100 Hz, stored as angular frequencies.
Spectrum threePoints() {
    // The numbers give round results: the moduli are 5, 2 and 10. The zero real part at 10 Hz is
    // there for the views that divide by it.
    Spectrum s;
    for (double f : {1.0, 10.0, 100.0}) s.frequency.push_back(angularFrequency(f));
    s.re = {3, 0, 6};
    s.negIm = {4, 2, 8};
    return s;
}

// Sizes are checked first because the loop indexes both lists by the expected length. A failed
// size check leaves only this helper, not the test that called it.
void expectPoints(const CurvePoints& points, const Values& x, const Values& y) {
    ASSERT_EQ(points.x.size(), x.size());
    ASSERT_EQ(points.y.size(), y.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        EXPECT_NEAR(points.x[i], x[i], 1e-12 * std::fabs(x[i])) << "x " << i;
        // The tolerance is relative; the small absolute part matters for an expected y of 0, where
        // the relative part vanishes.
        EXPECT_NEAR(points.y[i], y[i], 1e-12 * std::fabs(y[i]) + 1e-15) << "y " << i;
    }
}

TEST(ViewPoints, EachRepresentationOfThreePoints) {
    const Spectrum s = threePoints();
    expectPoints(viewPoints(PlotView::Nyquist, s, FrequencyUnit::Angular), {3, 0, 6}, {4, 2, 8});
    expectPoints(viewPoints(PlotView::Modulus, s, FrequencyUnit::Angular), {1, 10, 100},
                 {5, 2, 10});
    // ReZ = 0 takes 1e-7 (1e-6 for the experimental curve during fragmentary analysis).
    expectPoints(viewPoints(PlotView::Phase, s, FrequencyUnit::Angular), {1, 10, 100},
                 {std::atan(4.0 / 3), std::atan(2 / 1e-7), std::atan(8.0 / 6)});
    // The substitute for a zero real part is an argument, so only the middle angle changes: atan(2
    // / 1e-6) in place of atan(2 / 1e-7).
    expectPoints(viewPoints(PlotView::Phase, s, FrequencyUnit::Angular, FragmentZeroRe),
                 {1, 10, 100}, {std::atan(4.0 / 3), std::atan(2 / 1e-6), std::atan(8.0 / 6)});
    // The simulated spectrum holds Hz.
    Spectrum simulated = s;
    simulated.frequency = {1, 10, 100};
    // The unit tells viewPoints whether to convert. Read as angular, these values would be divided
    // by 2 pi and the x axis would be wrong.
    expectPoints(viewPoints(PlotView::Modulus, simulated, FrequencyUnit::Hertz), {1, 10, 100},
                 {5, 2, 10});
}

// A spectrum multiplied by a large constant: |Z| is drawn, not squared into infinity.
TEST(ViewPoints, ModulusOfValuesBeyondTheSquareRootOfTheRange) {
    Spectrum s = threePoints();
    for (double& x : s.re) x *= 1e300;
    for (double& x : s.negIm) x *= 1e300;
    // Squaring 3e300 would overflow a double, whose largest value is near 1.8e308, although the
    // modulus 5e300 fits well within it.
    expectPoints(viewPoints(PlotView::Modulus, s, FrequencyUnit::Angular), {1, 10, 100},
                 {5e300, 2e300, 1e301});
}

TEST(ViewPoints, FittedCurveTakesTheExperimentalFrequenciesAsFarAsBothReach) {
    const Spectrum experimental = threePoints();
    Spectrum fitted;
    fitted.re = {3, 1};
    fitted.negIm = {4, 1};
    fitted.frequency = {999, 999}; // not used
    // The fitted curve has two points and the experimental one three, so two are drawn, at the
    // experimental 1 and 10 Hz.
    expectPoints(fittedViewPoints(PlotView::Modulus, fitted, experimental), {1, 10},
                 {5, std::sqrt(2.0)});
    expectPoints(fittedViewPoints(PlotView::Nyquist, fitted, experimental), {3, 1}, {4, 1});
}

TEST(AxisRules, PhaseRangeOfANearlyFlatCurve) {
    // The spread is 0.005, and the range reaches 0.015 beyond each end: 0.5 - 0.015 = 0.485 and
    // 0.505 + 0.015 = 0.52.
    const auto flat = phaseRange({0.5, 0.505});
    ASSERT_TRUE(flat);
    EXPECT_DOUBLE_EQ(flat->lower, 0.485);
    EXPECT_DOUBLE_EQ(flat->upper, 0.52);
    // A spread of 0.01 is already too wide for the special range, so no range is returned.
    EXPECT_FALSE(phaseRange({0.5, 0.51}));
    EXPECT_FALSE(phaseRange({-1, 1}));
}

TEST(AxisRules, EqualScaleWidensTheNarrowAxisAboutItsCentre) {
    // 10 ohm over 200 px across and 10 ohm over 100 px down: across widens to 20 ohm.
    const PlotRanges equal = equalScaleRanges({{0, 10}, {0, 10}}, 200, 100);
    EXPECT_DOUBLE_EQ(equal.bottom.lower, -5);
    EXPECT_DOUBLE_EQ(equal.bottom.upper, 15);
    EXPECT_DOUBLE_EQ(equal.left.lower, 0);
    EXPECT_DOUBLE_EQ(equal.left.upper, 10);
    // Here the other axis is widened: 40 ohm over 200 px is 0.2 ohm per pixel, so 100 px down need
    // 20 ohm, centred on 5.
    const PlotRanges tall = equalScaleRanges({{0, 40}, {0, 10}}, 200, 100);
    EXPECT_DOUBLE_EQ(tall.left.lower, -5);
    EXPECT_DOUBLE_EQ(tall.left.upper, 15);
}

// One expected representation; x and y describe the left curve, and an empty message means that
// the plot must report nothing.
struct OtherPlotCase {
    const char* name;
    OtherPlot plot;
    Spectrum spectrum;
    Values x, y;
    std::string leftTitle;
    std::optional<std::string> message;
};

// Replaces only the middle point, so a case can add or remove a zero there while its neighbours
// keep their known results.
Spectrum withPoint(double re, double negIm) {
    Spectrum s = threePoints();
    s.re[1] = re;
    s.negIm[1] = negIm;
    return s;
}

// The x values 0, 1 and 2 are the logarithms of 1, 10 and 100 Hz; only CPE uses log(omega).
// Admittance parts are reciprocals of the single impedance parts, so ImY is 1/4, 1/2 and 1/8.
// Zeros are treated in three ways: ImY draws the point at 1e10, ReY skips it and goes on, and C
// keeps only the points before it.
TEST(OtherPlots, Representations) {
    const double w1 = angularFrequency(1), w10 = angularFrequency(10), w100 = angularFrequency(100);
    const OtherPlotCase cases[] = {
        {"ImZ", OtherPlot::ImZvsFreq, threePoints(), {0, 1, 2}, {4, 2, 8}, "-ImZ, Ohm", {}},
        {"ReZ", OtherPlot::ReZvsFreq, threePoints(), {0, 1, 2}, {3, 0, 6}, "ReZ, Ohm", {}},
        {"ImY", OtherPlot::ImY, threePoints(), {0, 1, 2}, {0.25, 0.5, 0.125}, "-ImY, S", {}},
        {"ImY_zero_drawn_at_1e10",
         OtherPlot::ImY,
         withPoint(1, 0),
         {0, 1, 2},
         {0.25, 1e10, 0.125},
         "-ImY, S",
         "Division by zero. ImZ = 0"},
        {"ReY_zero_left_out",
         OtherPlot::ReYvsFreq,
         threePoints(),
         {0, 2},
         {1.0 / 3, 1.0 / 6},
         "-ReY, S",
         "Division by zero. ReZ=0"},
        {"C",
         OtherPlot::YFreqFreq,
         threePoints(),
         {0, 1, 2},
         {std::log10(1 / (4 * w1)), std::log10(1 / (2 * w10)), std::log10(1 / (8 * w100))},
         "log(|ImY| / omega)",
         {}},
        {"C_zero_stops",
         OtherPlot::YFreqFreq,
         withPoint(1, 0),
         {0},
         {std::log10(1 / (4 * w1))},
         "log(|ImY| / omega)",
         "error: Division by zero"},
        {"CPE",
         OtherPlot::logYlogomega,
         threePoints(),
         {std::log10(w1), std::log10(w10), std::log10(w100)},
         {std::log10(0.2), std::log10(0.5), std::log10(0.1)},
         "log(|Y|)",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OtherPlotData data = otherPlot(c.plot, c.spectrum);
        expectPoints(data.left, c.x, c.y);
        EXPECT_EQ(data.leftTitle, c.leftTitle);
        EXPECT_EQ(data.message, c.message);
        EXPECT_FALSE(data.rightAxis);
    }
}

TEST(OtherPlots, WarburgUsesBothAxesAndCpeFixedRanges) {
    // The middle point gets a nonzero real part, since the sample's own zero would make this plot
    // report an error, as checked further down.
    const Spectrum s = withPoint(2, 2);
    const OtherPlotData w = otherPlot(OtherPlot::ZsqrtomegaFreq, s);
    EXPECT_TRUE(w.rightAxis);
    EXPECT_TRUE(w.colouredAxes);
    EXPECT_EQ(w.rightTitle, "log[|ReZ| sqrt ( omega )]");
    EXPECT_EQ(w.bottomTitle, "log(Frequency, Hz)");
    const double w10 = angularFrequency(10);
    // The left curve carries the imaginary part and the right one the real part, each multiplied
    // by the square root of omega before the logarithm.
    EXPECT_DOUBLE_EQ(w.left.y[1], std::log10(2 * std::sqrt(w10)));
    EXPECT_DOUBLE_EQ(w.right.y[0], std::log10(3 * std::sqrt(angularFrequency(1))));
    EXPECT_EQ(otherPlot(OtherPlot::ZsqrtomegaFreq, threePoints()).message,
              "error: Division by zero");

    const OtherPlotData cpe = otherPlot(OtherPlot::logYlogomega, s);
    // The first range is the bottom axis and the second the left one. They are constants of this
    // plot, not derived from the points.
    EXPECT_EQ(cpe.fixed, (PlotRanges{{-4, 8}, {-12, 2}}));
    EXPECT_EQ(cpe.bottomTitle, "log(omega)");
}

TEST(OtherPlots, APointAtZeroFrequencyIsLeftOutOfTheLogarithmicAxis) {
    Spectrum s = threePoints();
    // The logarithm of zero has no finite value, so the point is dropped without a message and the
    // curve starts at x = 1.
    s.frequency[0] = 0;
    const OtherPlotData data = otherPlot(OtherPlot::ImZvsFreq, s);
    expectPoints(data.left, {1, 2}, {2, 8});
    EXPECT_FALSE(data.message);
    // Nor does it stop a representation that divides by omega.
    const OtherPlotData divided = otherPlot(OtherPlot::YFreqFreq, s);
    // The message is dereferenced only when the expectation fails, which is exactly when there is
    // one.
    EXPECT_FALSE(divided.message) << *divided.message;
    // A zero frequency costs one point and the rest are still drawn, whereas a zero imaginary part
    // ends this same curve.
    EXPECT_EQ(divided.left.x.size(), 2u);
}

} // namespace
} // namespace ferinax::core
