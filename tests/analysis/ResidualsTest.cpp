#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "analysis/Residuals.h"
#include "data/FileReal.h"

namespace ferinax {
namespace {

using Values = std::vector<double>;

// A whole measured curve of five points and a fit on points 2 to 4 of it.
struct Curves {
    Values ex = {1, 10, 20, 0, 50}, ey = {5, 4, 0, 8, 1};
    Values fx = {11, 18, 1}, fy = {2, 1, 6};
    Values hertz = {100, 10, 1};
    ResidualsInput input(bool bode, bool phase) const {
        return {ex, ey, fx, fy, hertz, 2, bode, phase};
    }
};

std::vector<double> values(const std::vector<Bar>& bars) {
    std::vector<double> v;
    for (const Bar& b : bars) v.push_back(b.value);
    return v;
}

TEST(Residuals, NyquistGivesReZAndImZBarsAgainstTheFragmentsPoints) {
    const Curves c;
    const ResidualsResult r = residuals(c.input(false, false));
    // Point k of the fit against point k + 1 of the curve; a measured 0 has no bar.
    EXPECT_EQ(values(r.Series2), (Values{(10 - 11) * 100.0 / 10, (20 - 18) * 100.0 / 20}));
    EXPECT_EQ(values(r.Series1), (Values{(4 - 2) * 100.0 / 4, (8 - 6) * 100.0 / 8}));
    EXPECT_EQ(r.Series1.front().frequency, 100);
    EXPECT_EQ(r.Series1.back().frequency, 1);
    EXPECT_TRUE(r.Series3.empty());

    std::ostringstream out;
    writeResidualsData(out, r);
    const std::string nan = FileReal(std::nan(""));
    EXPECT_EQ(out.str(), "Freq dIm dRe\r\n" + FileReal(100) + ' ' + FileReal(50) + ' ' +
                             FileReal(-10) + "\r\n" + FileReal(10) + ' ' + nan + ' ' +
                             FileReal(10) + "\r\n" + FileReal(1) + ' ' + FileReal(25) + ' ' + nan +
                             "\r\n");
}

// A fit of the opposite sign near the largest doubles is 200 % off, not infinitely.
TEST(Residuals, ValuesNearTheLargestDoublesGiveTheirPerCent) {
    Curves c;
    const double big = std::ldexp(1.0, 1023), bigger = std::ldexp(1.5, 1023);
    c.ey = {5, big, 0, -bigger, 1};
    c.fy = {-big, 1, bigger};
    EXPECT_EQ(values(residuals(c.input(false, false)).Series1), (Values{200, -200}));
}

// Ohms fitted to a spectrum of subnormal values: the per cent lies beyond the doubles.
TEST(Residuals, AResidualBeyondTheLargestDoubleIsNotDefined) {
    Curves c;
    c.ey = {5, 1e-321, 4, 8, 1};
    c.fy = {3224, 1, 6};
    const ResidualsResult r = residuals(c.input(false, false));
    EXPECT_EQ(values(r.Series1), (Values{(4 - 1) * 100.0 / 4, (8 - 6) * 100.0 / 8}));
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_FALSE(r.rows[0].y);
}

TEST(Residuals, ModulusAndPhaseGiveOneSeries) {
    const Curves c;
    for (bool phase : {false, true}) {
        const ResidualsResult r = residuals(c.input(true, phase));
        EXPECT_EQ(r.phase, phase);
        EXPECT_TRUE(r.Series1.empty());
        EXPECT_TRUE(r.Series2.empty());
        EXPECT_EQ(values(r.Series3), (Values{50, 25}));
        std::ostringstream out;
        writeResidualsData(out, r);
        EXPECT_EQ(out.str().substr(0, 12), "Freq delta\r\n");
    }
}

TEST(Residuals, AnIdenticalFitGivesZeroBarsAndNoPointsNoTable) {
    const Values x = {1, 2}, y = {3, 4}, hertz = {5, 6};
    const ResidualsResult same = residuals({x, y, x, y, hertz, 1, false, false});
    EXPECT_EQ(values(same.Series1), (Values{0, 0}));
    EXPECT_EQ(values(same.Series2), (Values{0, 0}));

    const ResidualsResult none = residuals({x, y, {}, {}, {}, 1, false, false});
    std::ostringstream out;
    writeResidualsData(out, none);
    EXPECT_EQ(out.str(), "");
}

} // namespace
} // namespace ferinax
