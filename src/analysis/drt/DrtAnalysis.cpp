#include "analysis/drt/DrtAnalysis.h"

#include <cmath>
#include <ostream>

#include "analysis/ValueScaling.h"
#include "analysis/drt/DrtBand.h"
#include "common/NumberText.h"

namespace ferinax::drt {
namespace {

void collectResiduals(const DrtProblem& p, DrtAnalysis& a) {
    for (Eigen::Index n = 0; n < p.re.size(); ++n) {
        const double re = p.re(n), im = p.im(n);
        const double modulus = std::hypot(re, im);
        if (modulus == 0) continue; // no per cent of nothing
        const double hertz = p.hertz[static_cast<std::size_t>(n)];
        a.reResiduals.push_back({hertz, percentDifference(re, a.solution.reModel(n), modulus)});
        a.imResiduals.push_back({hertz, percentDifference(im, a.solution.imModel(n), modulus)});
    }
}

} // namespace

Outcome<DrtAnalysis> analyseDrt(const Spectrum& measured, const DrtSettings& settings,
                                DrtWatch* watch) {
    if (settings.lambda && !(*settings.lambda > 0)) return fail("lambda must be above 0");
    // The band's draws take most of the time when it is asked for.
    const int searchShare = settings.band ? (settings.lambda ? 0 : 30) : 100;
    const DrtStage search{watch, 0, searchShare}, drawing{watch, searchShare, 100};
    auto problem = makeProblem(measured, settings.options, search);
    if (!problem) return fail(problem.message());
    const double lambda =
        settings.lambda ? *settings.lambda : chooseLambda(*problem, settings.method, search);
    if (search.stopRequested()) return fail(DrtStopped);
    auto solution = solveAt(*problem, lambda);
    if (!solution) return fail(solution.message());

    DrtAnalysis analysis;
    analysis.settings = settings;
    analysis.curve = curveOf(*problem, *solution);
    if (settings.band) {
        const CarryOn carryOn = [&drawing](double share) {
            drawing.reached(share);
            return !drawing.stopRequested();
        };
        auto band = credibleBand(*problem, *solution, {}, carryOn);
        if (drawing.stopRequested()) return fail(DrtStopped);
        if (!band) return fail(band.message());
        analysis.curve.gammaLo = std::move(band->lo);
        analysis.curve.gammaHi = std::move(band->hi);
    }
    analysis.solution = std::move(solution).value();
    collectResiduals(*problem, analysis);
    if (watch) watch->reached(100);
    return analysis;
}

std::optional<LambdaMethod> lambdaMethodNamed(std::string_view name) {
    if (name == "mgcv") return LambdaMethod::Mgcv;
    if (name == "gcv") return LambdaMethod::Gcv;
    if (name == "rgcv") return LambdaMethod::Rgcv;
    if (name == "lcurve") return LambdaMethod::LCurve;
    if (name == "reim") return LambdaMethod::ReIm;
    return std::nullopt;
}

std::optional<DrtPart> partNamed(std::string_view name) {
    if (name == "both") return DrtPart::Both;
    if (name == "re") return DrtPart::Real;
    if (name == "im") return DrtPart::Imaginary;
    return std::nullopt;
}

std::optional<DrtBasis> basisNamed(std::string_view name) {
    if (name == "gaussian") return DrtBasis::Gaussian;
    if (name == "invquadratic") return DrtBasis::InverseQuadratic;
    if (name == "matern2") return DrtBasis::Matern2;
    return std::nullopt;
}

void writeDrtData(std::ostream& out, const DrtAnalysis& a) {
    out << "R_inf = " << g17(a.solution.Rinf) << "\r\n";
    if (a.settings.options.inductance) out << "L = " << g17(a.solution.L) << "\r\n";
    out << "lambda = " << g17(a.solution.lambda) << "\r\n";
    out << "R_pol = " << g17(a.curve.Rpol) << "\r\n";
    const bool band = !a.curve.gammaLo.empty();
    out << (band ? "tau gamma gamma_lo gamma_hi\r\n" : "tau gamma\r\n");
    for (std::size_t i = 0; i < a.curve.tau.size(); ++i) {
        out << g17(a.curve.tau[i]) << ' ' << g17(a.curve.gamma[i]);
        if (band) out << ' ' << g17(a.curve.gammaLo[i]) << ' ' << g17(a.curve.gammaHi[i]);
        out << "\r\n";
    }
    out << "peak_tau peak_f peak_R\r\n";
    for (const DrtPeak& peak : a.curve.peaks)
        out << g17(peak.tau) << ' ' << g17(peak.hertz) << ' ' << g17(peak.R) << "\r\n";
}

} // namespace ferinax::drt
