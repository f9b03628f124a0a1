#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "analysis/zhit/Zhit.h"
#include "analysis/zhit/ZhitSpectra.h"
#include "common/NumberText.h"
#include "support/TextLines.h"

namespace ferinax::zhit {
namespace {

using namespace test;

constexpr Smoothing Smoothings[] = {Smoothing::None, Smoothing::SavitzkyGolay, Smoothing::Lowess,
                                    Smoothing::Whittaker, Smoothing::ModifiedSinc};
constexpr Interpolation Interpolations[] = {Interpolation::Makima, Interpolation::Akima,
                                            Interpolation::Pchip, Interpolation::Cubic};

ZhitSettings pair(Smoothing kind, Interpolation rule) {
    ZhitSettings settings;
    settings.smoothing = defaultSmoothing(kind);
    settings.interpolation = rule;
    return settings;
}

std::string nameOf(const ZhitSettings& s) {
    return std::string(smoothingName(s.smoothing.kind)) + "/" + interpolationName(s.interpolation);
}

// The second-order approximation leaves a few per cent near a time constant, nothing like the
// tens of per cent a wrong sign or a missing term would give.
TEST(Zhit, RebuildsTheModulusOfIdealCircuitsWithinItsOwnAccuracy) {
    const struct {
        const char* name;
        Spectrum spectrum;
    } circuits[] = {{"R||C", rcSpectrum()}, {"ZARC", zarcSpectrum()}};
    for (const auto& circuit : circuits) {
        for (Smoothing kind : Smoothings) {
            for (Interpolation rule : Interpolations) {
                const ZhitSettings settings = pair(kind, rule);
                const auto result = analyseZhit(circuit.spectrum, settings);
                ASSERT_TRUE(result.ok()) << result.message();
                for (std::size_t i = 0; i < circuit.spectrum.size(); ++i)
                    EXPECT_NEAR(result->modulus[i] / modulusOf(circuit.spectrum, i), 1, 0.04)
                        << circuit.name << ", " << nameOf(settings) << ", " << result->frequency[i]
                        << " Hz";
            }
        }
    }
}

TEST(Zhit, TheRebuiltPointKeepsTheSmoothedPhaseAndTheResidualsFollowFromIt) {
    const Spectrum s = noisy(zarcSpectrum(), 0.002);
    const auto r = analyseZhit(s);
    ASSERT_TRUE(r.ok()) << r.message();
    double chi2 = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double modulus = modulusOf(s, i);
        EXPECT_NEAR(std::hypot(r->re[i], r->negIm[i]), r->modulus[i], 1e-12 * r->modulus[i]);
        EXPECT_NEAR(std::atan2(-r->negIm[i], r->re[i]), r->smoothedPhase[i], 1e-14);
        EXPECT_NEAR(r->phase[i], std::atan2(-s.negIm[i], s.re[i]), 1e-15);
        EXPECT_NEAR(r->dRe[i], 100 * (s.re[i] - r->re[i]) / modulus, 1e-12);
        // ImZ itself: a rebuilt -ImZ below the measured one leaves a negative dIm.
        EXPECT_NEAR(r->dIm[i], 100 * (-s.negIm[i] + r->negIm[i]) / modulus, 1e-12);
        chi2 += (r->dRe[i] * r->dRe[i] + r->dIm[i] * r->dIm[i]) / 1e4;
    }
    EXPECT_NEAR(r->chiSquare, chi2, 1e-15);
}

// Every smoother is odd and every slope rule commutes with a change of sign, so rebuilding |Y|
// from arg Y = -arg Z and turning it back into Z gives the same spectrum, with C negated.
TEST(Zhit, AdmittanceModeGivesTheSameSpectrumBack) {
    const Spectrum s = noisy(zarcSpectrum(), 0.003);
    for (Smoothing kind : Smoothings) {
        ZhitSettings settings = pair(kind, Interpolation::Akima);
        const auto z = analyseZhit(s, settings);
        settings.admittance = true;
        const auto y = analyseZhit(s, settings);
        ASSERT_TRUE(z.ok() && y.ok());
        EXPECT_NEAR(y->offset, -z->offset, 1e-12) << nameOf(settings);
        for (std::size_t i = 0; i < s.size(); ++i) {
            EXPECT_NEAR(y->re[i], z->re[i], 1e-10 * z->modulus[i]) << nameOf(settings);
            EXPECT_NEAR(y->negIm[i], z->negIm[i], 1e-10 * z->modulus[i]) << nameOf(settings);
            EXPECT_NEAR(y->smoothedPhase[i], z->smoothedPhase[i], 1e-14) << nameOf(settings);
        }
    }
}

TEST(Zhit, TheOrderOfThePointsDoesNotMatter) {
    const Spectrum down = noisy(rcSpectrum(), 0.002);
    Spectrum up = down;
    for (auto* v : {&up.frequency, &up.re, &up.negIm}) std::reverse(v->begin(), v->end());
    const auto a = analyseZhit(down), b = analyseZhit(up);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(a->offset, b->offset);
    const std::size_t n = down.size();
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_EQ(a->frequency[i], b->frequency[n - 1 - i]);
        EXPECT_EQ(a->re[i], b->re[n - 1 - i]);
        EXPECT_EQ(a->dIm[i], b->dIm[n - 1 - i]);
    }
}

