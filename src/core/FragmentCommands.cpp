/*
 * Switches the workspace between the whole measurement and a selected run of its points. While the
 * mode is on, FullSpectrum holds the whole and ExperimentalSpectrum the selection; enterFragment
 * must come before a bound is moved, and leaveFragment restores the whole.
 */
#include "core/FragmentCommands.h"

#include <algorithm>
#include <cassert>

#include "analysis/Fragment.h"

namespace ferinax::core {
namespace {

FragmentBounds selectFragment(Workspace& ws, FragmentBounds bounds) {
    assert(ws.fragmentMode);
    // Cut from FullSpectrum each time, so widening brings points back: after 3 to 5, bounds 2 to 8
    // regain the points dropped before. If the cut fails, the old bounds are returned and nothing
    // has changed.
    auto run = fragmentOf(ws.FullSpectrum, bounds);
    if (!run) return ws.fragment;
    ws.ExperimentalSpectrum = std::move(run).value();
    ws.fragment = bounds;
    return bounds;
}

} // namespace

Status enterFragment(Workspace& ws) {
    if (ws.fragmentMode) return fail("Fragmentary analysis is already on");
    auto bounds = initialFragmentBounds(ws.ExperimentalSpectrum);
    if (!bounds) return fail(bounds.message());
    // Reached only with valid bounds, so a failure leaves the workspace as it was.
    ws.FullSpectrum = ws.ExperimentalSpectrum;
    ws.fragment = *bounds;
    ws.fragmentMode = true;
    return {};
}

FragmentBounds moveLowerBound(Workspace& ws, int position) {
    return selectFragment(ws, withLowerBound(ws.fragment, position));
}

FragmentBounds moveUpperBound(Workspace& ws, int position) {
    return selectFragment(ws, withUpperBound(ws.fragment, position));
}

void leaveFragment(Workspace& ws) {
    if (!ws.fragmentMode) return;
    // Must precede the clear, which would otherwise empty the only whole copy.
    ws.ExperimentalSpectrum = ws.FullSpectrum;
    ws.FullSpectrum.clear();
    ws.fragmentMode = false;
    ws.fragment = FragmentBounds{};
    ws.FitFragmentBounds = {0, 0};
}

// With 10 fitted points, a fragment of 6 and a whole of 10, 6 are drawn and the answer is false.
bool fittedCurveCoversWholeSpectrum(const Workspace& ws) {
    // The fitted curve is drawn at the fragment's frequencies, as far as the fit reaches.
    const std::size_t drawn = std::min(ws.FittedSpectrum.size(), ws.ExperimentalSpectrum.size());
    return ws.present.fitted && drawn == ws.FullSpectrum.size();
}

} // namespace ferinax::core
