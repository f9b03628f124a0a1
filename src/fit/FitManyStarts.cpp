// "Fit from Many Starts": the minimiser from many points, the best result through the fit's steps.
#include <algorithm>

#include "fit/FitCommand.h"
#include "fit/FitSteps.h"
#include "fit/Minimisers.h"
#include "model/UFormulaCalc.h"

namespace ferinax {

// Prepares the engine once and packs the limits, formulas and starting points into a job, so the
// runs need no FitContext. The engine stays prepared afterwards, and finishManyStarts relies on
// its sized vectors and loaded limits.
Outcome<ManyStartsJob> prepareManyStarts(const FitSettings& settings, const FitPlan& plan,
                                         const FitContext& c, const ManyStartsOptions& options) {
    CoordOptim& e = c.engine;
    if (auto prepared = prepareEngine(settings, plan, c); !prepared)
        return fail(prepared.message());
    // "NM Simp" reads no starting point; its runs differ by their random seeds alone.
    const std::vector<double>& tableStart =
        plan.minimiser->startsFromTable ? e.CurrentPoint : e.PreviousValues;
    ManyStartsJob job;
    // The limits as the engine holds them (read again after the starting point).
    job.plan = plan;
    // prepareEngine may have read the limits again from the table, so the copy of the plan takes
    // the engine's values and the runs use the same limits as the final check in finishFit.
    job.plan.UpperLimit = e.UpperLimit;
    job.plan.LowerLimit = e.LowerLimit;
    job.starts = spreadStarts(tableStart, e.UpperLimit, e.LowerLimit, options.starts, options.seed);
    job.ReFormula = settings.ReFormula;
    job.ImFormula = settings.ImFormula;
    job.formulaSeparator = c.formulas.decimalSeparator();
    job.path = e.evaluationPath();
    return job;
}

ManyStartsResult runManyStartsJob(const ManyStartsJob& job, const CircuitForm& circuit,
                                  const Spectrum& measured, const ManyStartsOptions& options,
                                  ManyStartsControl* control) {
    const StartProblem problem{circuit,       measured,      job.plan,        job.ReFormula,
                               job.ImFormula, job.formulaSeparator, job.path};
    return runManyStarts(problem, job.starts, options, control);
}

// Needs the engine as prepareManyStarts left it. It puts the best run's values where a single fit
// would leave its own, then hands over to finishFit for the checks, the table and the statistics.
Outcome<FitResult> finishManyStarts(const FitSettings& settings, const FitPlan& plan,
                                    const FitContext& c, ManyStartsResult runs) {
    CoordOptim& e = c.engine;
    const StartRun* best = runs.bestRun();
    if (!best) {
        // Without a best run, the first message found in the order of the runs becomes the failure
        // text, and the general sentence serves only when no run left one.
        for (const StartRun& run : runs.runs)
            if (!run.messages.empty()) return fail(run.messages.front());
        return fail("No start reached a result");
    }
    for (const std::string& message : best->messages) e.showMessage(message);
    std::copy(best->result.begin(), best->result.end(), e.ResultValues.begin());
    // Shifted by one because index 0 is unused: the first result goes to index 1.
    if (plan.minimiser->usesOneBasedPoint)
        std::copy(best->result.begin(), best->result.end(), e.OneBasedPoint.begin() + 1);

    FitResult result;
    result.FitFragmentBounds = settings.fragment;
    result.iterationLine = best->iterationLine;
    // Moved last, after the final use of best, which was obtained from runs.
    result.manyStarts = std::move(runs);
    return finishFit(settings, c, std::move(result));
}

Outcome<FitResult> runFitFromManyStarts(const FitSettings& settings, const FitPlan& plan,
                                        const FitContext& c, const ManyStartsOptions& options,
                                        ManyStartsControl* control) {
    // A failed preparation returns here, before any run starts.
    auto job = prepareManyStarts(settings, plan, c, options);
    if (!job) return fail(job.message());
    return finishManyStarts(settings, plan, c,
                            runManyStartsJob(*job, c.circuit, c.experimental, options, control));
}

} // namespace ferinax
