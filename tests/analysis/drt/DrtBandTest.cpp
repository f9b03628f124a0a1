#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/drt/DrtAnalysis.h"
#include "analysis/drt/DrtBand.h"
#include "analysis/drt/ZarcSpectra.h"

namespace ferinax::drt {
namespace {

using test::noisy;
using test::zarc;
using test::zarcGamma;

// R_inf = 10 ohm, R = 50 ohm, phi = 0.8, tau0 = 1 s, 81 points from 10 kHz to 0.1 mHz.
Spectrum noisyZarc(double sigma) {
    return noisy(zarc(10, 50, 0.8, 1.0), sigma);
}

// With gamma of either sign only R_inf >= 0 bounds the posterior, and R_inf sits some 50
// deviations above 0: the band is that of the Gaussian, the mean K'b solved by K'K + lambda P
// and the covariance sigma^2 (K'K + lambda P)^-1 mapped onto the grid, mean -+ 2.326 deviations.
// The quantiles of 2000 draws are within about 0.1 deviation of those.
TEST(DrtBand, ASignedBandIsThatOfTheGaussianPosterior) {
    DrtOptions options;
    options.isSigned = true;
    const auto problem = makeProblem(noisyZarc(0.5), options);
    ASSERT_TRUE(problem.ok());
    const auto solution = solveAt(*problem, 1e-2);
    ASSERT_TRUE(solution.ok());
    const auto band = credibleBand(*problem, *solution);
    ASSERT_TRUE(band.ok()) << band.message();

    const DrtDesign d = designOf(*problem);
    const Eigen::LLT<Eigen::MatrixXd> normal(d.K.transpose() * d.K + 1e-2 * d.penalty);
    const double sigma2 =
        (d.K * normal.solve(d.K.transpose() * d.b) - d.b).squaredNorm() / double(d.b.size());
    const auto N = Eigen::Index(problem->hertz.size());
    const Eigen::VectorXd mean = normal.solve(d.K.transpose() * d.b).tail(N);
    const Eigen::MatrixXd covariance =
        sigma2 * normal.solve(Eigen::MatrixXd::Identity(N + 1, N + 1)).bottomRightCorner(N, N);
    const Eigen::MatrixXd basis = fineGridOf(*problem).basis;
    const Eigen::VectorXd centre = basis * mean;
    const Eigen::VectorXd deviation =
        (basis * covariance * basis.transpose()).diagonal().cwiseSqrt();
    ASSERT_EQ(band->lo.size(), std::size_t(centre.size()));
    EXPECT_NEAR(band->sigma, std::sqrt(sigma2), 1e-3 * std::sqrt(sigma2));
    EXPECT_NEAR(band->sigma, 0.5, 0.05); // the noise added

    double sum = 0;
    int counted = 0;
    for (Eigen::Index i = 0; i < centre.size(); ++i) {
        if (deviation(i) < 1e-6) continue; // beyond every basis function's reach
        const double z = 2.3263478740408408;
        const double error =
            std::max(std::abs(band->lo[std::size_t(i)] - (centre(i) - z * deviation(i))),
                     std::abs(band->hi[std::size_t(i)] - (centre(i) + z * deviation(i))));
        EXPECT_LT(error, 0.5 * deviation(i)) << "at grid point " << i;
        sum += error / deviation(i);
        ++counted;
    }
    EXPECT_GT(counted, 700);
    EXPECT_LT(sum / counted, 0.15);
}

// With x >= 0 the band of the noisy ZARC (sigma = 0.5 ohm) is non-negative and lies around the
// solution's gamma (the mode, which may sit just outside a band where the bound pins it to 0),
// and holds the exact distribution at most points within a decade of tau0; with and without the
// inductance, and over the imaginary part alone (where R_inf is left out of the unknowns).
TEST(DrtBand, TheBandOfANoisyZarcSurroundsItsDistribution) {
    const std::pair<DrtPart, bool> cases[] = {
        {DrtPart::Both, false}, {DrtPart::Both, true}, {DrtPart::Imaginary, true}};
    for (const auto& [part, inductance] : cases) {
        SCOPED_TRACE(int(part) * 10 + inductance);
        DrtSettings settings;
        settings.band = true;
        settings.options.part = part;
        settings.options.inductance = inductance;
        const Spectrum measured = noisyZarc(0.5);
        const auto analysis = analyseDrt(measured, settings);
        ASSERT_TRUE(analysis.ok()) << analysis.message();
        const DrtCurve& c = analysis->curve;
        ASSERT_EQ(c.gammaLo.size(), c.tau.size());
        ASSERT_EQ(c.gammaHi.size(), c.tau.size());
        const double largest = *std::max_element(c.gamma.begin(), c.gamma.end());
        int near = 0, held = 0;
        for (std::size_t i = 0; i < c.tau.size(); ++i) {
            EXPECT_GE(c.gammaLo[i], 0.0) << i;
            EXPECT_LE(c.gammaLo[i], c.gammaHi[i]) << i;
            if (part == DrtPart::Both) { // one part alone leaves the mode far from the bulk
                EXPECT_LE(c.gammaLo[i], c.gamma[i] + 0.01 * largest) << i;
                EXPECT_GE(c.gammaHi[i], c.gamma[i] - 0.01 * largest) << i;
            }
            if (std::abs(std::log10(c.tau[i])) < 1) {
                ++near;
                const double exact = zarcGamma(50, 0.8, 1.0, c.tau[i]);
                held += c.gammaLo[i] <= exact && exact <= c.gammaHi[i];
            }
        }
        EXPECT_GT(held, 0.7 * near) << held << " of " << near;
    }
}

// At a given lambda, so that only the noise changes: a tenth of the noise gives a band well
// under half as wide (a tenth exactly with gamma of either sign, where the band scales with
// sigma; narrower still than that with x >= 0, whose bound cuts the wider band more). 500 draws
// are enough for that.
TEST(DrtBand, LessNoiseGivesANarrowerBand) {
    for (const bool isSigned : {false, true}) {
        DrtOptions options;
        options.isSigned = isSigned;
        double width[2];
        for (int k = 0; k < 2; ++k) {
            const auto problem = makeProblem(noisyZarc(k == 0 ? 0.5 : 0.05), options);
            ASSERT_TRUE(problem.ok());
            const auto solution = solveAt(*problem, 1e-3);
            ASSERT_TRUE(solution.ok());
            const auto band = credibleBand(*problem, *solution, {500, 100, 1});
            ASSERT_TRUE(band.ok()) << band.message();
            width[k] = 0;
            for (std::size_t i = 0; i < band->lo.size(); ++i) width[k] += band->hi[i] - band->lo[i];
        }
        EXPECT_GT(width[0], 0.0);
        EXPECT_LT(width[1], 0.4 * width[0]) << (isSigned ? "signed" : "x >= 0");
    }
}

// The draws come from a fixed seed: the same analysis gives the same band to the last bit.
// Another seed gives another band, but one within a few per cent of the band's width: the
// 2000 draws are enough. Without the band its columns stay empty.
TEST(DrtBand, TheSameSeedGivesTheSameBand) {
    DrtSettings settings;
    settings.band = true;
    const Spectrum measured = noisyZarc(0.5);
    const auto first = analyseDrt(measured, settings);
    const auto second = analyseDrt(measured, settings);
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_EQ(first->curve.gammaLo, second->curve.gammaLo);
    EXPECT_EQ(first->curve.gammaHi, second->curve.gammaHi);

    const auto problem = makeProblem(measured, settings.options);
    ASSERT_TRUE(problem.ok());
    SamplerSettings other;
    other.seed = 99;
    const auto another = credibleBand(*problem, first->solution, other);
    ASSERT_TRUE(another.ok());
    EXPECT_NE(another->lo, first->curve.gammaLo);
    double change = 0, width = 0;
    for (std::size_t i = 0; i < another->lo.size(); ++i) {
        change += std::abs(another->lo[i] - first->curve.gammaLo[i]) +
                  std::abs(another->hi[i] - first->curve.gammaHi[i]);
        width += 2 * (first->curve.gammaHi[i] - first->curve.gammaLo[i]);
    }
    EXPECT_LT(change, 0.05 * width);

    settings.band = false;
    const auto plain = analyseDrt(measured, settings);
    ASSERT_TRUE(plain.ok());
    EXPECT_TRUE(plain->curve.gammaLo.empty());
    EXPECT_TRUE(plain->curve.gammaHi.empty());
}

// A watch sees the analysis go forward and can stop it among the band's draws: the analysis
// then ends with "Stopped" and no result.
TEST(DrtBand, AWatchSeesProgressAndStopsTheDraws) {
    struct Watch final : DrtWatch {
        std::vector<int> seen;
        void reached(int percent) override { seen.push_back(percent); }
        bool stopRequested() const override { return !seen.empty() && seen.back() > 60; }
    } watch;
    DrtSettings settings;
    settings.band = true;
    const auto analysis = analyseDrt(noisyZarc(0.5), settings, &watch);
    ASSERT_FALSE(analysis.ok());
    EXPECT_EQ(analysis.message(), DrtStopped);
    ASSERT_FALSE(watch.seen.empty());
    EXPECT_TRUE(std::is_sorted(watch.seen.begin(), watch.seen.end()));
    EXPECT_GT(watch.seen.back(), 60);
    EXPECT_LT(watch.seen.back(), 100);

    // Left alone it reaches 100.
    struct Recorder final : DrtWatch {
        std::vector<int> seen;
        void reached(int percent) override { seen.push_back(percent); }
    } recorder;
    ASSERT_TRUE(analyseDrt(noisyZarc(0.5), settings, &recorder).ok());
    ASSERT_FALSE(recorder.seen.empty());
    EXPECT_EQ(recorder.seen.back(), 100);
}

} // namespace
} // namespace ferinax::drt
