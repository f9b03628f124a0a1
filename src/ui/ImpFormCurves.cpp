// TImpForm: the two point tools of the chart (coordinates and delete point) and the graph menu's
// commands that clear one curve.
#include "ui/ImpForm.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QUndoStack>
#include <qcustomplot.h>

#include "ui/ChartCurve.h"
#include "ui/MainChart.h"
#include "ui/Prompts.h"
#include "ui/controllers/EditController.h"

namespace ferinax::ui {

namespace {

constexpr const char* DeleteCaption = "Delete";

} // namespace

// Each tool is on while its button is down; turning one on turns the other off.
void TImpForm::SpeedButton8Click() {
    if (SpeedButton8->isChecked())
        SpeedButton7->setChecked(false);
    else
        clearReadout();
    updatePointCursor();
}

void TImpForm::SpeedButton7Click() {
    if (SpeedButton7->isChecked()) {
        SpeedButton8->setChecked(false);
        clearReadout();
    }
    updatePointCursor();
}

void TImpForm::updatePointCursor() {
    if (SpeedButton7->isChecked() || SpeedButton8->isChecked())
        Chart1->setCursor(Qt::CrossCursor);
    else
        Chart1->unsetCursor();
}

void TImpForm::clearReadout() {
    for (QLabel* label : {Label34, Label35, Label51}) {
        label->clear();
        label->resize(0, label->height());
    }
}

void TImpForm::clearFittedCurve() {
    Series2->clear();
    commandEvent(core::CommandEvent::FittedCurveCleared);
}

void TImpForm::ClearExperimentalCurve1Click() {
    if (!m_prompts->confirm(DeleteCaption, "Delete experimental curve?")) return;
    Button5Click();
    Series1->clear();
    clearFittedCurve();
    Series4->clear();
    Series5->clear();
    m_ws.ExperimentalSpectrum.clear();
    // Undo would bring back values that no curve shows.
    m_edits->clearHistory();
    endPointModes();
    commandEvent(core::CommandEvent::ExperimentalCurveCleared);
    selectMode(core::Mode::Simulation);
    Label36->hide();
    Label37->hide();
    mainChart->redraw();
}

void TImpForm::ClearSimulatedCurve1Click() {
    if (!m_prompts->confirm(DeleteCaption, "Delete simulated curve?")) return;
    Series3->clear();
    SpeedButton8->setChecked(false);
    clearReadout();
    updatePointCursor();
    commandEvent(core::CommandEvent::SimulatedCurveCleared);
    mainChart->redraw();
}

void TImpForm::ClearFittedCurve1Click() {
    if (!m_prompts->confirm(DeleteCaption, "Delete fitted curve?")) return;
    Button5Click();
    clearFittedCurve();
    Series4->clear();
    Series5->clear();
    mainChart->redraw();
}

} // namespace ferinax::ui
