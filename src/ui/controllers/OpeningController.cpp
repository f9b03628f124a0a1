#include "ui/controllers/OpeningController.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStringList>

#include "core/AxisRules.h"
#include "core/BoardAssembler.h"
#include "core/ProjectCommands.h"
#include "core/SpectrumCommands.h"
#include "data/DataFile.h"
#include "data/DataFormat.h"
#include "ui/ChartCurve.h"
#include "ui/ImpForm.h"
#include "ui/MainChart.h"
#include "ui/Prompts.h"
#include "ui/controllers/BoardController.h"
#include "ui/controllers/ChartController.h"
#include "ui/controllers/EditController.h"
#include "ui/controllers/FileController.h"
#include "ui/controllers/TableController.h"

namespace ferinax::ui {

namespace {

const QString ProjectFilter = "Ferinax Project (*.eis)";

// "All supported files" first, then the program's own layouts and one filter per instrument.
QString dataFileFilterText() {
    QStringList filters;
    for (const DataFileFilter& filter : dataFileFilters())
        filters << QString::fromStdString(filter.text());
    return filters.join(";;");
}

bool isProjectName(const QString& path) {
    return QFileInfo(path).suffix().compare("eis", Qt::CaseInsensitive) == 0;
}

} // namespace

// What the window shows of each step of opening a project; the core has run the step on the
// Workspace, with the command-state events of the curves it emptied and drew.
class WindowProjectView final : public core::ProjectView {
  public:
    WindowProjectView(TImpForm& window, OpeningController& opening)
        : m_window(window), m_opening(opening) {}

    void fragmentEnded() override { m_window.charts().showFragmentEnded(); }
    void modelCleared() override { m_window.board().showModelCleared(); }
    void graphCleared() override { m_window.charts().showGraphCleared(); }
    void spectraRead() override { m_opening.showReadSpectra(); }
    CircuitAssembler& replayTarget() override { return m_window.board().assembler(); }
    void settingsRead() override {
        m_window.showStatistics();
        m_window.showControls();
    }
    void tableRead() override {
        m_window.parameterTable().showMode();
        m_window.parameterTable().refreshTable();
    }

