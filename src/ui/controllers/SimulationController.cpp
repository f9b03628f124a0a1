/*
 * Runs a simulation of the circuit and draws it as a Nyquist curve. The one slot checks the
 * settings, clears the old curve, lets the core evaluate the circuit and then sets the axes and
 * points.
 */
#include "ui/controllers/SimulationController.h"

#include <QAction>
#include <QTabWidget>

#include "core/AxisRules.h"
#include "core/ControlSettings.h"
#include "core/SpectrumCommands.h"
#include "ui/ChartCurve.h"
#include "ui/ImpForm.h"
#include "ui/MainChart.h"
#include "ui/Prompts.h"
#include "ui/controllers/ChartController.h"

namespace ferinax::ui {

SimulationController::SimulationController(TImpForm& window) : QObject(&window), m_window(window) {
    connect(window.SimulateModel1, &QAction::triggered, this,
            &SimulationController::SimulateModel1Click);
}

void SimulationController::SimulateModel1Click() {
    TImpForm& w = m_window;
    core::Workspace& ws = w.workspace();
    w.PageControl1->setCurrentWidget(w.TabSheet3);
    // The evaluation below runs on this thread, so the page change gets its chance to show first.
    w.processPendingEvents();
    const SimulationSettings settings = core::simulationSettingsOf(ws.controls);
    // Checked before anything is cleared: refused settings leave the last simulated curve
    // standing.
    const auto grid = core::checkSimulation(ws, settings);
    if (!grid) return w.prompts().message(QString::fromStdString(grid.message()));

    w.Series3->clear();
    w.mainChart->setAutomatic();
    // A failure here comes after the clearing, so the chart stays without a simulated curve.
    if (auto run = core::simulate(ws, *grid, settings); !run)
        return w.prompts().message(QString::fromStdString(run.message()));

    w.mainChart->setBottomLogarithmic(false);
    w.commandEvent(core::CommandEvent::SimulationRun);
    w.mainChart->setTitles("-ImZ, Ohm", "ReZ Ohm");
    const core::CurvePoints points = core::nyquistPoints(ws.SimulatedSpectrum);
    w.Series3->setPoints(points);
    // Without ranges from the core, the automatic axes set above stay.
    if (auto fixed = core::simulationRanges(points.x, points.y)) {
        w.mainChart->setFixed(*fixed);
        ws.AutoScaleAxes = false;
    }
    w.charts().ImZReZ1Click();
}

} // namespace ferinax::ui
