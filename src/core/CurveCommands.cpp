/*
 * Changes the Workspace's curves, mode and fragment and reports the changes as command events. The
 * presence flag is written before the event, because the rules' conditions read the Workspace when
 * the event is applied.
 */
#include "core/CurveCommands.h"

#include "core/FragmentCommands.h"
#include "core/ModelCommands.h"
#include "core/SpectrumCommands.h"

namespace ferinax::core {
namespace {

bool& presence(Workspace& ws, Curve curve) {
    switch (curve) {
    case Curve::Experimental: return ws.present.experimental;
    case Curve::Fitted: return ws.present.fitted;
    case Curve::Simulated: break;
    }
    return ws.present.simulated;
}

} // namespace

void curveDrawn(Workspace& ws, Curve curve) {
    presence(ws, curve) = true;
    switch (curve) {
    case Curve::Experimental:
        // Comes before ExperimentalDrawn, because the rule for Subtractequivalentcircuit1 on that
        // event requires Fitting mode.
        if (experimentalCurveSelectsFitting(ws)) selectMode(ws, Mode::Fitting);
        return applyCommandEvent(ws, CommandEvent::ExperimentalDrawn);
    case Curve::Fitted: return applyCommandEvent(ws, CommandEvent::FittedDrawn);
    case Curve::Simulated: return applyCommandEvent(ws, CommandEvent::SimulatedDrawn);
    }
}

void curveEmptied(Workspace& ws, Curve curve) {
    presence(ws, curve) = false;
    switch (curve) {
    case Curve::Experimental: return applyCommandEvent(ws, CommandEvent::ExperimentalEmptied);
    case Curve::Fitted: return applyCommandEvent(ws, CommandEvent::FittedEmptied);
    case Curve::Simulated: return applyCommandEvent(ws, CommandEvent::SimulatedEmptied);
    }
}

bool selectMode(Workspace& ws, Mode mode) {
    if (ws.mode == mode) return false;
    if (mode == Mode::Fitting)
        switchToFitting(ws);
    else
        switchToSimulation(ws);
    return true;
}

void clearModelAndCurves(Workspace& ws) {
    curveEmptied(ws, Curve::Fitted);
    curveEmptied(ws, Curve::Simulated);
    // The measured curve outlives the model and decides the mode.
    selectMode(ws, ws.present.experimental ? Mode::Fitting : Mode::Simulation);
    clearModel(ws);
}

void clearGraphAndCurves(Workspace& ws) {
    // Comes first because FragmentEnded turns Partialanalysis1 and SpeedButton3 on; the later
    // GraphCleared event turns them off again.
    endFragmentaryAnalysis(ws);
    clearGraph(ws);
    for (Curve curve : {Curve::Experimental, Curve::Fitted, Curve::Simulated})
        curveEmptied(ws, curve);
    applyCommandEvent(ws, CommandEvent::GraphCleared);
    selectMode(ws, Mode::Simulation);
}

bool endFragmentaryAnalysis(Workspace& ws) {
    if (!ws.fragmentMode) return false;
    if (!fittedCurveCoversWholeSpectrum(ws)) {
        curveEmptied(ws, Curve::Fitted);
        // FittedEmptied turned off only ShowResiduals1; this event also turns off
        // Savefittedspectrum1 and ClearFittedCurve1.
        applyCommandEvent(ws, CommandEvent::FittedCurveCleared);
    }
    // Has to precede FragmentEnded: while fragmentMode is set, experimentalSubtractable is false
    // and Subtractequivalentcircuit1 would be turned off.
    leaveFragment(ws);
    applyCommandEvent(ws, CommandEvent::FragmentEnded);
    return true;
}

} // namespace ferinax::core
