// TImpForm: the Edit menu's changes of the experimental spectrum ("Multiply by Constant",
// "Normalise by |Z| max", "Subtract Element", "Subtract Equivalent Circuit"), the deletion of a
// point, and their undo and redo.
#include "ui/ImpForm.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QUndoStack>
#include <vector>

#include "analysis/CircuitSubtraction.h"
#include "core/SpectrumEdits.h"
#include "ui/ChartCurve.h"
#include "ui/MainChart.h"
#include "ui/MultiplyDialog.h"
#include "ui/Prompts.h"
#include "ui/SpectrumEditCommand.h"
#include "ui/SubtractionDialog.h"

namespace ferinax::ui {

void TImpForm::connectEdits() {
    m_editHistory = new QUndoStack(this);
    connect(Undo1, &QAction::triggered, m_editHistory, &QUndoStack::undo);
    connect(Redo1, &QAction::triggered, m_editHistory, &QUndoStack::redo);
    connect(m_editHistory, &QUndoStack::canUndoChanged, this, &TImpForm::updateUndoCommands);
    connect(m_editHistory, &QUndoStack::canRedoChanged, this, &TImpForm::updateUndoCommands);
    updateUndoCommands();

    connect(Normalizebysurfacearea1, &QAction::triggered, this,
            &TImpForm::Normalizebysurfacearea1Click);
    connect(NormalizebyZmax1, &QAction::triggered, this, &TImpForm::NormalizebyZmax1Click);
    connect(Subtraction1, &QAction::triggered, this, &TImpForm::Subtraction1Click);
    connect(Subtractequivalentcircuit1, &QAction::triggered, this,
            &TImpForm::Subtractequivalentcircuit1Click);
}

void TImpForm::connectEditDialogs() {
    connect(m_windows.TOKBottomDlg, &TOKBottomDlg::multiplyRequested, this, &TImpForm::multiplyBy);
    connect(m_windows.Tsubtraction, &Tsubtraction::subtractRequested, this,
            &TImpForm::subtractElement);
}

void TImpForm::clearEditHistory() {
    m_editHistory->clear();
}

// Undo restores values that an edit during fragmentary analysis could not have made: the
// history waits until the whole spectrum is back.
void TImpForm::updateUndoCommands() {
    Undo1->setEnabled(m_editHistory->canUndo() && !m_ws.fragmentMode);
    Redo1->setEnabled(m_editHistory->canRedo() && !m_ws.fragmentMode);
}

void TImpForm::runSpectrumEdit(const QString& name, const std::function<Status()>& edit,
                               Redraw redraw) {
    Spectrum before = m_ws.ExperimentalSpectrum;
    if (const Status done = edit(); !done)
        return m_prompts->message(QString::fromStdString(done.message()));
    // Pushing runs the command's redo, which stores the same values and redraws.
    m_editHistory->push(new SpectrumEditCommand(
        name, std::move(before), m_ws.ExperimentalSpectrum,
        [this, redraw](const Spectrum& spectrum) { showEditedSpectrum(spectrum, redraw); }));
}

void TImpForm::showEditedSpectrum(const Spectrum& spectrum, Redraw redraw) {
    m_ws.ExperimentalSpectrum = spectrum;
    if (redraw == Redraw::Nyquist)
        ImZReZ1Click();
    else
        refreshExperimentalCurve();
}

// The experimental curve takes the spectrum's points without being emptied first: emptying it
// would end the point tools.
void TImpForm::refreshExperimentalCurve() {
    Series1->setPoints(experimentalPoints(m_plotView));
    m_chart->redraw();
}

void TImpForm::Normalizebysurfacearea1Click() {
    m_windows.TOKBottomDlg->exec();
}

void TImpForm::multiplyBy(const QString& factor) {
    runSpectrumEdit(
        "Multiply by Constant", [&] { return core::multiplySpectrum(m_ws, factor.toStdString()); },
        Redraw::Nyquist);
}

void TImpForm::NormalizebyZmax1Click() {
    runSpectrumEdit(
        "Normalise by |Z| max", [&] { return core::normaliseSpectrum(m_ws); }, Redraw::Nyquist);
}

void TImpForm::Subtraction1Click() {
    m_windows.Tsubtraction->exec();
}

void TImpForm::subtractElement(SubtractionKind kind, const QStringList& texts) {
    std::vector<std::string> values;
    for (const QString& text : texts) values.push_back(text.toStdString());
    runSpectrumEdit(
        "Subtract Element", [&] { return core::subtractElementFromSpectrum(m_ws, kind, values); },
        Redraw::Nyquist);
}

void TImpForm::Subtractequivalentcircuit1Click() {
    if (!m_prompts->confirm(SubtractCircuitCaption, SubtractCircuitQuestion)) return;
    const std::string ReFormula = Edit1->text().toStdString();
    const std::string ImFormula = Edit2->text().toStdString();
    runSpectrumEdit(
        "Subtract Equivalent Circuit",
        [&] { return core::subtractCircuitFromSpectrum(m_ws, ReFormula, ImFormula); },
        Redraw::Nyquist);
}

// A click on an experimental point in delete-point mode; with 2 points or fewer nothing happens.
void TImpForm::deletePoint(int index) {
    if (index < 0 || m_ws.ExperimentalSpectrum.size() <= 2) return;
    runSpectrumEdit(
        "Delete Point",
        [&] { return core::deleteSpectrumPoint(m_ws, static_cast<std::size_t>(index)); },
        Redraw::ExperimentalCurve);
}

} // namespace ferinax::ui
