#include "core/FitCommands.h"

#include <algorithm>

namespace ferinax::core {
namespace {

FitContext context(Workspace& ws) {
    return {ws.engine, ws.form, ws.table, ws.ExperimentalSpectrum, ws.formulas};
}

// A finished fit's spectrum, statistics and fragment into the workspace.
Outcome<FitResult> keep(Workspace& ws, Outcome<FitResult> result) {
    if (!result) return result;
    ws.FittedSpectrum = result->FittedSpectrum;
    std::copy(result->statistics.begin(), result->statistics.end(), ws.statistics.begin());
    if (result->iterationLine) ws.statistics[6] = *result->iterationLine;
    if (result->FitFragmentBounds)
        ws.FitFragmentBounds = {result->FitFragmentBounds->lower, result->FitFragmentBounds->upper};
    ws.fitOutOfDate = false;
    ws.fitDone = true;
    ws.lastFit = fitDetailsOf(*result, ws.table, ws.engine.ResultValues);
    return result;
}

} // namespace

Outcome<FitPlan> checkFit(Workspace& ws, const FitSettings& settings) {
    return validateFit(settings, context(ws));
}

Outcome<FitResult> fit(Workspace& ws, const FitSettings& settings, const FitPlan& plan) {
    return keep(ws, runFit(settings, plan, context(ws)));
}

Outcome<ManyStartsJob> prepareManyStarts(Workspace& ws, const FitSettings& settings,
                                         const FitPlan& plan, const ManyStartsOptions& options) {
    return ferinax::prepareManyStarts(settings, plan, context(ws), options);
}

ManyStartsResult runManyStarts(const Workspace& ws, const ManyStartsJob& job,
                               const ManyStartsOptions& options, ManyStartsControl* control) {
    return runManyStartsJob(job, ws.form, ws.ExperimentalSpectrum, options, control);
}

Outcome<FitResult> finishManyStarts(Workspace& ws, const FitSettings& settings, const FitPlan& plan,
                                    ManyStartsResult runs) {
    return keep(ws, ferinax::finishManyStarts(settings, plan, context(ws), std::move(runs)));
}

Outcome<FitResult> fitFromManyStarts(Workspace& ws, const FitSettings& settings,
                                     const FitPlan& plan, const ManyStartsOptions& options,
                                     ManyStartsControl* control) {
    return keep(ws, runFitFromManyStarts(settings, plan, context(ws), options, control));
}

void restorePreviousValues(Workspace& ws) {
    RestorePreviousValues(ws.engine, ws.table);
}

} // namespace ferinax::core
