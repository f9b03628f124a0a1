#include "analysis/drt/DrtBand.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace ferinax::drt {
namespace {

constexpr double LowerLevel = 0.01, UpperLevel = 0.99;
// The chain starts at the solution moved this many posterior standard deviations (of the
// untruncated Gaussian) inside each bound it touches.
constexpr double Nudge = 1e-3;
constexpr Eigen::Index BlockPoints = 32;

// The p-quantile of the values between order statistics (Hyndman & Fan, Am. Stat. 50 (1996)
// 361, type 7); reorders them.
double quantile(double* first, double* last, double p) {
    const std::ptrdiff_t count = last - first;
    const double h = p * static_cast<double>(count - 1);
    const auto k = static_cast<std::ptrdiff_t>(h);
    std::nth_element(first, first + k, last);
    const double below = first[k];
    if (k + 1 >= count) return below;
    const double above = *std::min_element(first + k + 1, last);
    return below + (h - static_cast<double>(k)) * (above - below);
}

} // namespace

Outcome<DrtBand> credibleBand(const DrtProblem& p, const DrtSolution& s,
                              const SamplerSettings& sampler, const CarryOn& carryOn) {
    const DrtDesign d = designOf(p);
    const Eigen::Index count = d.K.cols(), N = s.x.size();
    const Eigen::VectorXd solved = unknownsOf(p, s);

    const FineGrid grid = fineGridOf(p);
    DrtBand band;
    // sigma^2 = |K u - b|^2 / rows, the residual mean square at the solution. The rows less the
    // fit's effective degrees of freedom would be the unbiased divisor for a linear smoother, but
    // the bound-constrained solve has no such count; a chosen lambda leaves some 10 to 25 degrees
    // of freedom against 2 N rows, so sigma comes out some 4 to 8 % low.
    const double sigma2 = (d.K * solved - d.b).squaredNorm() / static_cast<double>(d.K.rows());
    band.sigma = std::sqrt(sigma2);
    if (!(sigma2 > 0)) { // an exact fit: the posterior is the solution alone
        const Eigen::VectorXd gamma = grid.basis * s.x;
        band.lo.assign(gamma.begin(), gamma.end());
        band.hi = band.lo;
        return band;
    }

    const Eigen::MatrixXd normal = d.K.transpose() * d.K + s.lambda * d.penalty;
    const Eigen::LLT<Eigen::MatrixXd> factor(normal);
    if (factor.info() != Eigen::Success)
        return fail("The DRT's posterior precision is not positive definite");
    const TruncatedGaussian target{factor.solve(d.K.transpose() * d.b), normal / sigma2,
                                   lowerBoundsOf(p)};

    const Eigen::VectorXd deviation =
        (sigma2 * factor.solve(Eigen::MatrixXd::Identity(count, count)).diagonal()).cwiseSqrt();
    Eigen::VectorXd start = solved;
    for (Eigen::Index i = 0; i < count; ++i)
        if (std::isfinite(target.lower(i)))
            start(i) = std::max(start(i), target.lower(i) + Nudge * deviation(i));
    const auto draws = sampleTruncatedGaussian(target, start, sampler, carryOn);
    if (!draws) return fail(draws.message());

    // gamma of every draw at a block of grid points at a time, one column per point so that its
    // draws are contiguous, in a block small enough to stay in cache.
    const Eigen::MatrixXd weights = draws->bottomRows(N).transpose();
    const auto points = static_cast<Eigen::Index>(grid.tau.size());
    Eigen::MatrixXd gammas(weights.rows(), BlockPoints);
    band.lo.resize(grid.tau.size());
    band.hi.resize(grid.tau.size());
    for (Eigen::Index from = 0; from < points; from += BlockPoints) {
        const Eigen::Index block = std::min(BlockPoints, points - from);
        gammas.leftCols(block).noalias() = weights * grid.basis.middleRows(from, block).transpose();
        for (Eigen::Index j = 0; j < block; ++j) {
            double* first = gammas.col(j).data();
            double* last = first + gammas.rows();
            band.lo[static_cast<std::size_t>(from + j)] = quantile(first, last, LowerLevel);
            band.hi[static_cast<std::size_t>(from + j)] = quantile(first, last, UpperLevel);
        }
    }
    return band;
}

} // namespace ferinax::drt
