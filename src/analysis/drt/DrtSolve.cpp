#include "analysis/drt/DrtSolve.h"

#include <optimization.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "analysis/drt/MaternImpedance.h"

namespace ferinax::drt {
namespace {

// The columns of the unknowns: R_inf, then L when asked, then the basis functions. An unknown
// that no fitted row sees is left out and reported as 0: R_inf when only the imaginary part is
// fitted, L when only the real part is.
struct Layout {
    Eigen::Index Rinf = -1, L = -1; // -1: left out
    Eigen::Index basis0 = 0;
    Eigen::Index count = 0;
};

Layout layoutOf(const DrtProblem& p) {
    Layout layout;
    if (p.options.part != DrtPart::Imaginary) layout.Rinf = layout.basis0++;
    if (p.options.inductance && p.options.part != DrtPart::Real) layout.L = layout.basis0++;
    layout.count = layout.basis0 + static_cast<Eigen::Index>(p.hertz.size());
    return layout;
}

alglib::real_1d_array toAlglib(const Eigen::VectorXd& v) {
    alglib::real_1d_array a;
    a.setcontent(v.size(), v.data());
    return a;
}

} // namespace

DrtDesign designOf(const DrtProblem& p) {
    const auto N = static_cast<Eigen::Index>(p.hertz.size());
    const Layout layout = layoutOf(p);
    const bool useRe = p.options.part != DrtPart::Imaginary;
    const bool useIm = p.options.part != DrtPart::Real;
    DrtDesign d;
    d.K = Eigen::MatrixXd::Zero((useRe ? N : 0) + (useIm ? N : 0), layout.count);
    d.b.resize(d.K.rows());
    Eigen::Index row = 0;
    if (useRe) {
        d.K.col(layout.Rinf).head(N).setOnes();
        d.K.block(row, layout.basis0, N, N) = p.basis.re;
        d.b.segment(row, N) = p.re;
        row += N;
    }
    if (useIm) {
        if (layout.L >= 0)
            for (Eigen::Index n = 0; n < N; ++n)
                d.K(row + n, layout.L) =
                    2.0 * std::numbers::pi * p.hertz[static_cast<std::size_t>(n)];
        d.K.block(row, layout.basis0, N, N) = p.basis.im;
        d.b.segment(row, N) = p.im;
    }
    d.penalty = Eigen::MatrixXd::Zero(layout.count, layout.count);
    d.penalty.block(layout.basis0, layout.basis0, N, N) = p.gram;
    return d;
}

Eigen::VectorXd unknownsOf(const DrtProblem& p, const DrtSolution& s) {
    const Layout layout = layoutOf(p);
    Eigen::VectorXd u(layout.count);
    if (layout.Rinf >= 0) u(layout.Rinf) = s.Rinf;
    if (layout.L >= 0) u(layout.L) = s.L;
    u.tail(s.x.size()) = s.x;
    return u;
}

Eigen::VectorXd lowerBoundsOf(const DrtProblem& p) {
    const Layout layout = layoutOf(p);
    Eigen::VectorXd lower = Eigen::VectorXd::Zero(layout.count);
    if (p.options.isSigned) lower.tail(layout.count - layout.basis0).setConstant(-INFINITY);
    return lower;
}

Outcome<DrtProblem> makeProblem(const Spectrum& spectrum, const DrtOptions& options,
                                const DrtStage& stage) {
    const std::size_t N = spectrum.size();
    if (N < 5) return fail("The DRT needs at least 5 points; the spectrum has " + std::to_string(N));
    if (!(options.shape > 0)) return fail("The shape factor c must be above 0");
    if (options.order != 1 && options.order != 2)
        return fail("The penalty's derivative order must be 1 or 2");
    DrtProblem p;
    p.options = options;
    p.re.resize(static_cast<Eigen::Index>(N));
    p.im.resize(static_cast<Eigen::Index>(N));
    std::set<double> seen;
    for (std::size_t i = 0; i < N; ++i) {
        const double hertz = spectrum.frequency[i] / (2.0 * std::numbers::pi);
        if (!(hertz > 0) || !std::isfinite(hertz))
            return fail("Invalid frequency at point " + std::to_string(i + 1) +
                        ": the DRT needs frequencies above 0");
        if (!seen.insert(hertz).second)
            return fail("Repeated frequency at point " + std::to_string(i + 1));
        if (!std::isfinite(spectrum.re[i]) || !std::isfinite(spectrum.negIm[i]))
            return fail("Invalid value at point " + std::to_string(i + 1));
        p.hertz.push_back(hertz);
        p.lnTau.push_back(-std::log(hertz));
        p.re(static_cast<Eigen::Index>(i)) = spectrum.re[i];
        p.im(static_cast<Eigen::Index>(i)) = -spectrum.negIm[i];
    }
    p.eps = shapeParameter(p.hertz, options.shape, options.basis);
    if (options.basis == DrtBasis::Gaussian &&
        !(gaussianQuadraturePoints(p.eps) <= MaxGaussianQuadraturePoints))
        return fail("The shape factor c is too small: the Gaussian basis functions would be too "
                    "wide to integrate");
    if (options.basis == DrtBasis::Matern2 &&
        !(maternQuadraturePoints(p.hertz, p.eps) <= MaxGaussianQuadraturePoints))
        return fail("The shape factor c is too small: the Matern basis functions would be too "
                    "wide to integrate");
    auto basis = basisImpedance(p.hertz, p.eps, options.basis, stage);
    if (!basis) return fail(DrtStopped);
    p.basis = std::move(*basis);
    p.gram = derivativeGram(p.lnTau, p.eps, options.order, options.basis);
    return p;
}

Outcome<DrtSolution> solveAt(const DrtProblem& p, double lambda) {
    if (!(lambda > 0) || !std::isfinite(lambda)) return fail("lambda must be above 0");
    const DrtDesign d = designOf(p);
    const Layout layout = layoutOf(p);
    const auto N = static_cast<Eigen::Index>(p.hertz.size());

    // 1/2 u' H u + c' u with H = 2 (K'K + lambda M) and c = -2 K'b; R_inf and L unpenalised.
    const Eigen::MatrixXd H = 2.0 * (d.K.transpose() * d.K + lambda * d.penalty);
    const Eigen::VectorXd c = -2.0 * d.K.transpose() * d.b;
    // Values near the largest doubles overflow the terms; the solver would throw on them.
    if (!H.allFinite() || !c.allFinite())
        return fail("The DRT cannot be solved: the spectrum's values are too large");

    alglib::real_1d_array u;
    alglib::minqpreport report;
    try {
        alglib::minqpstate state;
        alglib::minqpcreate(layout.count, state);
        alglib::real_2d_array quadratic;
        quadratic.setlength(layout.count, layout.count);
        for (Eigen::Index i = 0; i < layout.count; ++i)
            for (Eigen::Index j = 0; j < layout.count; ++j) quadratic(i, j) = H(i, j);
        alglib::minqpsetquadraticterm(state, quadratic, true);
        alglib::minqpsetlinearterm(state, toAlglib(c));
        const Eigen::VectorXd lower = lowerBoundsOf(p);
        const Eigen::VectorXd upper = Eigen::VectorXd::Constant(layout.count, INFINITY);
        alglib::minqpsetbc(state, toAlglib(lower), toAlglib(upper));
        alglib::minqpsetscaleautodiag(state);
        // QuickQP with its Newton phase, made for box constraints: it ends once a step changes the
        // scaled unknowns by less than 1e-12, and agrees with a dense interior-point solve to a few
        // millionths of the largest gamma in a third less time.
        alglib::minqpsetalgoquickqp(state, 0.0, 0.0, 1e-12, 0, true);
        alglib::minqpoptimize(state);
        alglib::minqpresults(state, u, report);
    } catch (const alglib::ap_error& error) {
        return fail("The DRT solve failed: " + error.msg);
    }
    if (report.terminationtype <= 0)
        return fail("The DRT solve did not converge (code " +
                    std::to_string(report.terminationtype) + ")");

    DrtSolution s;
    s.lambda = lambda;
    s.Rinf = layout.Rinf >= 0 ? u[layout.Rinf] : 0.0;
    s.L = layout.L >= 0 ? u[layout.L] : 0.0;
    s.x.resize(N);
    for (Eigen::Index m = 0; m < N; ++m) s.x(m) = u[layout.basis0 + m];
    s.reModel = (p.basis.re * s.x).array() + s.Rinf;
    s.imModel = p.basis.im * s.x;
    if (p.options.inductance)
        for (Eigen::Index n = 0; n < N; ++n)
            s.imModel(n) += 2.0 * std::numbers::pi * p.hertz[static_cast<std::size_t>(n)] * s.L;
    return s;
}

} // namespace ferinax::drt