// The default boxcar holds 1 Hz to 1 kHz, both ends included: 31 points at ten per decade.
TEST(Zhit, TheWindowWeighsThePointsThatSetTheOffset) {
    const Spectrum s = zarcSpectrum();
    const auto boxcar = analyseZhit(s);
    ASSERT_TRUE(boxcar.ok());
    EXPECT_FALSE(boxcar->wholeSpectrumWeighted);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double f = boxcar->frequency[i];
        const bool inside = f > 1 - 1e-9 && f < 1000 * (1 + 1e-9);
        EXPECT_EQ(boxcar->weight[i], inside ? 1.0 : 0.0) << f << " Hz";
    }
    EXPECT_EQ(std::count(boxcar->weight.begin(), boxcar->weight.end(), 1.0), 31);

    // The Hann window over the same decades: cos^2(pi u / 3) at u decades from the centre.
    ZhitSettings settings;
    settings.window.shape = WindowShape::Hann;
    const auto hann = analyseZhit(s, settings);
    ASSERT_TRUE(hann.ok());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double u = std::log10(hann->frequency[i]) - 1.5;
        const double expected =
            std::abs(u) < 1.5 ? std::pow(std::cos(std::numbers::pi * u / 3), 2) : 0.0;
        EXPECT_NEAR(hann->weight[i], expected, 1e-12) << hann->frequency[i] << " Hz";
    }
    EXPECT_NEAR(hann->weight[40], 0.75, 1e-12); // 10 Hz, half a decade below the centre
    EXPECT_NE(hann->offset, boxcar->offset);
}

// A window around one point alone sets C so that the rebuilt modulus there is the measured one.
TEST(Zhit, AWindowOfOnePointPinsTheModulusThere) {
    const Spectrum s = noisy(zarcSpectrum(), 0.003);
    for (std::size_t k : {std::size_t{3}, std::size_t{40}, std::size_t{66}}) {
        ZhitSettings settings;
        settings.window.centre = std::log10(hertzFrequency(s.frequency[k]));
        settings.window.width = 0.01;
        const auto r = analyseZhit(s, settings);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(std::count(r->weight.begin(), r->weight.end(), 1.0), 1);
        EXPECT_EQ(r->weight[k], 1.0);
        EXPECT_NEAR(r->modulus[k], modulusOf(s, k), 1e-12 * modulusOf(s, k)) << k;
    }
}

// No measured point inside the window is no error: every point weighs 1, as a window over the
// whole spectrum would weigh them, and the result says so.
TEST(Zhit, AnEmptyWindowWeighsTheWholeSpectrum) {
    const Spectrum s = noisy(rcSpectrum(), 0.003);
    ZhitSettings empty;
    empty.window.centre = 8;
    empty.window.width = 1;
    ZhitSettings everything;
    everything.window.centre = 1.5;
    everything.window.width = 20;
    const auto a = analyseZhit(s, empty), b = analyseZhit(s, everything);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_TRUE(a->wholeSpectrumWeighted);
    EXPECT_FALSE(b->wholeSpectrumWeighted);
    EXPECT_TRUE(std::all_of(a->weight.begin(), a->weight.end(), [](double w) { return w == 1; }));
    EXPECT_NEAR(a->offset, b->offset, 1e-14);
    // The same with a Hann window between two points.
    ZhitSettings between;
    between.window = {std::log10(a->frequency[40]) + 0.05, 0.05, WindowShape::Hann};
    const auto c = analyseZhit(s, between);
    ASSERT_TRUE(c.ok());
    EXPECT_TRUE(c->wholeSpectrumWeighted);
}

