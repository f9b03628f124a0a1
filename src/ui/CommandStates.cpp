// TImpForm: which commands can be used. One function per event of the command-state rules;
// every handler and every curve change goes through these.
#include "ui/ImpForm.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <qcustomplot.h>

#include "ui/ChartCurve.h"
#include "ui/CircuitBoard.h"
#include "ui/EnableControls.h"
#include "ui/controllers/FitController.h"

namespace ferinax::ui {

void TImpForm::applyStartStates() {
    // The "At start" column of the command table: menus are built with it, buttons follow here.
    enable(false, SpeedButton2, SpeedButton5, SpeedButton7, SpeedButton8, SpeedButton3);
    enable(false, RadioButton4, RadioButton5);
    setUFields(false);
    setFitSettingsLook(false);
    ComboBox2->setEnabled(false);
    m_fit->ComboBox2Change(); // the iteration fields of the default algorithm
    PageControl1->setCurrentWidget(TabSheet3);
}

// The "Enter Model" step after the circuit was rebuilt (steps 2, 4, 5 and 6).
void TImpForm::applyEnterModelStates() {
    enable(true, FitModel1, SpeedButton1, Button3);
    RadioButton5->setEnabled(true);
    if (m_ws.mode == core::Mode::Simulation) {
        enable(false, FitModel1, SpeedButton1, Button3, SpeedButton12);
        enable(true, SimulateModel1, SpeedButton5);
    }
    if (Series1->hasPoints() && !m_ws.fragmentMode) Subtractequivalentcircuit1->setEnabled(true);
}

void TImpForm::experimentalDrawn() {
    m_ws.present.experimental = true;
    if (!RadioButton5->isEnabled() || !RadioButton5->isChecked()) selectMode(core::Mode::Fitting);
    enable(true, Clear1, RadioButton4, ComboBox2, RadioButton1, RadioButton2, RadioButton3,
           ClearExperimentalCurve1, LinearKKCheck1);
    Other1->menuAction()->setEnabled(true);
    if (!m_ws.fragmentMode) {
        // Fragmentary analysis keeps Log-KK off however often the curve is redrawn.
        enable(true, SpeedButton7, SpeedButton8, Subtraction1, NormalizebyZmax1,
               Normalizebysurfacearea1, LogKKCheck1);
        if (m_ws.fittingMode() && SpeedButton1->isEnabled())
            Subtractequivalentcircuit1->setEnabled(true);
    }
}

void TImpForm::experimentalEmptied() {
    m_ws.present.experimental = false;
    endPointModes();
    enable(false, SpeedButton7, SpeedButton8, ClearExperimentalCurve1, LogKKCheck1, LinearKKCheck1,
           Subtraction1, NormalizebyZmax1, Normalizebysurfacearea1, Subtractequivalentcircuit1);
    Other1->menuAction()->setEnabled(false);
}

void TImpForm::fittedDrawn() {
    m_ws.present.fitted = true;
    enable(true, Clear1, Savefittedspectrum1, ClearFittedCurve1);
    // A fragment moved since the fit has residuals that no longer match it.
    ShowResiduals1->setEnabled(!m_ws.fitOutOfDate);
}

void TImpForm::fittedEmptied() {
    m_ws.present.fitted = false;
    ShowResiduals1->setEnabled(false);
}

void TImpForm::simulatedDrawn() {
    m_ws.present.simulated = true;
    enable(true, Clear1, Savesimulatedspectrum1, ClearSimulatedCurve1);
    if (!m_ws.fragmentMode) SpeedButton8->setEnabled(true);
}

void TImpForm::simulatedEmptied() {
    m_ws.present.simulated = false;
    ClearSimulatedCurve1->setEnabled(false);
}

void TImpForm::dataFileOpened() {
    setMainPlotCommands(true);
    enable(true, SaveProject1, SaveSpectrum1, SpeedButton3);
    if (Series3->hasPoints()) Savesimulatedspectrum1->setEnabled(true);
    if (!m_chartMaximised) enable(true, CreateReport1, Partialanalysis1);
    Savefittedspectrum1->setEnabled(false);
}

void TImpForm::projectOpened() {
    if (!m_ws.fragmentMode) enable(true, Partialanalysis1, SpeedButton3);
    if (m_ws.table.hasParameterRows() && m_ws.fittingMode())
        enable(true, FitModel1, SpeedButton1, Button3);
    enable(true, SaveProject1, CreateReport1);
    if (Series1->hasPoints()) SaveSpectrum1->setEnabled(true);
    if (Series2->hasPoints()) Savefittedspectrum1->setEnabled(true);
    if (Series3->hasPoints()) Savesimulatedspectrum1->setEnabled(true);
}

void TImpForm::simulationRun() {
    setMainPlotCommands(true);
}

void TImpForm::modelCleared() {
    enable(true, UUserDefined1, UUserDefined2);
    enable(false, FitModel1, ClearModel1, SimulateModel1, EditElement1, SpeedButton5, SpeedButton1,
           Button3, SpeedButton12, RadioButton5, Saveresultstofile1, SpeedButton2, ShowResiduals1,
           Savefittedspectrum1, Savesimulatedspectrum1);
    setUFields(false);
    Label36->hide();
    Label37->hide();
}

void TImpForm::graphCleared() {
    endPointModes();
    enable(false, Partialanalysis1, ShowResiduals1, FitModel1, SpeedButton3, SpeedButton1, Button3,
           SpeedButton12, SpeedButton7, SpeedButton8, RadioButton4, Savefittedspectrum1,
           Savesimulatedspectrum1, SaveSpectrum1);
    Label36->hide();
    Label37->hide();
}

void TImpForm::setMainPlotCommands(bool enabled) {
    enable(enabled, ImZReZ1, ZFreq1, ThetaFreq1);
}

void TImpForm::setUFields(bool enabled) {
    enable(enabled, Edit1, Edit2, ComboBox1);
}

// The fit settings turn grey in Simulation mode and black, with navy titles, in Fitting mode.
void TImpForm::setFitSettingsLook(bool active) {
    const QString text = active ? "color: black;" : "color: gray;";
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox2, Edit3, Edit6})
        w->setStyleSheet(text);
    const QString titles =
        active ? "QGroupBox::title { color: navy; }" : "QGroupBox::title { color: gray; }";
    for (QGroupBox* box : {GroupBox5, GroupBox3, GroupBox1}) box->setStyleSheet(titles);
    enable(active, RadioButton1, RadioButton2, RadioButton3);
}

void TImpForm::endPointModes() {
    SpeedButton7->setChecked(false);
    SpeedButton8->setChecked(false);
    Chart1->unsetCursor();
    clearReadout();
}

} // namespace ferinax::ui
