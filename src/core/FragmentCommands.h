#pragma once
// Fragmentary analysis on the Workspace: entering, moving either bound, leaving. The window
// calls these from its menu item, scroll bars and "(x)" button, then sets the scroll bars and
// markers to the bounds they return.

#include "common/Outcome.h"
#include "core/Workspace.h"

namespace ferinax::core {

// "Fragmentary Analysis": FullSpectrum takes the whole ExperimentalSpectrum and the bounds run
// from 1 to M. Fails, changing nothing, with fewer than 2 points or while already on.
Status enterFragment(Workspace& ws);

// A bound moved to a scroll bar position. The bound rules keep lower < upper; then
// ExperimentalSpectrum becomes points lower ... upper of FullSpectrum. Returns the bounds now in
// force, which the scroll bars take; a position outside 1 ... M changes nothing.
FragmentBounds moveLowerBound(Workspace& ws, int position);
FragmentBounds moveUpperBound(Workspace& ws, int position);

// Ends fragmentary analysis: the whole measured spectrum returns to ExperimentalSpectrum,
// FullSpectrum empties and FitFragmentBounds becomes 0, 0. Does nothing while it is off.
void leaveFragment(Workspace& ws);

// During fragmentary analysis: whether the fitted curve, drawn at the fragment's frequencies,
// has a point for each point of the whole spectrum. When it has not (a fit of a narrower
// fragment, or a fragment narrowed since), the curve goes when the fragment ends.
bool fittedCurveCoversWholeSpectrum(const Workspace& ws);

} // namespace ferinax::core
