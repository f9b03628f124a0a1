#include "core/FitCommands.h"

#include <algorithm>

namespace ferinax::core {
namespace {

FitContext context(Workspace& ws) {
    return {ws.engine, ws.form, ws.table, ws.ExperimentalSpectrum, ws.formulas};
}

} // namespace

Outcome<FitPlan> checkFit(Workspace& ws, const FitSettings& settings) {
    return validateFit(settings, context(ws));
}

Outcome<FitResult> fit(Workspace& ws, const FitSettings& settings, const FitPlan& plan) {
    auto result = runFit(settings, plan, context(ws));
    if (!result) return result;
    ws.FittedSpectrum = result->FittedSpectrum;
    std::copy(result->statistics.begin(), result->statistics.end(), ws.statistics.begin());
    if (result->iterationLine) ws.statistics[6] = *result->iterationLine;
    if (result->FitFragmentBounds)
        ws.FitFragmentBounds = {result->FitFragmentBounds->lower, result->FitFragmentBounds->upper};
    ws.fitOutOfDate = false;
    ws.fitDone = true;
    return result;
}

void restorePreviousValues(Workspace& ws) {
    RestorePreviousValues(ws.engine, ws.table);
}

} // namespace ferinax::core
