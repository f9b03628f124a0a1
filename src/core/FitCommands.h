#pragma once
// "Fit Model" and "Restore Previous Parameter Values" on the window's workspace. The window
// checks the settings, enters its fitting state, runs the fit and shows what it returns.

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

// The same in three steps, so that a window keeps its own thread responsive: the preparation
// (reads the table), the starts (any thread; they read only the circuit and the spectrum, which
// must not change meanwhile) and the best run's results into the workspace.
Outcome<ManyStartsJob> prepareManyStarts(Workspace& ws, const FitSettings& settings,
                                         const FitPlan& plan, const ManyStartsOptions& options);
ManyStartsResult runManyStarts(const Workspace& ws, const ManyStartsJob& job,
                               const ManyStartsOptions& options, ManyStartsControl* control);
Outcome<FitResult> finishManyStarts(Workspace& ws, const FitSettings& settings, const FitPlan& plan,
                                    ManyStartsResult runs);

// Column 3 back to what it held when the last fit started.
void restorePreviousValues(Workspace& ws);

} // namespace ferinax::core
