#include "analysis/drt/DrtLambda.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <limits>
#include <vector>

namespace ferinax::drt {
namespace {

constexpr double LowestLambda = 1e-7, HighestLambda = 1.0;
constexpr int GridPerDecade = 4;

// What the scores need of the smoother at one lambda.
struct Smoother {
    double residualSquares; // |b - A b|^2
    double traceA;          // tr A
    double traceA2;         // tr A^2
    double rows;
};

// The products of the design that every lambda shares.
struct Normal {
    Eigen::MatrixXd KtK, penalty;
    Eigen::VectorXd Ktb;
    double bSquares, rows;
};

Normal normalOf(const DrtDesign& d) {
    return {d.K.transpose() * d.K, d.penalty, d.K.transpose() * d.b, d.b.squaredNorm(),
            static_cast<double>(d.b.size())};
}

// |b - K x|^2 = |b|^2 - 2 x'K'b + x'K'K x, in the p unknowns rather than the rows.
double residualSquares(const Normal& n, const Eigen::VectorXd& x) {
    return std::max(n.bSquares - 2.0 * x.dot(n.Ktb) + x.dot(n.KtK * x), 0.0);
}

// With H = K'K + lambda P and X = H^-1 K'K: tr A = tr X, tr A^2 = tr X^2 and x = H^-1 K'b.
Smoother smootherAt(const Normal& n, double lambda) {
    const Eigen::LDLT<Eigen::MatrixXd> factor(n.KtK + lambda * n.penalty);
    const Eigen::MatrixXd X = factor.solve(n.KtK);
    const Eigen::VectorXd x = factor.solve(n.Ktb);
    return {residualSquares(n, x), X.trace(), X.cwiseProduct(X.transpose()).sum(), n.rows};
}

double gcv(const Smoother& s, double rho) {
    const double n = s.rows;
    const double denominator = (n - rho * s.traceA) / n;
    return (s.residualSquares / n) / (denominator * denominator);
}

// The L-curve's point at lambda: |b - K x|^2 and x' M x, which need x alone, not the smoother.
std::pair<double, double> lCurvePoint(const Normal& n, double lambda) {
    const Eigen::VectorXd x = (n.KtK + lambda * n.penalty).ldlt().solve(n.Ktb);
    return {residualSquares(n, x), x.dot(n.penalty * x)};
}

// The curvature of (ln |r|^2, ln x'Mx) against ln lambda, by central differences.
double lCurveCurvature(const Normal& d, double lnLambda) {
    const double h = 0.05;
    double rho[3], eta[3];
    for (int i = 0; i < 3; ++i) {
        const auto [residual, seminorm] = lCurvePoint(d, std::exp(lnLambda + (i - 1) * h));
        rho[i] = std::log(residual);
        eta[i] = std::log(seminorm);
    }
    const double r1 = (rho[2] - rho[0]) / (2 * h), e1 = (eta[2] - eta[0]) / (2 * h);
    const double r2 = (rho[2] - 2 * rho[1] + rho[0]) / (h * h);
    const double e2 = (eta[2] - 2 * eta[1] + eta[0]) / (h * h);
    return (r1 * e2 - r2 * e1) / std::pow(r1 * r1 + e1 * e1, 1.5);
}

// Each part's normal equations alone: R_inf with the real part, L (when asked) with the imaginary
// part, built once for every lambda.
struct PartDesigns {
    Eigen::MatrixXd KtKre, KtKim, Pre, Pim;
    Eigen::VectorXd Ktbre, Ktbim;
    Eigen::VectorXd re, im, omega;
    Eigen::MatrixXd Are, Aim;
    bool inductance = false;
};

PartDesigns partDesignsOf(const DrtProblem& p) {
    const auto N = static_cast<Eigen::Index>(p.hertz.size());
    const Eigen::Index extra = p.options.inductance ? 1 : 0;
    Eigen::VectorXd omega(N);
    for (Eigen::Index n = 0; n < N; ++n)
        omega(n) = 2.0 * std::numbers::pi * p.hertz[static_cast<std::size_t>(n)];
    Eigen::MatrixXd Kre = Eigen::MatrixXd::Zero(N, N + 1);
    Eigen::MatrixXd Kim = Eigen::MatrixXd::Zero(N, N + extra);
    Kre.col(0).setOnes();
    Kre.rightCols(N) = p.basis.re;
    if (extra) Kim.col(0) = omega;
    Kim.rightCols(N) = p.basis.im;

    PartDesigns d;
    d.KtKre = Kre.transpose() * Kre;
    d.KtKim = Kim.transpose() * Kim;
    d.Pre = Eigen::MatrixXd::Zero(N + 1, N + 1);
    d.Pim = Eigen::MatrixXd::Zero(N + extra, N + extra);
    d.Pre.bottomRightCorner(N, N) = p.gram;
    d.Pim.bottomRightCorner(N, N) = p.gram;
    d.Ktbre = Kre.transpose() * p.re;
    d.Ktbim = Kim.transpose() * p.im;
    d.re = p.re;
    d.im = p.im;
    d.omega = omega;
    d.Are = p.basis.re;
    d.Aim = p.basis.im;
    d.inductance = p.options.inductance;
    return d;
}

double reImDiscrepancy(const PartDesigns& d, double lambda) {
    const auto N = d.re.size();
    // The unconstrained ridge solutions (K'K + lambda P)^-1 K'b of each part.
    const Eigen::VectorXd fromRe = (d.KtKre + lambda * d.Pre).ldlt().solve(d.Ktbre);
    const Eigen::VectorXd fromIm = (d.KtKim + lambda * d.Pim).ldlt().solve(d.Ktbim);
    const double Rinf = fromRe(0);
    const double L = d.inductance ? fromIm(0) : 0.0;
    const Eigen::VectorXd imPredicted = d.Aim * fromRe.tail(N) + L * d.omega;
    const Eigen::VectorXd rePredicted = (d.Are * fromIm.tail(N)).array() + Rinf;
    return (imPredicted - d.im).squaredNorm() + (rePredicted - d.re).squaredNorm();
}

double scoreAt(const Normal& d, LambdaMethod method, double lnLambda) {
    if (method == LambdaMethod::LCurve) return -lCurveCurvature(d, lnLambda);
    const Smoother s = smootherAt(d, std::exp(lnLambda));
    switch (method) {
    case LambdaMethod::Gcv: return gcv(s, 1.0);
    case LambdaMethod::Mgcv: return gcv(s, s.rows < 50 ? 1.3 : 2.0);
    case LambdaMethod::Rgcv: {
        const double xi = s.rows < 100 ? 0.2 : 0.3;
        return gcv(s, 1.0) * (xi + (1 - xi) * s.traceA2 / s.rows);
    }
    case LambdaMethod::LCurve:
    case LambdaMethod::ReIm: break;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// The score of a method as a function of ln lambda.
std::function<double(double)> scoreOf(const DrtProblem& problem, LambdaMethod method) {
    if (method == LambdaMethod::ReIm)
        return [d = partDesignsOf(problem)](double lnLambda) {
            return reImDiscrepancy(d, std::exp(lnLambda));
        };
    return [d = normalOf(designOf(problem)), method](double lnLambda) {
        return scoreAt(d, method, lnLambda);
    };
}

} // namespace

double lambdaScore(const DrtProblem& problem, LambdaMethod method, double lambda) {
    return scoreOf(problem, method)(std::log(lambda));
}

double chooseLambda(const DrtProblem& problem, LambdaMethod method, const DrtStage& stage) {
    const auto score = scoreOf(problem, method);
    const double from = std::log(LowestLambda), to = std::log(HighestLambda);
    const int steps = static_cast<int>(std::round(GridPerDecade * std::log10(HighestLambda / LowestLambda)));
    std::vector<double> grid, scores;
    for (int i = 0; i <= steps && !stage.stopRequested(); ++i) {
        grid.push_back(from + (to - from) * i / steps);
        scores.push_back(score(grid.back()));
        stage.reached(0.8 * i / steps);
    }
    if (grid.empty()) return HighestLambda; // stopped before the first score
    std::size_t best = 0;
    for (std::size_t i = 1; i < scores.size(); ++i)
        if (scores[i] < scores[best]) best = i;
    // Golden-section search between the best grid point's neighbours.
    double a = grid[best == 0 ? 0 : best - 1], b = grid[best + 1 < grid.size() ? best + 1 : best];
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double c = b - ratio * (b - a), e = a + ratio * (b - a);
    double fc = score(c), fe = score(e);
    while (b - a > 1e-4 && !stage.stopRequested()) {
        if (fc < fe) {
            b = e, e = c, fe = fc;
            c = b - ratio * (b - a);
            fc = score(c);
        } else {
            a = c, c = e, fc = fe;
            e = a + ratio * (b - a);
            fe = score(e);
        }
    }
    const double lnLambda = fc < fe ? c : e;
    if (scores[best] >= std::min(fc, fe)) return std::exp(lnLambda);
    // The ends of the range exactly, not as exp(ln 1e-7) rounds them.
    if (best == 0) return LowestLambda;
    if (best + 1 == grid.size() && grid.size() == std::size_t(steps) + 1) return HighestLambda;
    return std::exp(grid[best]);
}

} // namespace ferinax::drt
