// TImpForm: the commands that fill the chart: opening a data file, simulating, the Nyquist view
// and clearing the graph.
#include "ui/ImpForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "core/AxisRules.h"
#include "core/ControlSettings.h"
#include "core/CurveCommands.h"
#include "core/SpectrumCommands.h"
#include "data/DataFormat.h"
#include "ui/ChartCurve.h"
#include "ui/MainChart.h"
#include "ui/Prompts.h"
#include "ui/controllers/ChartController.h"
#include "ui/controllers/EditController.h"
#include "ui/controllers/TableController.h"

namespace ferinax::ui {

// Opening a data file and simulating take the same path: the core checks the input and fills the
// Workspace, the resulting spectrum becomes Nyquist points in a curve, and the axes are set before
// the Nyquist view is shown. AutoScaleAxes records in the Workspace whether a fixed range was
// found, so it has to be settled before that view is called. A refusal is shown as a message and
// ends the command early.
void TImpForm::processPendingEvents() {
    QApplication::processEvents();
}

namespace {

// "All supported files" first, then the program's own layouts and one filter per instrument.
QString dataFileFilterText() {
    QStringList filters;
    for (const DataFileFilter& filter : dataFileFilters())
        filters << QString::fromStdString(filter.text());
    return filters.join(";;");
}

} // namespace

// Only a failed read returns early. A cancelled dialog still goes on to set the axes for the
// spectrum already held and to show the Nyquist view.
void TImpForm::Button2Click() {
    m_charts->Button5Click();
    const auto chosen =
        m_prompts->openFile(QString::fromStdString(m_ws.DataFolder), dataFileFilterText());
    if (chosen && !readDataFile(*chosen)) return;
    showDataFileAxes();
    m_charts->ImZReZ1Click();
}

bool TImpForm::readDataFile(const QString& path) {
    m_ws.DataFileName = path.toStdString();
    // The whole file is checked before anything is replaced: a bad file loses nothing.
    if (auto opened = core::openDataFile(m_ws, path.toStdString()); !opened) {
        m_prompts->message(QString::fromStdString(opened.message()));
        return false;
    }
    // Earlier edits belong to the replaced spectrum and must not be undone onto the new one.
    m_edits->clearHistory();
    Series1->clear();
    Series2->clear();
    showStatistics();
    Label36->hide();
    Label37->hide();
    Series1->setPoints(core::nyquistPoints(m_ws.ExperimentalSpectrum));
    commandEvent(core::CommandEvent::DataFileOpened);
    return true;
}

// Starts from automatic axes and fixes them only when an experimental spectrum is present and
// dataFileRanges yields a range; otherwise AutoScaleAxes stays true.
void TImpForm::showDataFileAxes() {
    mainChart->setAutomatic();
    m_ws.AutoScaleAxes = true;
    const core::CurvePoints shown = core::nyquistPoints(m_ws.ExperimentalSpectrum);
    if (m_ws.present.experimental) {
        if (auto fixed = core::dataFileRanges(shown.x, shown.y)) {
            mainChart->setFixed(*fixed);
            m_ws.AutoScaleAxes = false;
        }
    }
}

void TImpForm::SimulateModel1Click() {
    PageControl1->setCurrentWidget(TabSheet3);
    // Lets the page change appear before the simulation occupies the thread.
    processPendingEvents();
    const SimulationSettings settings = core::simulationSettingsOf(projectControls());
    // Checked before Series3 is emptied, so refused settings leave the previous simulated curve on
    // the chart.
    const auto grid = core::checkSimulation(m_ws, settings);
    if (!grid) return m_prompts->message(QString::fromStdString(grid.message()));

    Series3->clear();
    mainChart->setAutomatic();
    // A failure from here on leaves Series3 empty and the axes automatic.
    if (auto run = core::simulate(m_ws, *grid, settings); !run)
        return m_prompts->message(QString::fromStdString(run.message()));

    mainChart->setBottomLogarithmic(false);
    commandEvent(core::CommandEvent::SimulationRun);
    mainChart->setTitles("-ImZ, Ohm", "ReZ Ohm");
    const core::CurvePoints points = core::nyquistPoints(m_ws.SimulatedSpectrum);
    Series3->setPoints(points);
    if (auto fixed = core::simulationRanges(points.x, points.y)) {
        mainChart->setFixed(*fixed);
        m_ws.AutoScaleAxes = false;
    }
    m_charts->ImZReZ1Click();
}

} // namespace ferinax::ui
