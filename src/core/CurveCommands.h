#pragma once
// Which spectra the chart shows, and the window's commands that empty or fill several curves at
// once. A curve drawn with points or emptied is an event for the command-state rules; these
// functions keep the Workspace's presence flags and apply the events, for the window (whose chart
// reports its curves through them) and for the command line alike.

#include "core/Workspace.h"

namespace ferinax::core {

enum class Curve { Experimental, Fitted, Simulated };

// A curve drawn with points. A drawn experimental curve selects Fitting mode unless Simulation
// is selected and can be used.
void curveDrawn(Workspace& ws, Curve curve);
// A curve emptied (a redraw empties every curve first).
void curveEmptied(Workspace& ws, Curve curve);

// Checks a mode, running its switch when the mode changes. Returns whether it changed.
bool selectMode(Workspace& ws, Mode mode);

// "Clear Model" as the menu runs it: the fitted and the simulated curves emptied, the mode
// following the experimental curve (the switch runs while the old circuit still stands, so
// nothing it writes into the table survives), then clearModel.
void clearModelAndCurves(Workspace& ws);

// "Clear Graph" as the menu runs it: fragmentary analysis ended, the spectra forgotten, every
// curve emptied, then Simulation mode.
void clearGraphAndCurves(Workspace& ws);

// "(x)", the end of fragmentary analysis: the fitted curve goes unless it covers the whole
// spectrum, then leaveFragment. False, changing nothing, while fragmentary analysis is off.
bool endFragmentaryAnalysis(Workspace& ws);

} // namespace ferinax::core
