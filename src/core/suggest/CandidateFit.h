#pragma once
// One candidate fitted to the spectrum: "LevMarq" from several starts (ManyStarts.h) within the
// candidate's wide limits, the run with the smallest sum of squares kept, with its criteria,
// covariance and flags.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/suggest/CandidateCircuit.h"
#include "core/suggest/Ranking.h"
#include "core/suggest/StartValues.h"
#include "fit/FitEngine.h"
#include "fit/ManyStarts.h"

namespace ferinax::core::suggest {

// What the fits of all candidates share.
struct FitSetup {
    const Spectrum& spectrum; // angular frequencies
    const SpectrumFeatures& features;
    Weighting weighting = Weighting::Amplitude;
    std::uint64_t seed = 1;
};

struct CandidateFit {
    bool ok = false;
    std::string message;         // why a fit gave no result
    std::vector<double> values;  // table order
    ParameterLimits limits;
    double chi2 = 0;             // S, the weighting's sum of squares at `values`
    int k = 0;                   // free parameters
    InformationCriteria criteria;
    std::optional<CovarianceResult> covariance;
    std::vector<CandidateFlag> flags;
    int starts = 0;              // starts run for it, all stages
    bool stopped = false;        // a Stop ended it before every start had run
};

// The weighting's sum of squares of the circuit at `values` over the spectrum (the objective
// every minimiser but "LevMarq" minimises); not finite when the circuit cannot be evaluated.
double sumOfSquares(const CircuitForm& form, const Spectrum& spectrum, Weighting weighting,
                    const std::vector<double>& values);

// The first fit: `informed` starts from the data (StartValues.h) and `spread` more drawn
// log-uniformly within the limits.
CandidateFit fitCandidate(const Candidate& candidate, const FitSetup& setup, int informed,
                          int spread, ManyStartsControl* control);

// A further fit from `spread` starts drawn within the limits (with a seed of their own), with
// the result so far as one more start; keeps the better of the two.
void refineCandidate(const Candidate& candidate, const FitSetup& setup, int spread,
                     ManyStartsControl* control, CandidateFit& fit);

// The rank key of a fitted candidate under a criterion.
RankKey rankKeyOf(const CandidateFit& fit, Criterion criterion);

} // namespace ferinax::core::suggest
