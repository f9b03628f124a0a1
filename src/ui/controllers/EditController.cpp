#include "ui/controllers/EditController.h"

#include <QAction>
#include <QLineEdit>
#include <QUndoStack>
#include <vector>

#include "analysis/CircuitSubtraction.h"
#include "core/SpectrumEdits.h"
#include "ui/ChartCurve.h"
#include "ui/ImpForm.h"
#include "ui/MainChart.h"
#include "ui/MultiplyDialog.h"
#include "ui/Prompts.h"
#include "ui/SpectrumEditCommand.h"
#include "ui/SubtractionDialog.h"
#include "ui/controllers/ChartController.h"

namespace ferinax::ui {

EditController::EditController(TImpForm& window)
    : QObject(&window), m_window(window), m_history(new QUndoStack(this)) {
    TImpForm& w = window;
    connect(w.Undo1, &QAction::triggered, m_history, &QUndoStack::undo);
    connect(w.Redo1, &QAction::triggered, m_history, &QUndoStack::redo);
    connect(m_history, &QUndoStack::canUndoChanged, this, &EditController::updateUndoCommands);
    connect(m_history, &QUndoStack::canRedoChanged, this, &EditController::updateUndoCommands);
    updateUndoCommands();

    connect(w.Normalizebysurfacearea1, &QAction::triggered, this,
            &EditController::Normalizebysurfacearea1Click);
    connect(w.NormalizebyZmax1, &QAction::triggered, this, &EditController::NormalizebyZmax1Click);
    connect(w.Subtraction1, &QAction::triggered, this, &EditController::Subtraction1Click);
    connect(w.Subtractequivalentcircuit1, &QAction::triggered, this,
            &EditController::Subtractequivalentcircuit1Click);
}

void EditController::connectWindows() {
    const SecondaryWindows& windows = m_window.windows();
    connect(windows.TOKBottomDlg, &TOKBottomDlg::multiplyRequested, this,
            &EditController::multiplyBy);
    connect(windows.Tsubtraction, &Tsubtraction::subtractRequested, this,
            &EditController::subtractElement);
}

void EditController::clearHistory() {
    m_history->clear();
}

// Undo restores values that an edit during fragmentary analysis could not have made: the
// history waits until the whole spectrum is back.
void EditController::updateUndoCommands() {
    const bool fragment = m_window.workspace().fragmentMode;
    m_window.Undo1->setEnabled(m_history->canUndo() && !fragment);
    m_window.Redo1->setEnabled(m_history->canRedo() && !fragment);
}

bool EditController::runSpectrumEdit(const QString& name, const std::function<Status()>& edit,
                                     Redraw redraw) {
    core::Workspace& ws = m_window.workspace();
    Spectrum before = ws.ExperimentalSpectrum;
    if (const Status done = edit(); !done) {
        m_window.prompts().message(QString::fromStdString(done.message()));
        return false;
    }
    // Pushing runs the command's redo, which stores the same values and redraws.
    m_history->push(new SpectrumEditCommand(
        name, std::move(before), ws.ExperimentalSpectrum,
        [this, redraw](const Spectrum& spectrum) { showEditedSpectrum(spectrum, redraw); }));
    return true;
}

void EditController::showEditedSpectrum(const Spectrum& spectrum, Redraw redraw) {
    m_window.workspace().ExperimentalSpectrum = spectrum;
    if (redraw == Redraw::Nyquist)
        m_window.charts().ImZReZ1Click();
    else
        refreshExperimentalCurve();
}

// The experimental curve takes the spectrum's points without being emptied first: emptying it
// would end the point tools.
void EditController::refreshExperimentalCurve() {
    m_window.Series1->setPoints(m_window.charts().experimentalPoints(m_window.charts().PlotView()));
    m_window.chart().redraw();
}

void EditController::Normalizebysurfacearea1Click() {
    m_window.windows().TOKBottomDlg->exec();
}

void EditController::multiplyBy(const QString& factor) {
    core::Workspace& ws = m_window.workspace();
    runSpectrumEdit(
        "Multiply by Constant", [&] { return core::multiplySpectrum(ws, factor.toStdString()); },
        Redraw::Nyquist);
}

void EditController::NormalizebyZmax1Click() {
    core::Workspace& ws = m_window.workspace();
    runSpectrumEdit(
        "Normalise by |Z| max", [&] { return core::normaliseSpectrum(ws); }, Redraw::Nyquist);
}

void EditController::Subtraction1Click() {
    m_window.windows().Tsubtraction->exec();
}

void EditController::subtractElement(SubtractionKind kind, const QStringList& texts) {
    core::Workspace& ws = m_window.workspace();
    std::vector<std::string> values;
    for (const QString& text : texts) values.push_back(text.toStdString());
    runSpectrumEdit(
        "Subtract Element", [&] { return core::subtractElementFromSpectrum(ws, kind, values); },
        Redraw::Nyquist);
}

void EditController::Subtractequivalentcircuit1Click() {
    if (!m_window.prompts().confirm(SubtractCircuitCaption, SubtractCircuitQuestion)) return;
    core::Workspace& ws = m_window.workspace();
    const std::string ReFormula = m_window.Edit1->text().toStdString();
    const std::string ImFormula = m_window.Edit2->text().toStdString();
    runSpectrumEdit(
        "Subtract Equivalent Circuit",
        [&] { return core::subtractCircuitFromSpectrum(ws, ReFormula, ImFormula); },
        Redraw::Nyquist);
}

void EditController::deletePoint(int index) {
    core::Workspace& ws = m_window.workspace();
    if (index < 0 || ws.ExperimentalSpectrum.size() <= 2) return;
    runSpectrumEdit(
        "Delete Point",
        [&] { return core::deleteSpectrumPoint(ws, static_cast<std::size_t>(index)); },
        Redraw::ExperimentalCurve);
}

bool EditController::useZhitModulus(const zhit::ZhitResult& result, double fromHz, double toHz) {
    core::Workspace& ws = m_window.workspace();
    return runSpectrumEdit(
        "Use Reconstructed Modulus", [&] { return core::useZhitModulus(ws, result, fromHz, toHz); },
        Redraw::Nyquist);
}

} // namespace ferinax::ui