TEST(Zhit, TheAutomaticChoiceTakesThePairWithTheSmallestChiSquare) {
    const Spectrum s = noisy(zarcSpectrum(), 0.004);
    ZhitSettings settings;
    settings.automatic = true;
    settings.window.width = 4;
    const auto chosen = analyseZhit(s, settings);
    ASSERT_TRUE(chosen.ok()) << chosen.message();
    ASSERT_EQ(chosen->candidates.size(), 20u);

    double smallest = std::numeric_limits<double>::infinity();
    for (Smoothing kind : Smoothings) {
        for (Interpolation rule : Interpolations) {
            ZhitSettings one = pair(kind, rule);
            one.window = settings.window;
            const auto r = analyseZhit(s, one);
            ASSERT_TRUE(r.ok());
            smallest = std::min(smallest, r->chiSquare);
            const auto listed = std::find_if(
                chosen->candidates.begin(), chosen->candidates.end(), [&](const ZhitCandidate& c) {
                    return c.smoothing == kind && c.interpolation == rule;
                });
            ASSERT_NE(listed, chosen->candidates.end());
            EXPECT_EQ(listed->chiSquare, r->chiSquare) << nameOf(one);
        }
    }
    EXPECT_EQ(chosen->chiSquare, smallest);
    EXPECT_EQ(*chosen->candidates.front().chiSquare, smallest);
    for (std::size_t i = 1; i < chosen->candidates.size(); ++i)
        EXPECT_LE(*chosen->candidates[i - 1].chiSquare, *chosen->candidates[i].chiSquare);

    // The chosen pair analysed on its own gives the same rows.
    ZhitSettings winner = chosen->settings;
    EXPECT_TRUE(winner.automatic);
    winner.automatic = false;
    EXPECT_EQ(winner.smoothing, defaultSmoothing(winner.smoothing.kind));
    const auto again = analyseZhit(s, winner);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->re, chosen->re);
    EXPECT_EQ(again->dIm, chosen->dIm);
}

// On 20 points the default LOWESS neighbourhood is 2 points: its pairs are listed with the reason
// and ranked after the others.
TEST(Zhit, TheAutomaticChoiceListsThePairsTheDataRefuse) {
    ZhitSettings settings;
    settings.automatic = true;
    const auto r = analyseZhit(zarcSpectrum(20), settings);
    ASSERT_TRUE(r.ok()) << r.message();
    ASSERT_EQ(r->candidates.size(), 20u);
    for (std::size_t i = 0; i < 16; ++i) EXPECT_TRUE(r->candidates[i].chiSquare.has_value());
    for (std::size_t i = 16; i < 20; ++i) {
        EXPECT_EQ(r->candidates[i].smoothing, Smoothing::Lowess);
        EXPECT_FALSE(r->candidates[i].chiSquare.has_value());
        EXPECT_EQ(
            r->candidates[i].refusal,
            "The LOWESS fraction 0.1 takes 2 of the 20 points; a local line needs at least 3");
    }
    EXPECT_NE(r->settings.smoothing.kind, Smoothing::Lowess);
}

// A noisy spectrum near the largest doubles (one normalised by a tiny area): its residuals of a
// few per cent are those of the spectrum as measured, not inf, and so is chi-square.
TEST(Zhit, ResidualsNearTheLargestDoublesAreThoseOfTheSpectrumAsMeasured) {
    const Spectrum measured = noisy(zarcSpectrum(), 0.05);
    Spectrum huge = measured;
    for (std::size_t i = 0; i < huge.size(); ++i) {
        huge.re[i] = std::ldexp(huge.re[i], 1016);
        huge.negIm[i] = std::ldexp(huge.negIm[i], 1016);
    }
    for (const ZhitSettings& settings :
         {ZhitSettings{}, pair(Smoothing::None, Interpolation::Makima)}) {
        SCOPED_TRACE(nameOf(settings));
        const auto expected = analyseZhit(measured, settings);
        const auto r = analyseZhit(huge, settings);
        ASSERT_TRUE(expected.ok()) << expected.message();
        ASSERT_TRUE(r.ok()) << r.message();
        for (std::size_t i = 0; i < huge.size(); ++i) {
            EXPECT_NEAR(r->dRe[i], expected->dRe[i], 1e-6) << i;
            EXPECT_NEAR(r->dIm[i], expected->dIm[i], 1e-6) << i;
        }
        EXPECT_NEAR(r->chiSquare, expected->chiSquare, 1e-9);
    }
}

