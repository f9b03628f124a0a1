#pragma once
// The distribution of relaxation times of a measured spectrum as one command: the problem built
// and checked, lambda given or chosen, the bound-constrained solve, gamma with its peaks and, when
// asked for, its credible band, and the text table that ferinax-cli drt writes.

#include <iosfwd>
#include <optional>
#include <string_view>

#include "analysis/Bar.h"
#include "analysis/drt/DrtLambda.h"
#include "analysis/drt/DrtPeaks.h"
#include "analysis/drt/DrtWatch.h"

namespace ferinax::drt {

struct DrtSettings {
    DrtOptions options;
    std::optional<double> lambda; // a given value; none: chosen by `method`
    LambdaMethod method = LambdaMethod::Mgcv;
    bool band = false; // the credible band of gamma (DrtBand.h)
};

struct DrtAnalysis {
    DrtSettings settings;
    DrtSolution solution;
    DrtCurve curve;
    // How far each measured point lies from the DRT's model: (measured - model) * 100 / |Z|,
    // with |Z| the measured modulus, against the frequency in Hz (as the automatic Lin-KK test).
    std::vector<Bar> reResiduals, imResiduals;
};

// Refused, with the reason, for what the DRT cannot solve; ended with DrtStopped when `watch`
// asks it to stop.
Outcome<DrtAnalysis> analyseDrt(const Spectrum& measured, const DrtSettings& settings,
                                DrtWatch* watch = nullptr);

// The settings' words as ferinax-cli takes them ("mgcv", "gcv", "rgcv", "lcurve", "reim"; "both",
// "re", "im"; "gaussian", "invquadratic", "matern2"); nullopt for a word it does not know.
std::optional<LambdaMethod> lambdaMethodNamed(std::string_view name);
std::optional<DrtPart> partNamed(std::string_view name);
std::optional<DrtBasis> basisNamed(std::string_view name);

// "R_inf = ", "L = " (with the inductance only), "lambda = ", "R_pol = ", then "tau gamma" (with
// the band "tau gamma gamma_lo gamma_hi") and the fine grid in ascending tau, then
// "peak_tau peak_f peak_R" and the peaks; "%.17g", CR LF.
void writeDrtData(std::ostream& out, const DrtAnalysis& analysis);

} // namespace ferinax::drt
