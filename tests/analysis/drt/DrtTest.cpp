#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "analysis/drt/BasisCases.h"
#include "analysis/drt/DrtAnalysis.h"
#include "analysis/drt/DrtLambda.h"
#include "analysis/drt/DrtPeaks.h"
#include "analysis/drt/ZarcSpectra.h"

namespace ferinax::drt {
namespace {

using std::numbers::pi;

using test::Bases;
using test::BasisCase;
using test::noisy;
using test::zarc;

const DrtPeak& largestPeak(const DrtCurve& curve) {
    return *std::max_element(curve.peaks.begin(), curve.peaks.end(),
                             [](const DrtPeak& a, const DrtPeak& b) { return a.R < b.R; });
}

// How near R_inf comes to that of the ZARC in each basis. The inverse quadratic's tails, as slow
// as 1 / y^2, reach beyond the highest frequency, where their real part is nearly constant and
// takes up some 0.5 ohm of R_inf; the ZARC's own distribution falls off exponentially.
double rInfTolerance(DrtBasis basis) {
    return basis == DrtBasis::InverseQuadratic ? 0.6 : 0.01;
}

// R_inf = 10, R = 50, phi = 0.8, tau0 = 1 s: the distribution's area is R, its peak at tau0,
// whichever basis it is written in (gamma on the grid in the same basis as the matrices).
TEST(DrtSolve, AZarcGivesItsResistanceAndTimeConstant) {
    for (const BasisCase& b : Bases) {
        DrtOptions options;
        options.basis = b.basis;
        const auto problem = makeProblem(zarc(10, 50, 0.8, 1.0), options);
        ASSERT_TRUE(problem.ok()) << problem.message();
        const auto solution = solveAt(*problem, 1e-3);
        ASSERT_TRUE(solution.ok()) << solution.message();
        const DrtCurve curve = curveOf(*problem, *solution);
        EXPECT_NEAR(solution->Rinf, 10, rInfTolerance(b.basis)) << b.name;
        EXPECT_NEAR(curve.Rpol, 50, 0.5) << b.name;
        ASSERT_FALSE(curve.peaks.empty()) << b.name;
        const DrtPeak& largest = largestPeak(curve);
        EXPECT_NEAR(largest.tau, 1.0, 0.05) << b.name;
        EXPECT_NEAR(largest.hertz, 1 / (2 * pi * largest.tau), 1e-12) << b.name;
        EXPECT_EQ(curve.tau.size(), 810u) << b.name;
        for (double g : curve.gamma) EXPECT_GE(g, -1e-9) << b.name;
    }
}

// The exact distribution of the ZARC is recovered with lambda chosen by modified GCV, the
// default: R_pol within 1 % of 50 ohm, the peak within 5 % of tau0, R_inf within 0.1 %.
TEST(DrtLambda, AZarcWithTheDefaultChoiceMatchesItsAnalyticDistribution) {
    for (const BasisCase& b : Bases) {
        DrtOptions options;
        options.basis = b.basis;
        const auto problem = makeProblem(zarc(10, 50, 0.8, 1.0), options);
        ASSERT_TRUE(problem.ok());
        const double lambda = chooseLambda(*problem, LambdaMethod::Mgcv);
        const auto solution = solveAt(*problem, lambda);
        ASSERT_TRUE(solution.ok());
        const DrtCurve curve = curveOf(*problem, *solution);
        EXPECT_NEAR(curve.Rpol, 50, 0.5) << b.name;
        EXPECT_NEAR(largestPeak(curve).tau, 1.0, 0.05) << b.name;
        EXPECT_NEAR(solution->Rinf, 10, rInfTolerance(b.basis)) << b.name;
    }
}

// The scores computed in the unknowns equal those of the smoother A = K (K'K + lambda P)^-1 K'
// built over the rows.
TEST(DrtLambda, TheScoresAreThoseOfTheSmoother) {
    const auto problem = makeProblem(noisy(zarc(10, 50, 0.8, 1.0, 41), 0.5), {});
    ASSERT_TRUE(problem.ok());
    const DrtDesign d = designOf(*problem);
    const double n = double(d.b.size());
    for (double lambda : {1e-5, 1e-3, 0.1}) {
        const Eigen::MatrixXd A =
            d.K * (d.K.transpose() * d.K + lambda * d.penalty).ldlt().solve(d.K.transpose());
        const double residual = (d.b - A * d.b).squaredNorm();
        const double gcv = (residual / n) / std::pow((n - A.trace()) / n, 2);
        // 82 rows: rho = 2 (50 rows or more), xi = 0.2 (below 100 rows).
        const double mgcv = (residual / n) / std::pow((n - 2.0 * A.trace()) / n, 2);
        const double rgcv = gcv * (0.2 + 0.8 * (A * A).trace() / n);
        EXPECT_NEAR(lambdaScore(*problem, LambdaMethod::Gcv, lambda), gcv, 1e-8 * gcv);
        EXPECT_NEAR(lambdaScore(*problem, LambdaMethod::Mgcv, lambda), mgcv, 1e-8 * mgcv);
        EXPECT_NEAR(lambdaScore(*problem, LambdaMethod::Rgcv, lambda), rgcv, 1e-8 * rgcv);
    }
}

// With noise every method regularises (lambda inside the searched range, away from its ends)
// and keeps the one process where it is.
TEST(DrtLambda, EveryMethodRegularisesNoise) {
    const auto problem = makeProblem(noisy(zarc(10, 50, 0.8, 1.0), 0.5), {});
    ASSERT_TRUE(problem.ok());
    for (LambdaMethod method : {LambdaMethod::Gcv, LambdaMethod::Mgcv, LambdaMethod::Rgcv,
                                LambdaMethod::LCurve, LambdaMethod::ReIm}) {
        const double lambda = chooseLambda(*problem, method);
        EXPECT_GT(lambda, 1e-5) << int(method);
        EXPECT_LT(lambda, 0.5) << int(method);
        // The choice is a minimum of its score.
        const double score = lambdaScore(*problem, method, lambda);
        EXPECT_LE(score, lambdaScore(*problem, method, lambda * 1.5) + 1e-12) << int(method);
        EXPECT_LE(score, lambdaScore(*problem, method, lambda / 1.5) + 1e-12) << int(method);
        const DrtCurve curve = curveOf(*problem, *solveAt(*problem, lambda));
        EXPECT_NEAR(largestPeak(curve).tau, 1.0, 0.05) << int(method);
        EXPECT_NEAR(curve.Rpol, 50, 1.5) << int(method);
    }
}

// The solve is the problem's exact minimiser: the optimality conditions of the bound-constrained
// programme hold (gradient zero where a weight is free, non-negative where it sits on 0).
TEST(DrtSolve, TheSolutionMeetsTheOptimalityConditions) {
    const auto problem = makeProblem(noisy(zarc(10, 50, 0.8, 1.0), 0.5), {});
    ASSERT_TRUE(problem.ok());
    for (double lambda : {1e-6, 1e-3, 0.1}) {
        const auto solution = solveAt(*problem, lambda);
        ASSERT_TRUE(solution.ok());
        const DrtDesign d = designOf(*problem);
        Eigen::VectorXd u(d.K.cols());
        u << solution->Rinf, solution->x;
        const Eigen::VectorXd gradient =
            2.0 * (d.K.transpose() * (d.K * u - d.b) + lambda * d.penalty * u);
        const double scale = (2.0 * d.K.transpose() * d.b).cwiseAbs().maxCoeff();
        const double largestGamma = solution->x.maxCoeff();
        for (Eigen::Index i = 0; i < u.size(); ++i) {
            EXPECT_GE(u(i), 0.0);
            if (u(i) > 1e-6 * largestGamma)
                EXPECT_NEAR(gradient(i), 0.0, 1e-6 * scale) << "lambda " << lambda << " at " << i;
            else
                EXPECT_GE(gradient(i), -1e-6 * scale) << "lambda " << lambda << " at " << i;
        }
    }
}

// An inductive tail (j w L in series with the ZARC) is recovered as L with the inductance column.
TEST(DrtLambda, AnInductiveTailIsRecoveredAsL) {
    Spectrum s = zarc(10, 50, 0.8, 1.0);
    const double L = 2e-4; // henry: 12.6 ohm at 10 kHz
    for (std::size_t i = 0; i < s.size(); ++i) s.negIm[i] -= s.frequency[i] * L;
    DrtSettings settings;
    settings.options.inductance = true;
    const auto analysis = analyseDrt(s, settings);
    ASSERT_TRUE(analysis.ok()) << analysis.message();
    EXPECT_NEAR(analysis->solution.L, L, 0.01 * L);
    EXPECT_NEAR(analysis->curve.Rpol, 50, 0.5);
    EXPECT_NEAR(analysis->solution.Rinf, 10, 0.01);
    // The model then follows every point; without L it cannot follow the inductive ones, whose
    // measured ImZ lies above it: (measured - model) / |Z| is large and positive at 10 kHz.
    for (const auto* bars : {&analysis->reResiduals, &analysis->imResiduals})
        for (const Bar& bar : *bars) EXPECT_LT(std::abs(bar.value), 0.1) << bar.frequency;
    const auto withoutL = analyseDrt(s, {});
    ASSERT_TRUE(withoutL.ok());
    EXPECT_EQ(withoutL->imResiduals.front().frequency, 1e4);
    EXPECT_GT(withoutL->imResiduals.front().value, 10.0);
}

struct Refusal {
    const char* name;
    Spectrum spectrum;
    DrtOptions options;
    const char* message;
};

TEST(DrtSolve, RefusesWhatItCannotSolve) {
    Spectrum repeated = zarc(10, 50, 0.8, 1, 6);
    repeated.frequency[3] = repeated.frequency[2];
    Spectrum zero = zarc(10, 50, 0.8, 1, 6);
    zero.frequency[0] = 0;
    Spectrum notFinite = zarc(10, 50, 0.8, 1, 6);
    notFinite.re[4] = NAN;
    DrtOptions badShape;
    badShape.shape = 0;
    // A typed 1e-6: the Gaussians would span millions of decades (the window used to wait on it).
    DrtOptions tinyShape;
    tinyShape.shape = 1e-6;
    DrtOptions tinyMatern = tinyShape;
    tinyMatern.basis = DrtBasis::Matern2;
    const Refusal refusals[] = {
        {"four points",
         zarc(10, 50, 0.8, 1, 4),
         {},
         "The DRT needs at least 5 points; the spectrum has 4"},
        {"a repeated frequency", repeated, {}, "Repeated frequency at point 4"},
        {"a zero frequency",
         zero,
         {},
         "Invalid frequency at point 1: the DRT needs frequencies above 0"},
        {"a value that is not finite", notFinite, {}, "Invalid value at point 5"},
        {"a shape of 0", zarc(10, 50, 0.8, 1, 6), badShape, "The shape factor c must be above 0"},
        {"a tiny shape",
         zarc(10, 50, 0.8, 1, 6),
         tinyShape,
         "The shape factor c is too small: the Gaussian basis functions would be too wide to "
         "integrate"},
        {"a tiny shape of the Matern basis",
         zarc(10, 50, 0.8, 1, 6),
         tinyMatern,
         "The shape factor c is too small: the Matern basis functions would be too wide to "
         "integrate"},
    };
    for (const Refusal& r : refusals) {
        const auto problem = makeProblem(r.spectrum, r.options);
        ASSERT_FALSE(problem.ok()) << r.name;
        EXPECT_EQ(problem.message(), r.message) << r.name;
    }
    const auto problem = makeProblem(zarc(10, 50, 0.8, 1, 6), {});
    ASSERT_TRUE(problem.ok());
    for (double lambda : {0.0, -1.0}) {
        const auto solution = solveAt(*problem, lambda);
        ASSERT_FALSE(solution.ok());
        EXPECT_EQ(solution.message(), "lambda must be above 0");
    }
}

// A spectrum near the largest doubles (one multiplied by 1e306 in the window) makes the solve's
// terms overflow: a message, not an exception out of the solver that ended the program.
TEST(DrtSolve, ValuesTooLargeForTheSolveAreRefused) {
    Spectrum huge = zarc(10, 50, 0.8, 1, 21);
    for (std::size_t i = 0; i < huge.size(); ++i) {
        huge.re[i] *= 1e306;
        huge.negIm[i] *= 1e306;
    }
    const auto analysis = analyseDrt(huge, {});
    ASSERT_FALSE(analysis.ok());
    EXPECT_EQ(analysis.message(),
              "The DRT cannot be solved: the spectrum's values are too large");
}

// Wide basis functions take minutes to integrate: a Stop asked meanwhile (the window's, or its
// closing) ends the integration within a row instead of after it.
TEST(DrtSolve, StopEndsTheIntegrationOfTheBasis) {
    struct StopOnLook : DrtWatch {
        int stopAt;
        mutable int looks = 0;
        explicit StopOnLook(int at) : stopAt(at) {}
        bool stopRequested() const override { return ++looks >= stopAt; }
    };
    for (DrtBasis basis : {DrtBasis::Gaussian, DrtBasis::Matern2}) {
        for (int stopAt : {1, 3}) {
            DrtOptions options;
            options.basis = basis;
            StopOnLook watch(stopAt);
            const auto problem = makeProblem(zarc(10, 50, 0.8, 1, 6), options, {&watch, 0, 100});
            ASSERT_FALSE(problem.ok()) << int(basis) << " " << stopAt;
            EXPECT_EQ(problem.message(), DrtStopped);
            EXPECT_EQ(watch.looks, stopAt);
        }
    }
}

// One part alone: R_inf cannot be seen in the imaginary part nor L in the real part, so each is
// left out and reported as 0, and the distribution is still that of the ZARC.
TEST(DrtSolve, EitherPartAloneGivesTheDistribution) {
    Spectrum s = zarc(10, 50, 0.8, 1.0);
    const double L = 2e-4;
    for (std::size_t i = 0; i < s.size(); ++i) s.negIm[i] -= s.frequency[i] * L;
    for (DrtPart part : {DrtPart::Real, DrtPart::Imaginary}) {
        DrtSettings settings;
        settings.options.part = part;
        settings.options.inductance = true;
        const auto analysis = analyseDrt(s, settings);
        ASSERT_TRUE(analysis.ok()) << analysis.message();
        const bool real = part == DrtPart::Real;
        EXPECT_NEAR(analysis->solution.Rinf, real ? 10 : 0, real ? 0.05 : 0.0);
        EXPECT_NEAR(analysis->solution.L, real ? 0 : L, real ? 0.0 : 0.01 * L);
        EXPECT_NEAR(analysis->curve.Rpol, 50, 1.0) << int(part);
        EXPECT_NEAR(largestPeak(analysis->curve).tau, 1.0, 0.05) << int(part);
    }
}

// An ideal R || C (R = 20 ohm, C = 1 mF) has all its resistance at tau = RC: one narrow peak there.
TEST(DrtLambda, AnIdealParallelRCGivesOneNarrowPeak) {
    Spectrum s;
    const double R = 20, C = 1e-3;
    for (int i = 0; i < 81; ++i) {
        const double w = 2 * pi * 1e4 * std::pow(1e-8, i / 80.0);
        const std::complex<double> z = 5.0 + R / (1.0 + std::complex<double>(0, w * R * C));
        s.frequency.push_back(w);
        s.re.push_back(z.real());
        s.negIm.push_back(-z.imag());
    }
    const auto analysis = analyseDrt(s, {});
    ASSERT_TRUE(analysis.ok()) << analysis.message();
    const DrtCurve& curve = analysis->curve;
    const DrtPeak& peak = largestPeak(curve);
    EXPECT_NEAR(peak.tau, R * C, 0.05 * R * C);
    EXPECT_NEAR(peak.R, R, 0.02 * R);
    EXPECT_NEAR(curve.Rpol, R, 0.01 * R);
    EXPECT_NEAR(analysis->solution.Rinf, 5, 0.05); // the basis cannot hold all of a delta
    // Narrow: half of the peak's height is reached within half a decade on either side.
    for (std::size_t i = 0; i < curve.tau.size(); ++i) {
        if (std::abs(std::log10(curve.tau[i] / peak.tau)) > 0.5) {
            EXPECT_LT(curve.gamma[i], 0.5 * peak.gamma) << curve.tau[i];
        }
    }
}

// Two ZARCs of 50 ohm at 0.1 ms and 0.1 s with noise: the two largest peaks sit at their time
// constants, and the peaks on each side of the geometric mean of the two add up to 50 ohm
// (regularisation leaves small side peaks beside the two).
TEST(DrtLambda, TwoNoisyZarcsAreSeparated) {
    const Spectrum one = zarc(0, 50, 0.8, 1e-4, 81, 1e6, 1e-2);
    const Spectrum two = zarc(10, 50, 0.8, 0.1, 81, 1e6, 1e-2);
    Spectrum both = two;
    for (std::size_t i = 0; i < both.size(); ++i) {
        both.re[i] += one.re[i];
        both.negIm[i] += one.negIm[i];
    }
    const auto analysis = analyseDrt(noisy(both, 0.5), {});
    ASSERT_TRUE(analysis.ok()) << analysis.message();
    std::vector<DrtPeak> peaks = analysis->curve.peaks;
    ASSERT_GE(peaks.size(), 2u);
    std::sort(peaks.begin(), peaks.end(),
              [](const DrtPeak& a, const DrtPeak& b) { return a.R > b.R; });
    std::vector<double> largest{peaks[0].tau, peaks[1].tau};
    std::sort(largest.begin(), largest.end());
    EXPECT_NEAR(largest[0], 1e-4, 1e-5);
    EXPECT_NEAR(largest[1], 0.1, 0.01);
    const double middle = std::sqrt(1e-4 * 0.1);
    double fast = 0, slow = 0;
    for (const DrtPeak& p : peaks) (p.tau < middle ? fast : slow) += p.R;
    EXPECT_NEAR(fast, 50, 5);
    EXPECT_NEAR(slow, 50, 5);
}

} // namespace
} // namespace ferinax::drt