TEST(Zhit, RefusesWhatItCannotAnalyse) {
    const auto changed = [](auto change) {
        Spectrum s = zarcSpectrum(12);
        change(s);
        return s;
    };
    ZhitSettings narrow;
    narrow.window.width = 0;
    ZhitSettings wide;
    wide.smoothing.kind = Smoothing::SavitzkyGolay;
    wide.smoothing.points = 13;
    const struct {
        Spectrum spectrum;
        ZhitSettings settings;
        const char* message;
    } cases[] = {
        {zarcSpectrum(4), {}, "Too few data points for Z-HIT: 4; it needs at least 5"},
        {changed([](Spectrum& s) { s.frequency[2] = 0; }),
         {},
         "Invalid frequency at point 3: 0 Hz; the Z-HIT analysis needs frequencies above 0"},
        {changed([](Spectrum& s) { s.frequency[4] = s.frequency[9]; }),
         {},
         "Repeated frequency at points 5 and 10: 12589.2541179417 Hz; Z-HIT integrates over "
         "frequency and needs each one once"},
        {changed([](Spectrum& s) { s.re[6] = s.negIm[6] = 0; }),
         {},
         "Invalid impedance at point 7: |Z| = 0; Z-HIT takes the logarithm of |Z| of every point"},
        {changed([](Spectrum& s) { s.re[1] = std::numeric_limits<double>::quiet_NaN(); }),
         {},
         "Invalid impedance at point 2: |Z| = NAN; Z-HIT takes the logarithm of |Z| of every "
         "point"},
        // A 1e308 ohm resistor subtracted: the rebuilt modulus is beyond the largest double.
        {changed([](Spectrum& s) {
             for (double& re : s.re) re -= 1e308;
         }),
         {},
         "The rebuilt modulus is beyond the largest number: the spectrum's values are too large"},
        {zarcSpectrum(12), narrow, "The window's width must be above 0 decades, not 0"},
        {zarcSpectrum(12), wide,
         "Savitzky-Golay smoothing over 13 points needs at least as many data points; the "
         "spectrum has 12"},
    };
    for (const auto& c : cases) {
        const auto r = analyseZhit(c.spectrum, c.settings);
        EXPECT_FALSE(r.ok()) << c.message;
        EXPECT_EQ(r.message(), c.message);
    }
}

TEST(Zhit, WritesItsTable) {
    ZhitSettings settings;
    settings.smoothing = defaultSmoothing(Smoothing::Whittaker);
    settings.interpolation = Interpolation::Pchip;
    const auto r = analyseZhit(noisy(rcSpectrum(), 0.002), settings);
    ASSERT_TRUE(r.ok());
    const std::vector<std::string> lines =
        ferinax::test::linesOf(ferinax::test::written(*r, writeZhitData));
    ASSERT_EQ(lines.size(), 5 + r->frequency.size());
    EXPECT_EQ(lines[0], "smoothing = whittaker");
    EXPECT_EQ(lines[1], "interpolation = pchip");
    EXPECT_EQ(lines[2], "offset = " + g17(r->offset));
    EXPECT_EQ(lines[3], "chi2 = " + g17(r->chiSquare));
    EXPECT_EQ(lines[4], "Freq ReZ -ImZ dRe dIm");
    for (std::size_t i = 0; i < r->frequency.size(); ++i)
        EXPECT_EQ(lines[5 + i], g17(r->frequency[i]) + " " + g17(r->re[i]) + " " +
                                    g17(r->negIm[i]) + " " + g17(r->dRe[i]) + " " + g17(r->dIm[i]));
    EXPECT_GT(r->negIm[40], 0); // capacitive: -ImZ positive, as in the data files
}

TEST(Zhit, TheRebuiltModulusBetweenThePoints) {
    const Spectrum s = rcSpectrum();
    const auto r = analyseZhit(s);
    ASSERT_TRUE(r.ok());
    for (std::size_t i = 0; i < s.size(); ++i)
        EXPECT_NEAR(rebuiltModulus(*r, s.frequency[i]), r->modulus[i], 1e-12 * r->modulus[i]);
    // Halfway between the points, against R || C itself.
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        const double w = std::sqrt(s.frequency[i] * s.frequency[i + 1]);
        const double exact = 100 / std::hypot(1.0, w * 0.01);
        EXPECT_NEAR(rebuiltModulus(*r, w) / exact, 1, 0.04) << hertzFrequency(w) << " Hz";
    }
}

TEST(Zhit, NamesOfTheSettings) {
    for (Smoothing kind : Smoothings) EXPECT_EQ(smoothingNamed(smoothingName(kind)), kind);
    for (Interpolation rule : Interpolations)
        EXPECT_EQ(interpolationNamed(interpolationName(rule)), rule);
    EXPECT_EQ(smoothingNamed("sg"), std::nullopt);
    EXPECT_EQ(interpolationNamed("spline"), std::nullopt);
}

} // namespace
} // namespace ferinax::zhit
