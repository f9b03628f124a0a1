/*
 * Runs fits on the workspace and records their outcome in it. Single and many-start fits both pass
 * through keepFitResult, which also serves a fit run as a job, so the workspace is updated the
 * same way on each route. The measurement stored there is what fitIsStale later compares with.
 */
#include "core/FitCommands.h"

#include <algorithm>

namespace ferinax::core {
namespace {

FitContext context(Workspace& ws) {
    return {ws.engine, ws.form, ws.table, ws.ExperimentalSpectrum, ws.formulas};
}

} // namespace

// A failed result is handed back before the first write to the workspace.
Outcome<FitResult> keepFitResult(Workspace& ws, Outcome<FitResult> result) {
    if (!result) return result;
    ws.FittedSpectrum = result->FittedSpectrum;
    std::copy(result->statistics.begin(), result->statistics.end(), ws.statistics.begin());
    // Written after the copy, so that the copied lines cannot replace the iteration line in slot
    // 6.
    if (result->iterationLine) ws.statistics[6] = *result->iterationLine;
    if (result->FitFragmentBounds)
        ws.FitFragmentBounds = {result->FitFragmentBounds->lower, result->FitFragmentBounds->upper};
    ws.fitOutOfDate = false;
    // The whole measurement is kept in either mode, so moving a fragment bound, which changes
    // ExperimentalSpectrum alone, does not make the fit stale.
    ws.fittedMeasurement = ws.fragmentMode ? ws.FullSpectrum : ws.ExperimentalSpectrum;
    ws.fitDone = true;
    // Reads the parameter names from ws.table, so the fit's table must be in the workspace by now.
    ws.lastFit = fitDetailsOf(*result, ws.table, ws.engine.ResultValues);
    return result;
}

Outcome<FitPlan> checkFit(Workspace& ws, const FitSettings& settings) {
    return validateFit(settings, context(ws));
}

Outcome<FitResult> fit(Workspace& ws, const FitSettings& settings, const FitPlan& plan) {
    return keepFitResult(ws, runFit(settings, plan, context(ws)));
}

Outcome<FitResult> fitFromManyStarts(Workspace& ws, const FitSettings& settings,
                                     const FitPlan& plan, const ManyStartsOptions& options,
                                     ManyStartsControl* control) {
    return keepFitResult(ws, runFitFromManyStarts(settings, plan, context(ws), options, control));
}

bool fitIsStale(const Workspace& ws) {
    const Spectrum& measured = ws.fragmentMode ? ws.FullSpectrum : ws.ExperimentalSpectrum;
    return ws.present.fitted && measured != ws.fittedMeasurement;
}

void restorePreviousValues(Workspace& ws) {
    RestorePreviousValues(ws.engine, ws.table);
}

} // namespace ferinax::core
