#include "analysis/drt/DrtPeaks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ferinax::drt {
namespace {

// Trapezoidal integral of gamma d ln tau over grid points first ... last.
double area(const DrtCurve& c, std::size_t first, std::size_t last) {
    double sum = 0;
    for (std::size_t i = first; i < last; ++i)
        sum += 0.5 * (c.gamma[i] + c.gamma[i + 1]) * (std::log(c.tau[i + 1]) - std::log(c.tau[i]));
    return sum;
}

} // namespace

FineGrid fineGridOf(const DrtProblem& p) {
    const auto [lowest, highest] = std::minmax_element(p.lnTau.begin(), p.lnTau.end());
    const double from = *lowest - 0.5 * std::numbers::ln10;
    const double to = *highest + 0.5 * std::numbers::ln10;
    const std::size_t count = 10 * p.hertz.size();
    FineGrid grid;
    grid.tau.resize(count);
    grid.basis.resize(static_cast<Eigen::Index>(count), static_cast<Eigen::Index>(p.lnTau.size()));
    for (std::size_t i = 0; i < count; ++i) {
        const double lnTau =
            from + (to - from) * static_cast<double>(i) / static_cast<double>(count - 1);
        grid.tau[i] = std::exp(lnTau);
        for (std::size_t m = 0; m < p.lnTau.size(); ++m)
            grid.basis(static_cast<Eigen::Index>(i), static_cast<Eigen::Index>(m)) =
                basis(p.options.basis, p.eps * (lnTau - p.lnTau[m]));
    }
    return grid;
}

DrtCurve curveOf(const DrtProblem& p, const DrtSolution& s) {
    FineGrid grid = fineGridOf(p);
    const Eigen::VectorXd gamma = grid.basis * s.x;
    const std::size_t count = grid.tau.size();
    DrtCurve c;
    c.tau = std::move(grid.tau);
    c.gamma.assign(gamma.begin(), gamma.end());
    c.Rpol = area(c, 0, count - 1);

    const double largest = *std::max_element(c.gamma.begin(), c.gamma.end());
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const bool maximum = c.gamma[i] > c.gamma[i - 1] && c.gamma[i] >= c.gamma[i + 1];
        if (!maximum || !(c.gamma[i] > 0.01 * largest)) continue;
        std::size_t left = i, right = i;
        while (left > 0 && c.gamma[left - 1] < c.gamma[left]) --left;
        while (right + 1 < count && c.gamma[right + 1] <= c.gamma[right]) ++right;
        c.peaks.push_back({c.tau[i], 1.0 / (2.0 * std::numbers::pi * c.tau[i]),
                           area(c, left, right), c.gamma[i]});
    }
    return c;
}

} // namespace ferinax::drt
