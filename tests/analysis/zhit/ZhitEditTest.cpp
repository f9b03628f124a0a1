#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "analysis/AutoLinearKK.h"
#include "analysis/zhit/ZhitEdit.h"
#include "analysis/zhit/ZhitSpectra.h"

namespace ferinax::zhit {
namespace {

using namespace test;

// The ten lowest frequencies (the last ten points) with their modulus risen by 0.5 % per point,
// to 5 % at the last, their phase as measured: a drift during a long measurement.
Spectrum drifted(Spectrum s) {
    for (std::size_t k = 1; k <= 10; ++k) {
        const std::size_t i = s.size() - 11 + k;
        s.re[i] *= 1 + 0.005 * k;
        s.negIm[i] *= 1 + 0.005 * k;
    }
    return s;
}

double magnitude(double a, double b) {
    return std::hypot(a, b);
}

// The phase knows nothing of the drift, so the rebuilt modulus misses it: the residuals there
// rise with the drift, while the ten points before them stay small.
TEST(ZhitEdit, ALowFrequencyDriftShowsInTheResiduals) {
    const Spectrum s = drifted(zarcSpectrum());
    const auto r = analyseZhit(s);
    ASSERT_TRUE(r.ok()) << r.message();
    for (std::size_t i = 51; i < 61; ++i)
        EXPECT_LT(magnitude(r->dRe[i], r->dIm[i]), 0.3) << r->frequency[i] << " Hz";
    for (std::size_t k = 1; k <= 10; ++k) {
        const std::size_t i = 60 + k;
        const double drift = 100 * 0.005 * k / (1 + 0.005 * k); // per cent of the measured |Z|
        EXPECT_NEAR(r->dRe[i], drift, 0.25) << r->frequency[i] << " Hz";
        EXPECT_GT(r->dRe[i], r->dRe[i - 1]);
    }
}

// After the edit the drifted points follow the Kramers-Kronig relations again: the automatic
// Linear KK test's residuals there shrink, every one of them, and by a factor of 5 at the worst.
TEST(ZhitEdit, TheRebuiltModulusTakesTheDriftOutOfTheLinearKKResiduals) {
    const Spectrum s = drifted(zarcSpectrum());
    const auto r = analyseZhit(s);
    ASSERT_TRUE(r.ok());
    const auto edited = withRebuiltModulus(s, *r, 0.005, r->frequency[61]);
    ASSERT_TRUE(edited.ok()) << edited.message();
    const auto before = autoLinearKKTest(s), after = autoLinearKKTest(*edited);
    ASSERT_TRUE(before.ok() && after.ok());
    double worstBefore = 0, worstAfter = 0;
    for (std::size_t i = 61; i < 71; ++i) {
        const double b = magnitude(before->dRe[i], before->dIm[i]);
        const double a = magnitude(after->dRe[i], after->dIm[i]);
        EXPECT_LT(a, b) << before->frequency[i] << " Hz";
        worstBefore = std::max(worstBefore, b);
        worstAfter = std::max(worstAfter, a);
    }
    EXPECT_LT(worstAfter, worstBefore / 5);
}

// Inside the range |Z| becomes the rebuilt modulus and the phase stays; outside nothing moves.
// A bound typed as a measured frequency holds that point.
TEST(ZhitEdit, ReplacesTheModulusInTheRangeAndKeepsThePhase) {
    const Spectrum s = noisy(zarcSpectrum(), 0.01);
    const auto r = analyseZhit(s);
    ASSERT_TRUE(r.ok());
    Spectrum edited = s;
    ASSERT_TRUE(useRebuiltModulus(edited, *r, 1, 100).ok());
    int changed = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double f = r->frequency[i];
        const bool inside = f > 1 - 1e-9 && f < 100 * (1 + 1e-9);
        if (!inside) {
            EXPECT_EQ(edited.re[i], s.re[i]);
            EXPECT_EQ(edited.negIm[i], s.negIm[i]);
            continue;
        }
        ++changed;
        EXPECT_NEAR(modulusOf(edited, i), r->modulus[i], 1e-13 * r->modulus[i]) << f << " Hz";
        EXPECT_NEAR(std::atan2(edited.negIm[i], edited.re[i]), std::atan2(s.negIm[i], s.re[i]),
                    1e-14);
        EXPECT_EQ(edited.frequency[i], s.frequency[i]);
    }
    EXPECT_EQ(changed, 21);
}

TEST(ZhitEdit, RefusesAndLeavesTheSpectrumAsItWas) {
    const Spectrum s = zarcSpectrum();
    const auto r = analyseZhit(s);
    ASSERT_TRUE(r.ok());
    Spectrum shorter = s;
    shorter.resize(70);
    Spectrum shifted = s;
    shifted.frequency[3] *= 1.001;
    // Edited since the analysis with its frequencies kept, as "Multiply by Constant" leaves it:
    // the rebuilt modulus is that of the spectrum before the edit.
    Spectrum scaled = s;
    for (std::size_t i = 0; i < scaled.size(); ++i) scaled.re[i] *= 2, scaled.negIm[i] *= 2;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        Spectrum spectrum;
        double from, to;
        const char* message;
    } cases[] = {
        {shorter, 1, 10, "The Z-HIT result belongs to another spectrum: run the analysis again"},
        {shifted, 1, 10, "The Z-HIT result belongs to another spectrum: run the analysis again"},
        {scaled, 1, 10, "The Z-HIT result belongs to another spectrum: run the analysis again"},
        {s, 10, 1,
         "Invalid frequency range 10 to 1 Hz: both must be above 0, the first not "
         "above the second"},
        {s, 0, 1,
         "Invalid frequency range 0 to 1 Hz: both must be above 0, the first not above "
         "the second"},
        {s, 1, nan,
         "Invalid frequency range 1 to NAN Hz: both must be above 0, the first not "
         "above the second"},
        {s, 1.1, 1.2, "No measured point lies from 1.1 to 1.2 Hz"},
    };
    for (const auto& c : cases) {
        Spectrum kept = c.spectrum;
        const Status status = useRebuiltModulus(kept, *r, c.from, c.to);
        EXPECT_FALSE(status.ok()) << c.message;
        EXPECT_EQ(status.message(), c.message);
        EXPECT_EQ(kept, c.spectrum);
    }
}

} // namespace
} // namespace ferinax::zhit
