#include "core/suggest/CandidateFit.h"

#include <cmath>
#include <limits>

#include "fit/FitPlan.h"
#include "fit/Minimisers.h"
#include "model/CircuitSweep.h"

namespace ferinax::core::suggest {
namespace {

// Every candidate draws other starting points: FNV-1a of its shape, mixed with the seed.
std::uint64_t candidateSeed(const Candidate& c, std::uint64_t seed, std::uint64_t stage) {
    std::uint64_t hash = 0xcbf29ce484222325ULL ^ (seed * 0x9E3779B97F4A7C15ULL) ^ stage;
    for (char ch : c.shape) hash = (hash ^ static_cast<unsigned char>(ch)) * 0x100000001b3ULL;
    return hash;
}

FitPlan planOf(const Candidate& c, const FitSetup& setup, const ParameterLimits& limits) {
    FitPlan plan;
    plan.minimiser = findMinimiser("LevMarq");
    plan.MaxIterations = 10000;
    plan.FitFunction = setup.weighting;
    plan.ParamCount = c.parameterCount();
    plan.PointCount = static_cast<int>(setup.spectrum.size());
    plan.UpperLimit = limits.upper;
    plan.LowerLimit = limits.lower;
    return plan;
}

int freeCount(const ParameterLimits& limits) {
    int k = 0;
    for (std::size_t i = 0; i < limits.upper.size(); ++i) k += limits.upper[i] != limits.lower[i];
    return k;
}

// The run with the smallest sum of squares; false when none has a finite one.
bool takeBest(const Candidate& c, const FitSetup& setup, const ManyStartsResult& runs,
              CandidateFit& fit) {
    bool improved = false;
    for (const StartRun& run : runs.runs) {
        if (!run.ok) continue;
        const double S = sumOfSquares(c.form, setup.spectrum, setup.weighting, run.result);
        if (!std::isfinite(S) || (fit.ok && !(S < fit.chi2))) continue;
        fit.ok = improved = true;
        fit.chi2 = S;
        fit.values = run.result;
    }
    if (!fit.ok && fit.message.empty())
        for (const StartRun& run : runs.runs)
            if (!run.messages.empty()) fit.message = run.messages.front();
    return improved;
}

// Criteria, covariance and flags of the values kept.
void appraise(const Candidate& c, const FitSetup& setup, CandidateFit& fit) {
    fit.k = freeCount(fit.limits);
    fit.criteria =
        informationCriteria(fit.chi2, static_cast<int>(setup.spectrum.size()), fit.k);
    const auto covariance = parameterCovariance({c.form, setup.spectrum, setup.weighting,
                                                 fit.values, fit.limits.upper, fit.limits.lower,
                                                 c.names, nullptr});
    fit.covariance.reset();
    if (covariance) fit.covariance = *covariance;
    fit.flags = flagsOf(covariance, fit.values, fit.limits.upper, fit.limits.lower, c.names);
}

ManyStartsResult run(const Candidate& c, const FitSetup& setup, const ParameterLimits& limits,
                     const std::vector<std::vector<double>>& starts, ManyStartsControl* control) {
    const FitPlan plan = planOf(c, setup, limits);
    const StartProblem problem{c.form, setup.spectrum, plan};
    ManyStartsOptions options;
    options.starts = static_cast<int>(starts.size());
    options.workers = 1; // the search runs one candidate per worker
    return runManyStarts(problem, starts, options, control);
}

// The first of `starts` and `spread` - 0 more drawn within the limits.
void addSpread(std::vector<std::vector<double>>& starts, const ParameterLimits& limits,
               int spread, std::uint64_t seed) {
    if (spread <= 0 || starts.empty()) return;
    auto drawn = spreadStarts(starts.front(), limits.upper, limits.lower, spread + 1, seed);
    starts.insert(starts.end(), drawn.begin() + 1, drawn.end());
}

} // namespace

double sumOfSquares(const CircuitForm& form, const Spectrum& spectrum, Weighting weighting,
                    const std::vector<double>& values) {
    CircuitSweep sweep(CircuitSweep::Variant::Plain);
    sweep.prepare(form, spectrum.frequency, nullptr);
    if (sweep.evaluatePlain(values) != Evaluation::Ok)
        return std::numeric_limits<double>::quiet_NaN();
    const auto re = sweep.re(), negIm = sweep.negIm();
    double S = 0;
    for (std::size_t j = 0; j < spectrum.size(); ++j)
        S += weightedTerm(weighting, spectrum.re[j], spectrum.negIm[j], {re[j], negIm[j]});
    return S;
}

CandidateFit fitCandidate(const Candidate& c, const FitSetup& setup, int informed, int spread,
                          ManyStartsControl* control) {
    CandidateFit fit;
    fit.limits = limitsOf(c, setup.features.range);
    auto starts = informedStarts(c, setup.features, fit.limits, informed);
    addSpread(starts, fit.limits, spread, candidateSeed(c, setup.seed, 0));
    const ManyStartsResult runs = run(c, setup, fit.limits, starts, control);
    fit.starts = runs.finished;
    fit.stopped = runs.stopped && runs.finished < static_cast<int>(starts.size());
    if (takeBest(c, setup, runs, fit)) appraise(c, setup, fit);
    return fit;
}

void refineCandidate(const Candidate& c, const FitSetup& setup, int spread,
                     ManyStartsControl* control, CandidateFit& fit) {
    if (!fit.ok || spread <= 0) return;
    std::vector<std::vector<double>> starts = {fit.values};
    addSpread(starts, fit.limits, spread, candidateSeed(c, setup.seed, 1 + fit.starts));
    const ManyStartsResult runs = run(c, setup, fit.limits, starts, control);
    fit.starts += runs.finished;
    fit.stopped = fit.stopped || (runs.stopped && runs.finished < static_cast<int>(starts.size()));
    if (takeBest(c, setup, runs, fit)) appraise(c, setup, fit);
}

RankKey rankKeyOf(const CandidateFit& fit, Criterion criterion) {
    return {!fit.flags.empty(),
            criterion == Criterion::Bic ? fit.criteria.bic : fit.criteria.aic, fit.k};
}

} // namespace ferinax::core::suggest
