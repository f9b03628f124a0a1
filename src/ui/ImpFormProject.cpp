// TImpForm: "Save Project" and "Open Project", and files named on the command line. The core
// checks a project as a whole before anything changes; the window's part of opening it (the
// board, the curves, the controls and their reactions) is the WindowProjectHost below.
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
#include "ui/controllers/BoardController.h"
#include "ui/controllers/EditController.h"
#include "ui/controllers/FileController.h"
#include "ui/controllers/FitController.h"

namespace ferinax::ui {

namespace {

const QString ProjectFilter = "Ferinax Project (*.eis)";

} // namespace

// The reader's steps as the window runs them: each one through the window's own handler, so the
// command states follow as they do when the user gives the same commands.
class WindowProjectHost final : public core::ProjectHost {
  public:
    explicit WindowProjectHost(TImpForm& form) : m_form(form) {}

    void leaveFragment() override { m_form.Button5Click(); }
    void clearModel() override {
        if (m_form.m_ws.commands.enabled(core::Command::ClearModel1)) m_form.Clearall1Click();
    }
    void clearGraph() override {
        if (m_form.m_ws.commands.enabled(core::Command::Clear1)) m_form.Clear1Click();
    }
    void spectraRead() override;
    CircuitAssembler& replayTarget() override { return m_form.m_board->assembler(); }
    void settingsRead(const ProjectSettings& settings) override;
    void uParamCountChanged() override { m_form.ComboBox1Change(); }
    void selectMode(core::Mode mode) override { m_form.selectMode(mode); }
    void tableRead() override { m_form.refreshTable(); }

  private:
    TImpForm& m_form;
};

// The curves of the spectra just read; drawing them runs the curves' rules (a drawn experimental
// curve selects Fitting mode).
void WindowProjectHost::spectraRead() {
    core::Workspace& ws = m_form.m_ws;
    const core::CurvePresence read = ws.present;
    for (ChartCurve* curve : {m_form.Series1, m_form.Series2, m_form.Series3}) curve->clear();
    if (read.experimental)
        m_form.Series1->setPoints(core::nyquistPoints(m_form.measuredCurveSpectrum()));
    if (read.fitted)
        m_form.Series2->setPoints(core::fittedViewPoints(core::PlotView::Nyquist, ws.FittedSpectrum,
                                                         ws.ExperimentalSpectrum));
    if (read.simulated) m_form.Series3->setPoints(core::nyquistPoints(ws.SimulatedSpectrum));
    m_form.commandEvent(core::CommandEvent::ProjectSpectraRead);
    if (const auto fixed = core::projectRanges(ws))
        m_form.m_chart->setFixed(*fixed);
    else
        m_form.m_chart->setAutomatic();
}

// The texts only: the algorithm box and the U parameter count keep their change reactions
// quiet here (the count's reaction runs next, on its own).
void WindowProjectHost::settingsRead(const ProjectSettings& settings) {
    TImpForm& f = m_form;
    f.m_fit->setAlgorithmText(QString::fromStdString(settings.FitAlgorithm));
    f.showStatistics();
    auto text = [](QLineEdit* edit, const std::string& value) {
        edit->setText(QString::fromStdString(value));
    };
    text(f.Edit4, settings.plusPoints);
    text(f.Edit5, settings.triesLimit);
    text(f.Edit3, settings.iterations);
    text(f.Edit6, settings.powellIterations);
    text(f.DEdit1, settings.from);
    text(f.UEdit2, settings.to);
    text(f.Edit7, settings.points);
    {
        const QSignalBlocker quiet(f.ComboBox1);
        f.ComboBox1->setCurrentText(QString::fromStdString(settings.UParamCount));
    }
    text(f.Edit1, settings.ReFormula);
    text(f.Edit2, settings.ImFormula);
    const std::array<QRadioButton*, 3> weightings = {f.RadioButton1, f.RadioButton2,
                                                     f.RadioButton3};
    if (settings.FitFunction >= 1 && settings.FitFunction <= 3)
        weightings[static_cast<std::size_t>(settings.FitFunction - 1)]->setChecked(true);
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

ProjectSettings TImpForm::projectControls() const {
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

void TImpForm::OpenProject1Click() {
    const auto chosen = m_prompts->openFile(QString::fromStdString(m_ws.DataFolder), ProjectFilter);
    if (chosen) return openProjectFile(*chosen);
    // A cancelled dialog ends fragmentary analysis and shows the Nyquist view.
    Button5Click();
    ImZReZ1Click();
}

void TImpForm::openProjectFile(const QString& path) {
    // A bad project is refused before anything has changed.
    const auto project = core::readProjectFile(path.toStdString());
    if (!project) {
        if (offerToOpenAsData(path)) return;
        return m_prompts->message(QString::fromStdString(project.message()));
    }
    WindowProjectHost host(*this);
    Status applied;
    {
        QScopedValueRollback replaying(m_board->replayMode, true);
        applied = core::applyProject(m_ws, *project, host);
    }
    m_board->updateBoard();
    if (!applied) return m_prompts->message(QString::fromStdString(applied.message()));
    commandEvent(core::CommandEvent::ProjectOpened);
    m_ws.DataFolder = core::folderOf(path.toStdString());
    ImZReZ1Click();
    // A project saved during fragmentary analysis opens in it, with its bounds.
    if (m_ws.fragmentMode) showFragmentControls();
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
        ImZReZ1Click();
    }
    return true;
}

void TImpForm::openFromCommandLine(const QString& path) {
    if (QFileInfo(path).suffix().compare("eis", Qt::CaseInsensitive) == 0)
        return openProjectFile(path);
    if (!readDataFile(path)) return;
    showDataFileAxes();
    ImZReZ1Click();
}

} // namespace ferinax::ui
