/*
 * Handles the series of spectra kept in the Workspace: opens and saves it, fits it in the
 * background and takes over edits made in the panel. A change goes into ws.series first, and
 * showSeries then redraws the views from it. A fit starts in FitSeries1Click, which keeps the
 * template in m_running and starts the runner; the runner's finished signal leads to fitFinished,
 * which takes the results in with that same template.
 */
#include "ui/controllers/SeriesController.h"

#include <QAction>
#include <QFileInfo>
#include <QTableWidget>

#include "common/NumberText.h"
#include "core/CommandRules.h"
#include "core/PlotData.h"
#include "core/SeriesFile.h"
#include "ui/ChartCurve.h"
#include "ui/ImpForm.h"
#include "ui/Prompts.h"
#include "ui/SeriesDrtWindow.h"
#include "ui/SeriesFitRunner.h"
#include "ui/SeriesPanel.h"
#include "ui/SeriesParametersWindow.h"
#include "ui/controllers/FitController.h"
#include "ui/controllers/OpeningController.h"

namespace ferinax::ui {

namespace {

const QString SeriesFilter = "Series files (*.json)";
// Lets every file through, because one dialog serves both kinds; openChosen tells them apart by
// number and suffix.
const QString OpenSeriesFilter = "Data files, a series file (*.*)";

// Only a single .json file counts, in upper or lower case. "run.JSON" alone is read as a series
// file, but "run.json" chosen together with "a.txt" becomes one more data file of a new series.
bool isSeriesFile(const QStringList& paths) {
    return paths.size() == 1 &&
           QFileInfo(paths[0]).suffix().compare("json", Qt::CaseInsensitive) == 0;
}

std::vector<std::string> stdPaths(const QStringList& paths) {
    std::vector<std::string> result;
    for (const QString& path : paths) result.push_back(path.toStdString());
    return result;
}

} // namespace

// The QObject base gets no parent here, so the window's deletion of its children does not reach
// this controller; its owner has to end it. The runner is this controller's own child.
SeriesController::SeriesController(TImpForm& window) : m_window(window) {
    TImpForm& w = m_window;
    m_panel = new SeriesPanel(&w, w.FitSeries1, w.StopSeries1);
    m_runner = new SeriesFitRunner(this);
    connect(w.OpenSeries1, &QAction::triggered, this, &SeriesController::OpenSeries1Click);
    connect(w.SaveSeries1, &QAction::triggered, this, &SeriesController::SaveSeries1Click);
    connect(w.FitSeries1, &QAction::triggered, this, &SeriesController::FitSeries1Click);
    connect(w.StopSeries1, &QAction::triggered, this, &SeriesController::StopSeries1Click);
    connect(w.SeriesParameters1, &QAction::triggered, this,
            &SeriesController::SeriesParameters1Click);
    connect(w.SeriesDrt1, &QAction::triggered, this, &SeriesController::SeriesDrt1Click);
    connect(m_panel, &SeriesPanel::rowChosen, this, &SeriesController::showEntry);
    // Queued: the table is rebuilt after the edit that changed it has ended.
    connect(m_panel, &SeriesPanel::valueEdited, this, &SeriesController::editValue,
            Qt::QueuedConnection);
    connect(m_panel, &SeriesPanel::variableEdited, this, &SeriesController::editVariable);
    connect(m_panel, &SeriesPanel::moveRequested, this, &SeriesController::moveEntry);
    connect(m_panel, &SeriesPanel::timesRequested, this, &SeriesController::useMeasurementTimes);
    connect(m_runner, &SeriesFitRunner::fileProgressed, m_panel, &SeriesPanel::showFileProgress);
    connect(m_runner, &SeriesFitRunner::progressed, m_panel, &SeriesPanel::showTotalProgress);
    connect(m_runner, &SeriesFitRunner::finished, this, &SeriesController::fitFinished);
}

// The runner stops and waits for its fit; the panel and the windows are the window's children.
SeriesController::~SeriesController() = default;

// Null until the window is first opened, and null again if it is deleted, since m_parameters is a
// QPointer.
SeriesParametersWindow* SeriesController::parametersWindow() const {
    return m_parameters;
}

SeriesDrtWindow* SeriesController::drtWindow() const {
    return m_drt;
}

bool SeriesController::fitRunning() const {
    return m_runner->running();
}

void SeriesController::OpenSeries1Click() {
    TImpForm& w = m_window;
    const auto chosen =
        w.prompts().openFiles(QString::fromStdString(w.workspace().DataFolder), OpenSeriesFilter);
    if (chosen) openChosen(*chosen);
}

void SeriesController::openChosen(const QStringList& paths) {
    core::Workspace& ws = m_window.workspace();
    if (isSeriesFile(paths)) {
        // Read into a local first, so a file that cannot be read leaves the present series as it
        // was.
        auto read = core::readSeriesFile(paths[0].toStdString());
        if (!read) return m_window.prompts().message(QString::fromStdString(read.message()));
        ws.series = std::move(*read);
    } else {
        ws.series = core::seriesOfFiles(stdPaths(paths));
    }
    showSeries();
    m_panel->show();
    m_panel->raise();
    // Reported only once the new series is in the Workspace; a refused file has returned earlier
    // and raises no event.
    m_window.commandEvent(core::CommandEvent::SeriesOpened);
}

// Called after each change to ws.series in this controller. The DRT window is not refreshed here:
// it gets the series only when SeriesDrt1Click runs its analysis.
void SeriesController::showSeries() {
    m_panel->showSeries(m_window.workspace().series);
    if (m_parameters) m_parameters->showSeries(m_window.workspace().series);
}

void SeriesController::SaveSeries1Click() {
    TImpForm& w = m_window;
    const auto path =
        w.prompts().saveFileWith(QString::fromStdString(w.workspace().DataFolder),
                                 {"Save Series", "series.json", SeriesFilter, "json"});
    // A cancelled dialog ends without a message; only a failed write shows one.
    if (!path) return;
    if (auto saved = core::saveSeriesFile(w.workspace().series, path->toStdString()); !saved)
        w.prompts().message(QString::fromStdString(saved.message()));
}

void SeriesController::FitSeries1Click() {
    TImpForm& w = m_window;
    core::Workspace& ws = w.workspace();
    // A second start during a fit and an empty series are ignored silently; the checks after this
    // one tell the user why no fit starts.
    if (fitRunning() || ws.series.empty()) return;
    if (const std::string reason = core::fitSeriesUnavailableReason(ws); !reason.empty())
        return w.prompts().message(QString::fromStdString(reason));
    const core::SeriesTemplate t = core::seriesTemplateOf(ws);
    const auto fitTemplate = core::fitTemplateOf(t);
    if (!fitTemplate) return w.prompts().message(QString::fromStdString(fitTemplate.message()));
    // Kept until the fit ends, because the circuit and table in the Workspace may change meanwhile
    // and the results must be read against what was fitted. Template, panel and command state are
    // all set before run, so fitFinished finds them in place however soon it comes.
    m_running = t;
    m_panel->showFitStarted(static_cast<int>(ws.series.entries.size()));
    w.commandEvent(core::CommandEvent::SeriesFitStarted);
    m_runner->run(*fitTemplate, ws.series.files(), m_panel->chained());
}

// Only passes the request on. The panel, the template and the command state are put back in
// fitFinished, not here.
void SeriesController::StopSeries1Click() {
    m_runner->stop();
}

// Needs the template that FitSeries1Click stored: dereferencing an empty optional is undefined, so
// finished must come once for each started fit.
void SeriesController::fitFinished(const std::vector<core::BatchRow>& rows) {
    core::Workspace& ws = m_window.workspace();
    core::takeResults(ws.series, rows, *m_running);
    m_running.reset();
    m_panel->showFitEnded();
    showSeries();
    m_window.commandEvent(core::CommandEvent::SeriesFitEnded);
    // Emitted last, so a listener finds the results taken in, the panel redrawn and the command
    // state updated.
    emit fitEnded();
}

// Opening the row's file replaces the measured spectrum, so nothing happens while a fit command is
// active. Rows outside the series are ignored too: with three entries only 0 to 2 pass, and -1
// does not.
void SeriesController::showEntry(int row) {
    TImpForm& w = m_window;
    core::Workspace& ws = w.workspace();
    if (w.fitting().fitActive() || row < 0 || row >= static_cast<int>(ws.series.entries.size()))
        return;
    // A reference into ws.series that is still used after openDataFile, so opening a data file
    // must leave the series' entries in place.
    const core::SeriesEntry& entry = ws.series.entries[static_cast<std::size_t>(row)];
    if (!w.opening().openDataFile(QString::fromStdString(entry.path))) return;
    // The file may have changed since it was fitted. If the stored curve has 61 points and the
    // spectrum just read has 60, the data is shown without the curve.
    if (!entry.fitted() || entry.result->fitted.size() != ws.ExperimentalSpectrum.size()) return;
    // The series' fit of this file, shown as a fit of the opened spectrum is.
    ws.FittedSpectrum = entry.result->fitted;
    // Keeps the measured spectrum that this fitted curve goes with beside it.
    ws.fittedMeasurement = ws.ExperimentalSpectrum;
    w.Series2->setPoints(core::nyquistPoints(ws.FittedSpectrum));
}

// Spaces around the number are dropped, so " 25 " is stored as 25. A text that is no number leaves
// the stored value alone, and the redraw at the end puts that value back in the table.
void SeriesController::editValue(int row, const QString& text) {
    core::Workspace& ws = m_window.workspace();
    const auto value = parseReal(text.trimmed().toStdString());
    if (!value)
        m_window.prompts().message("'" + text + "' is not a number");
    else
        ws.series.entries.at(static_cast<std::size_t>(row)).value = *value;
    showSeries();
}

void SeriesController::editVariable(const QString& name) {
    core::Workspace& ws = m_window.workspace();
    // A blank or unchanged name alters nothing, but the redraw makes the panel show the stored
    // name again.
    if (name.trimmed().isEmpty() || name.toStdString() == ws.series.variable) return showSeries();
    ws.series.variable = name.toStdString();
    showSeries();
}

void SeriesController::useMeasurementTimes() {
    if (auto used = core::useMeasurementTimes(m_window.workspace().series); !used)
        m_window.prompts().message(QString::fromStdString(used.message()));
    showSeries();
}

void SeriesController::moveEntry(int from, int to) {
    // A move during a fit is ignored, so it cannot change the order in which the files were handed
    // to the runner.
    if (fitRunning()) return;
    core::moveEntry(m_window.workspace().series, static_cast<std::size_t>(from),
                    static_cast<std::size_t>(to));
    showSeries();
    // Done after the redraw, so that the current row is the moved entry at its new place.
    m_panel->table()->setCurrentCell(to, 0);
}

void SeriesController::SeriesParameters1Click() {
    // Made on first use and then reused; if the window has been deleted, the QPointer is null and
    // a new one is made.
    if (!m_parameters) m_parameters = new SeriesParametersWindow(&m_window, m_window.prompts());
    m_parameters->showSeries(m_window.workspace().series);
    m_parameters->show();
    m_parameters->raise();
}

void SeriesController::SeriesDrt1Click() {
    if (!m_drt) m_drt = new SeriesDrtWindow(&m_window, m_window.prompts());
    m_drt->show();
    m_drt->raise();
    // The analysis is run again on every request, over the series as it is now, with the window
    // already shown.
    m_drt->analyse(m_window.workspace().series);
}

} // namespace ferinax::ui
