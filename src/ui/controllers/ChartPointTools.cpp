// ChartController: the two point tools of the chart (coordinates and delete point) and the graph
// menu's commands that clear one curve or all of them.
#include "ui/controllers/ChartController.h"

#include <QLabel>
#include <QToolButton>
#include <qcustomplot.h>

#include "core/CurveCommands.h"
#include "ui/ChartCurve.h"
#include "ui/ImpForm.h"
#include "ui/MainChart.h"
#include "ui/Prompts.h"
#include "ui/controllers/EditController.h"
#include "ui/controllers/TableController.h"

namespace ferinax::ui {

namespace {

constexpr const char* DeleteCaption = "Delete";

} // namespace

// Each tool is on while its button is down; turning one on turns the other off.
void ChartController::SpeedButton8Click() {
    TImpForm& w = m_window;
    if (w.SpeedButton8->isChecked())
        w.SpeedButton7->setChecked(false);
    else
        clearReadout();
    // Runs after both buttons have settled. If SpeedButton7 was down and SpeedButton8 is pressed,
    // one button is still down and the cross cursor stays.
    updatePointCursor();
}

void ChartController::SpeedButton7Click() {
    TImpForm& w = m_window;
    if (w.SpeedButton7->isChecked()) {
        w.SpeedButton8->setChecked(false);
        // Removes what the other tool may have left in the labels. Switching this tool off needs
        // no such step.
        clearReadout();
    }
    updatePointCursor();
}

void ChartController::updatePointCursor() {
    TImpForm& w = m_window;
    if (w.SpeedButton7->isChecked() || w.SpeedButton8->isChecked())
        w.Chart1->setCursor(Qt::CrossCursor);
    else
        w.Chart1->unsetCursor();
}

// Each label is emptied and shrunk to zero width but keeps its height, so it covers nothing while
// there is no read-out.
void ChartController::clearReadout() {
    TImpForm& w = m_window;
    for (QLabel* label : {w.Label34, w.Label35, w.Label51}) {
        label->clear();
        label->resize(0, label->height());
    }
}

// Can be called whether or not a tool is on. Both buttons are released first, so the cursor can be
// unset without asking updatePointCursor.
void ChartController::endPointModes() {
    TImpForm& w = m_window;
    w.SpeedButton7->setChecked(false);
    w.SpeedButton8->setChecked(false);
    w.Chart1->unsetCursor();
    clearReadout();
}

// Empties the drawn curve and reports it, but leaves the workspace's data alone and does not
// redraw; the callers do that.
void ChartController::clearFittedCurve() {
    TImpForm& w = m_window;
    w.Series2->clear();
    w.commandEvent(core::CommandEvent::FittedCurveCleared);
}

void ChartController::ClearExperimentalCurve1Click() {
    TImpForm& w = m_window;
    core::Workspace& ws = m_window.workspace();
    if (!w.prompts().confirm(DeleteCaption, "Delete experimental curve?")) return;
    // The fragment ends first, while the experimental spectrum is still there. The steps below
    // then clear the curve, its markers and the data.
    Button5Click();
    w.Series1->clear();
    clearFittedCurve();
    w.Series4->clear();
    w.Series5->clear();
    ws.ExperimentalSpectrum.clear();
    // Undo would bring back values that no curve shows.
    w.edits().clearHistory();
    endPointModes();
    w.commandEvent(core::CommandEvent::ExperimentalCurveCleared);
    // With no measured data left, the parameter table is switched to simulation mode.
    w.parameterTable().selectMode(core::Mode::Simulation);
    w.Label36->hide();
    w.Label37->hide();
    w.mainChart->redraw();
}

void ChartController::ClearSimulatedCurve1Click() {
    TImpForm& w = m_window;
    if (!w.prompts().confirm(DeleteCaption, "Delete simulated curve?")) return;
    w.Series3->clear();
    // Only SpeedButton8 is released. SpeedButton7 may stay down, so the cursor is worked out again
    // instead of simply unset, and remains a cross in that case.
    w.SpeedButton8->setChecked(false);
    clearReadout();
    updatePointCursor();
    w.commandEvent(core::CommandEvent::SimulatedCurveCleared);
    w.mainChart->redraw();
}

void ChartController::ClearFittedCurve1Click() {
    TImpForm& w = m_window;
    if (!w.prompts().confirm(DeleteCaption, "Delete fitted curve?")) return;
    // Clearing the fit also ends a running fragmentary analysis. That may already have emptied
    // Series2, and clearing it a second time does no harm.
    Button5Click();
    clearFittedCurve();
    w.Series4->clear();
    w.Series5->clear();
    w.mainChart->redraw();
}

void ChartController::Clear1Click() {
    core::Workspace& ws = m_window.workspace();
    // Copied before the core clears the workspace, since the flag may no longer tell afterwards
    // whether the fragment controls have to be taken down.
    const bool fragment = ws.fragmentMode;
    core::clearGraphAndCurves(ws);
    if (fragment) showFragmentEnded();
    showGraphCleared();
}

// Touches only the window, so the workspace must be cleared beforehand. The curves are emptied
// through drawReported because the core has already reported their events.
void ChartController::showGraphCleared() {
    TImpForm& w = m_window;
    w.edits().clearHistory();
    drawReported([&w] { w.mainChart->clearAll(); });
    endPointModes();
    w.Label36->hide();
    w.Label37->hide();
    w.parameterTable().showMode();
    w.mainChart->redraw();
}

} // namespace ferinax::ui