  private:
    TImpForm& m_window;
    OpeningController& m_opening;
};

OpeningController::OpeningController(TImpForm& window) : QObject(&window), m_window(window) {
    connect(window.ImportData1, &QAction::triggered, this, &OpeningController::Button2Click);
    connect(window.Button2, &QPushButton::clicked, this, &OpeningController::Button2Click);
    connect(window.OpenProject1, &QAction::triggered, this, &OpeningController::OpenProject1Click);
}

void OpeningController::Button2Click() {
    TImpForm& w = m_window;
    w.charts().Button5Click();
    const auto chosen = w.prompts().openFile(QString::fromStdString(w.workspace().DataFolder),
                                             dataFileFilterText());
    if (chosen && !readDataFile(*chosen)) return;
    showDataFileAxes();
    w.charts().ImZReZ1Click();
}

bool OpeningController::openDataFile(const QString& path) {
    m_window.charts().Button5Click();
    if (!readDataFile(path)) return false;
    showDataFileAxes();
    m_window.charts().ImZReZ1Click();
    return true;
}

bool OpeningController::readDataFile(const QString& path) {
    TImpForm& w = m_window;
    core::Workspace& ws = w.workspace();
    ws.DataFileName = path.toStdString();
    // The whole file is checked before anything is replaced: a bad file loses nothing.
    if (auto opened = core::openDataFile(ws, path.toStdString()); !opened) {
        w.prompts().message(QString::fromStdString(opened.message()));
        return false;
    }
    w.edits().clearHistory();
    w.Series1->clear();
    w.Series2->clear();
    w.showStatistics();
    w.Label36->hide();
    w.Label37->hide();
    w.Series1->setPoints(core::nyquistPoints(ws.ExperimentalSpectrum));
    w.commandEvent(core::CommandEvent::DataFileOpened);
    return true;
}

void OpeningController::showDataFileAxes() {
    TImpForm& w = m_window;
    core::Workspace& ws = w.workspace();
    w.mainChart->setAutomatic();
    ws.AutoScaleAxes = true;
    const core::CurvePoints shown = core::nyquistPoints(ws.ExperimentalSpectrum);
    if (ws.present.experimental) {
        if (auto fixed = core::dataFileRanges(shown.x, shown.y)) {
            w.mainChart->setFixed(*fixed);
            ws.AutoScaleAxes = false;
        }
    }
}

void OpeningController::OpenProject1Click() {
    TImpForm& w = m_window;
    const auto chosen =
        w.prompts().openFile(QString::fromStdString(w.workspace().DataFolder), ProjectFilter);
    if (chosen) return openProjectFile(*chosen);
    // A cancelled dialog ends fragmentary analysis and shows the Nyquist view.
    w.charts().Button5Click();
    w.charts().ImZReZ1Click();
}

void OpeningController::openProjectFile(const QString& path) {
    TImpForm& w = m_window;
    core::Workspace& ws = w.workspace();
    // A bad project is refused before anything has changed.
    const auto project = core::readProjectFile(path.toStdString());
    if (!project) {
        if (offerToOpenAsData(path)) return;
        return w.prompts().message(QString::fromStdString(project.message()));
    }
    WindowProjectView view(w, *this);
    Status applied;
    {
        QScopedValueRollback replaying(w.board().replayMode, true);
        applied = core::applyProject(ws, *project, view);
    }
    w.board().updateBoard();
    if (!applied) return w.prompts().message(QString::fromStdString(applied.message()));
    ws.DataFolder = core::folderOf(path.toStdString());
    w.charts().ImZReZ1Click();
    // A project saved during fragmentary analysis opens in it, with its bounds.
    if (ws.fragmentMode) w.charts().showFragmentControls();
    // The spectrum is the project's: the edits of the one before cannot be undone onto it.
    w.edits().clearHistory();
    w.files().markSaved();
}

void OpeningController::showReadSpectra() {
    TImpForm& w = m_window;
    const core::Workspace& ws = w.workspace();
    w.charts().drawReported([&w, &ws] {
        for (ChartCurve* curve : {w.Series1, w.Series2, w.Series3}) curve->clear();
        if (ws.present.experimental)
            w.Series1->setPoints(core::nyquistPoints(w.charts().measuredCurveSpectrum()));
        if (ws.present.fitted)
            w.Series2->setPoints(core::fittedViewPoints(core::PlotView::Nyquist, ws.FittedSpectrum,
                                                        ws.ExperimentalSpectrum));
        if (ws.present.simulated) w.Series3->setPoints(core::nyquistPoints(ws.SimulatedSpectrum));
    });
    w.charts().endPointModes();
    w.parameterTable().showMode();
    if (const auto fixed = core::projectRanges(ws))
        w.mainChart->setFixed(*fixed);
    else
        w.mainChart->setAutomatic();
}

// A spectrum chosen in "Open Project" by mistake: said for what it is, and opened as data if the
// user wants. A file named as a project stays a broken project.
bool OpeningController::offerToOpenAsData(const QString& path) {
    if (isProjectName(path)) return false;
    if (!ferinax::readDataFile(path.toStdString())) return false;
    if (m_window.prompts().confirm("Open Project", "This file holds a spectrum, not a project. "
                                                   "Open it as a data file?") &&
        readDataFile(path)) {
        showDataFileAxes();
        m_window.charts().ImZReZ1Click();
    }
    return true;
}

void OpeningController::openFromCommandLine(const QString& path) {
    if (isProjectName(path)) return openProjectFile(path);
    if (!readDataFile(path)) return;
    showDataFileAxes();
    m_window.charts().ImZReZ1Click();
}

} // namespace ferinax::ui
