// TImpForm: the window's side of the command-state rules. The rule table (core/CommandRules)
// decides which commands can be used; the window reports the events that only it sees (a curve
// drawn or emptied, the plot maximised) and copies the states onto its controls in one place.
#include "ui/ImpForm.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <qcustomplot.h>

#include "ui/controllers/FitController.h"
#include "ui/controllers/TableController.h"

namespace ferinax::ui {

using core::Command;
using core::CommandEvent;

void TImpForm::commandEvent(CommandEvent event) {
    core::applyCommandEvent(m_ws, event);
}

std::vector<CommandControls> TImpForm::commandControls() const {
    // "Fit from Many Starts...", "Fit Details" and "Linear KK (automatic)" go beyond the classic
    // commands: each shares the state of the command it stands beside. "Suggest Circuit..."
    // needs a measured spectrum, as the Lin-KK check does.
    // A tool button that shares a menu command's action follows it without an entry here.
    return {
        {Command::ImportData1, {ImportData1}},
        {Command::OpenProject1, {OpenProject1}},
        {Command::SaveProject1, {SaveProject1}},
        {Command::SaveSpectrum1, {SaveSpectrum1}},
        {Command::Savefittedspectrum1, {Savefittedspectrum1}},
        {Command::Savesimulatedspectrum1, {Savesimulatedspectrum1}},
        {Command::Saveresultstofile1, {Saveresultstofile1, SaveFitJson1}},
        {Command::CreateReport1, {CreateReport1}},
        {Command::Normalizebysurfacearea1, {Normalizebysurfacearea1}},
        {Command::NormalizebyZmax1, {NormalizebyZmax1}},
        {Command::Subtraction1, {Subtraction1}},
        {Command::Subtractequivalentcircuit1, {Subtractequivalentcircuit1}},
        {Command::FitModel1, {FitModel1, FitManyStarts1}, {Button3}},
        {Command::SimulateModel1, {SimulateModel1}},
        {Command::ClearModel1, {ClearModel1, CopyCircuitText1->menuAction(), SaveModelFile1}},
        {Command::EditElement1, {EditElement1}},
        {Command::UUserDefined, {UUserDefined1, UUserDefined2}},
        {Command::Library1, {Library1, EnterCircuitText1, OpenModelFile1}},
        {Command::OpenSeries1, {OpenSeries1}},
        {Command::FitSeries1, {FitSeries1}},
        {Command::StopSeries1, {StopSeries1}},
        {Command::SaveSeries1, {SaveSeries1}},
        {Command::SeriesParameters1, {SeriesParameters1}},
        {Command::SeriesDrt1, {SeriesDrt1}},
        {Command::Partialanalysis1, {Partialanalysis1}},
        {Command::ShowResiduals1, {ShowResiduals1, FitDetails1}},
        {Command::LinearKKCheck1, {LinearKKCheck1, AutoLinearKK1, Drt1, SuggestCircuit1}},
        {Command::LogKKCheck1, {LogKKCheck1, Zhit1}},
        {Command::ImZReZ1, {ImZReZ1}},
        {Command::ZFreq1, {ZFreq1}},
        {Command::ThetaFreq1, {ThetaFreq1}},
        {Command::Other1, {Other1->menuAction()}},
        {Command::Clear1, {Clear1}},
        {Command::ClearExperimentalCurve1, {ClearExperimentalCurve1}},
        {Command::ClearFittedCurve1, {ClearFittedCurve1}},
        {Command::ClearSimulatedCurve1, {ClearSimulatedCurve1}},
        {Command::Maximize2, {Maximize2}},
        {Command::SpeedButton3, {}, {SpeedButton3}},
        {Command::SpeedButton7, {}, {SpeedButton7}},
        {Command::SpeedButton8, {}, {SpeedButton8}},
        {Command::SpeedButton12, {}, {SpeedButton12}},
        {Command::RadioButton4, {}, {RadioButton4}},
        {Command::RadioButton5, {}, {RadioButton5}},
        {Command::Weightings, {}, {RadioButton1, RadioButton2, RadioButton3}},
        {Command::ComboBox2, {}, {ComboBox2}},
        {Command::UFormulas, {}, {Edit1, Edit2}},
        {Command::ComboBox1, {}, {ComboBox1}},
        {Command::SimulationFields, {}, {DEdit1, UEdit2, Edit7}},
        {Command::File1, {File1->menuAction()}},
        {Command::Modify1, {Modify1->menuAction()}},
        {Command::Model1, {Model1->menuAction()}},
        {Command::Analisis1, {Analisis1->menuAction()}},
        {Command::Graph1, {Graph1->menuAction()}},
        {Command::GroupBox2, {}, {GroupBox2}},
        {Command::Panel3, {}, {Panel3}},
        {Command::ScrollBox1, {}, {ScrollBox1}},
        {Command::FragmentControls, {}, {ScrollBar1, ScrollBar2, Button5}},
    };
}

void TImpForm::applyCommandStates() {
    for (const CommandControls& c : commandControls()) {
        const bool on = m_ws.commands.enabled(c.command);
        for (QAction* action : c.actions) action->setEnabled(on);
        for (QWidget* widget : c.widgets) widget->setEnabled(on);
    }
}

void TImpForm::applyStartStates() {
    m_ws.commands.changed = [this] {
        applyCommandStates();
        m_fit->showWhetherFitIsCurrent();
    };
    applyCommandStates();
    m_table->setFitSettingsLook(false);
    m_fit->ComboBox2Change(); // the iteration fields of the default algorithm
    PageControl1->setCurrentWidget(TabSheet3);
}

} // namespace ferinax::ui
