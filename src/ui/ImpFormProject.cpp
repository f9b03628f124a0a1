// TImpForm: "Save Project" and "Open Project", and files named on the command line. The core
// checks a project as a whole before anything changes; the window's part of opening it (the
// board, the curves, the controls) is the WindowProjectView below.
#include "ui/ImpForm.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QToolButton>

#include "core/BoardAssembler.h"
#include "core/FragmentCommands.h"
#include "core/ProjectCommands.h"
#include "core/SpectrumCommands.h"
#include "data/DataFile.h"
#include "ui/ChartCurve.h"
#include "ui/MainChart.h"
#include "ui/Prompts.h"
#include "ui/controllers/ChartController.h"
#include "ui/controllers/BoardController.h"
#include "ui/controllers/EditController.h"
#include "ui/controllers/FileController.h"
#include "ui/controllers/FitController.h"
#include "ui/controllers/TableController.h"

namespace ferinax::ui {

namespace {

const QString ProjectFilter = "Ferinax Project (*.eis)";

} // namespace

// What the window shows of each step of opening a project; the core has run the step on the
// Workspace, with the command-state events of the curves it emptied and drew.
class WindowProjectView final : public core::ProjectView {
  public:
    explicit WindowProjectView(TImpForm& form) : m_form(form) {}

    void fragmentEnded() override { m_form.charts().showFragmentEnded(); }
    void modelCleared() override { m_form.board().showModelCleared(); }
    void graphCleared() override { m_form.charts().showGraphCleared(); }
    void spectraRead() override { m_form.showReadSpectra(); }
    CircuitAssembler& replayTarget() override { return m_form.m_board->assembler(); }
    void settingsRead() override {
        m_form.showStatistics();
        m_form.showControls();
    }
    void tableRead() override {
        m_form.parameterTable().showMode();
        m_form.parameterTable().refreshTable();
    }

  private:
    TImpForm& m_form;
};

void TImpForm::showReadSpectra() {
    m_charts->drawReported([this] {
        for (ChartCurve* curve : {Series1, Series2, Series3}) curve->clear();
        if (m_ws.present.experimental)
            Series1->setPoints(core::nyquistPoints(m_charts->measuredCurveSpectrum()));
        if (m_ws.present.fitted)
            Series2->setPoints(core::fittedViewPoints(core::PlotView::Nyquist, m_ws.FittedSpectrum,
                                                      m_ws.ExperimentalSpectrum));
        if (m_ws.present.simulated) Series3->setPoints(core::nyquistPoints(m_ws.SimulatedSpectrum));
    });
    m_charts->endPointModes();
    m_table->showMode();
    if (const auto fixed = core::projectRanges(m_ws))
        mainChart->setFixed(*fixed);
    else
        mainChart->setAutomatic();
}

void TImpForm::showStatistics() {
    QStringList lines;
    for (const std::string& line : m_ws.statistics) lines.append(QString::fromStdString(line));
    // Seven empty lines are an empty box, as the box is at start.
    if (lines.join(QString()).isEmpty())
        Memo1->clear();
    else
        Memo1->setPlainText(lines.join('\n'));
}

int TImpForm::checkedWeighting() const {
    if (RadioButton1->isChecked()) return 1;
    if (RadioButton3->isChecked()) return 3;
    return 2;
}

ProjectSettings TImpForm::readControls() const {
    ProjectSettings controls;
    controls.FitAlgorithm = ComboBox2->currentText().toStdString();
    controls.plusPoints = Edit4->text().toStdString();
    controls.triesLimit = Edit5->text().toStdString();
    controls.iterations = Edit3->text().toStdString();
    controls.powellIterations = Edit6->text().toStdString();
    controls.from = DEdit1->text().toStdString();
    controls.to = UEdit2->text().toStdString();
    controls.points = Edit7->text().toStdString();
    controls.UParamCount = ComboBox1->currentText().toStdString();
    controls.ReFormula = Edit1->text().toStdString();
    controls.ImFormula = Edit2->text().toStdString();
    controls.FitFunction = checkedWeighting();
    return controls;
}

// The texts only: the U parameter count keeps its change reaction quiet (the core has taken
// the count).
void TImpForm::showControls() {
    const ProjectSettings& settings = m_ws.controls;
    const QScopedValueRollback showing(m_showingControls, true);
    m_fit->setAlgorithmText(QString::fromStdString(settings.FitAlgorithm));
    auto text = [](QLineEdit* edit, const std::string& value) {
        edit->setText(QString::fromStdString(value));
    };
    text(Edit4, settings.plusPoints);
    text(Edit5, settings.triesLimit);
    text(Edit3, settings.iterations);
    text(Edit6, settings.powellIterations);
    text(DEdit1, settings.from);
    text(UEdit2, settings.to);
    text(Edit7, settings.points);
    {
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->setCurrentText(QString::fromStdString(settings.UParamCount));
    }
    text(Edit1, settings.ReFormula);
    text(Edit2, settings.ImFormula);
    const std::array<QRadioButton*, 3> weightings = {RadioButton1, RadioButton2, RadioButton3};
    if (settings.FitFunction >= 1 && settings.FitFunction <= 3)
        weightings[static_cast<std::size_t>(settings.FitFunction - 1)]->setChecked(true);
}

void TImpForm::controlsEdited() {
    if (!m_showingControls) m_ws.controls = readControls();
}

void TImpForm::OpenProject1Click() {
    const auto chosen = m_prompts->openFile(QString::fromStdString(m_ws.DataFolder), ProjectFilter);
    if (chosen) return openProjectFile(*chosen);
    // A cancelled dialog ends fragmentary analysis and shows the Nyquist view.
    m_charts->Button5Click();
    m_charts->ImZReZ1Click();
}

void TImpForm::openProjectFile(const QString& path) {
    // A bad project is refused before anything has changed.
    const auto project = core::readProjectFile(path.toStdString());
    if (!project) {
        if (offerToOpenAsData(path)) return;
        return m_prompts->message(QString::fromStdString(project.message()));
    }
    WindowProjectView view(*this);
    Status applied;
    {
        QScopedValueRollback replaying(m_board->replayMode, true);
        applied = core::applyProject(m_ws, *project, view);
    }
    m_board->updateBoard();
    if (!applied) return m_prompts->message(QString::fromStdString(applied.message()));
    m_ws.DataFolder = core::folderOf(path.toStdString());
    m_charts->ImZReZ1Click();
    // A project saved during fragmentary analysis opens in it, with its bounds.
    if (m_ws.fragmentMode) m_charts->showFragmentControls();
    // The spectrum is the project's: the edits of the one before cannot be undone onto it.
    m_edits->clearHistory();
    m_files->markSaved();
}

// A spectrum chosen in "Open Project" by mistake: said for what it is, and opened as data if the
// user wants. A file named as a project stays a broken project.
bool TImpForm::offerToOpenAsData(const QString& path) {
    if (QFileInfo(path).suffix().compare("eis", Qt::CaseInsensitive) == 0) return false;
    if (!ferinax::readDataFile(path.toStdString())) return false;
    if (m_prompts->confirm("Open Project", "This file holds a spectrum, not a project. Open it "
                                           "as a data file?") &&
        readDataFile(path)) {
        showDataFileAxes();
        m_charts->ImZReZ1Click();
    }
    return true;
}

void TImpForm::openFromCommandLine(const QString& path) {
    if (QFileInfo(path).suffix().compare("eis", Qt::CaseInsensitive) == 0)
        return openProjectFile(path);
    if (!readDataFile(path)) return;
    showDataFileAxes();
    m_charts->ImZReZ1Click();
}

} // namespace ferinax::ui
