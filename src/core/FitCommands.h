#pragma once
// "Fit Model" and "Restore Previous Parameter Values" on a workspace, on the caller's thread. A
// window checks the settings, enters its fitting state and runs the fit as a FitJob.

#include "common/Outcome.h"
#include "core/Workspace.h"
#include "fit/FitCommand.h"

namespace ferinax::core {

// The settings in the program's order. A failure is a message and nothing has changed
// ("Limits error" is only shown, and the fit goes on with the limits read so far).
Outcome<FitPlan> checkFit(Workspace& ws, const FitSettings& settings);

// The minimiser, the results in the table's columns 3 and 4, the fitted spectrum, the statistics
// lines and the fragment the fit ran on. A failure ("Invalid Initial Values", a formula error)
// leaves the fitted spectrum and the statistics as they were.
Outcome<FitResult> fit(Workspace& ws, const FitSettings& settings, const FitPlan& plan);

// The same from many starting points on worker threads (see runFitFromManyStarts).
Outcome<FitResult> fitFromManyStarts(Workspace& ws, const FitSettings& settings,
                                     const FitPlan& plan, const ManyStartsOptions& options,
                                     ManyStartsControl* control = nullptr);

// A finished fit's spectrum, statistics, fragment and details into the workspace; a failure
// leaves it as it was.
Outcome<FitResult> keepFitResult(Workspace& ws, Outcome<FitResult> result);

// Column 3 back to what it held when the last fit started.
void restorePreviousValues(Workspace& ws);

// The fitted curve is shown but the measured spectrum was edited since the fit: the curve and
// the statistics belong to the spectrum as it was. Undoing the edits makes them current again.
bool fitIsStale(const Workspace& ws);

} // namespace ferinax::core
