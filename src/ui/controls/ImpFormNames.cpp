// The main window's controls: each carries its layout name as object name, so tools and tests can find it.
#include "ui/controls/ImpFormControls.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <qcustomplot.h>

#include "ui/CircuitBoard.h"
#include "ui/HelpBadge.h"
#include "ui/ParameterGridDelegate.h"
#include "ui/WaitIndicator.h"

namespace ferinax::ui {

#define FERINAX_NAME(control) (control)->setObjectName(QStringLiteral(#control))

void ImpFormControls::nameControls() {
    FERINAX_NAME(File1);
    FERINAX_NAME(Modify1);
    FERINAX_NAME(Model1);
    FERINAX_NAME(Analisis1);
    FERINAX_NAME(Graph1);
    FERINAX_NAME(Help1);
    FERINAX_NAME(Other1);
    FERINAX_NAME(ImportData1);
    FERINAX_NAME(OpenProject1);
    FERINAX_NAME(SaveProject1);
    FERINAX_NAME(SaveSpectrum1);
    FERINAX_NAME(Savefittedspectrum1);
    FERINAX_NAME(Savesimulatedspectrum1);
    FERINAX_NAME(SavePath1);
    FERINAX_NAME(Saveresultstofile1);
    FERINAX_NAME(CreateReport1);
    FERINAX_NAME(Quit1);
    FERINAX_NAME(Undo1);
    FERINAX_NAME(Redo1);
    FERINAX_NAME(Normalizebysurfacearea1);
    FERINAX_NAME(NormalizebyZmax1);
    FERINAX_NAME(Subtraction1);
    FERINAX_NAME(Subtractequivalentcircuit1);
    FERINAX_NAME(FitModel1);
    FERINAX_NAME(SimulateModel1);
    FERINAX_NAME(ClearModel1);
    FERINAX_NAME(Library1);
    FERINAX_NAME(SuggestCircuit1);
    FERINAX_NAME(EnterCircuitText1);
    FERINAX_NAME(CopyCircuitText1);
    FERINAX_NAME(CopyCircuitCode1);
    FERINAX_NAME(CopyCircuitImpedancePy1);
    FERINAX_NAME(CopyCircuitCdc1);
    FERINAX_NAME(OpenModelFile1);
    FERINAX_NAME(SaveModelFile1);
    FERINAX_NAME(SaveFitJson1);
    FERINAX_NAME(OpenSeries1);
    FERINAX_NAME(SaveSeries1);
    FERINAX_NAME(FitSeries1);
    FERINAX_NAME(StopSeries1);
    FERINAX_NAME(SeriesParameters1);
    FERINAX_NAME(SeriesDrt1);
    FERINAX_NAME(Partialanalysis1);
    FERINAX_NAME(ShowResiduals1);
    FERINAX_NAME(LinearKKCheck1);
    FERINAX_NAME(AutoLinearKK1);
    FERINAX_NAME(Drt1);
    FERINAX_NAME(Zhit1);
    FERINAX_NAME(FitDetails1);
    FERINAX_NAME(FitManyStarts1);
    FERINAX_NAME(LogKKCheck1);
    FERINAX_NAME(ImZReZ1);
    FERINAX_NAME(ZFreq1);
    FERINAX_NAME(ThetaFreq1);
    FERINAX_NAME(ImZvsFreq1);
    FERINAX_NAME(ReZvsFreq1);
    FERINAX_NAME(ImY1);
    FERINAX_NAME(ReYvsFreq1);
    FERINAX_NAME(YFreqFreq1);
    FERINAX_NAME(ZsqrtomegaFreq1);
    FERINAX_NAME(logYlogomega1);
    FERINAX_NAME(Clear1);
    FERINAX_NAME(OpenHelpFile1);
    FERINAX_NAME(About1);
    FERINAX_NAME(SavePicture1);
    FERINAX_NAME(EqualAxes1);
    FERINAX_NAME(PopupMenu1);
    FERINAX_NAME(PopupMenu2);
    FERINAX_NAME(PopupMenu3);
    FERINAX_NAME(PopupMenu4);
    FERINAX_NAME(PopupMenu5);
    FERINAX_NAME(PopupMenu6);
    FERINAX_NAME(PopupMenu7);
    FERINAX_NAME(Se1);
    FERINAX_NAME(N1);
    FERINAX_NAME(EditElement1);
    FERINAX_NAME(Clearall1);
    FERINAX_NAME(UUserDefined1);
    FERINAX_NAME(UUserDefined2);
    FERINAX_NAME(CopyToClipboard1);
    FERINAX_NAME(Maximize1);
    FERINAX_NAME(Minimize1);
    FERINAX_NAME(CopyToClipboard2);
    FERINAX_NAME(GraphSettings1);
    FERINAX_NAME(ClearExperimentalCurve1);
    FERINAX_NAME(ClearSimulatedCurve1);
    FERINAX_NAME(ClearFittedCurve1);
    FERINAX_NAME(Allowzoom1);
    FERINAX_NAME(Disablezoom1);
    FERINAX_NAME(Maximize2);
    FERINAX_NAME(Minimize2);
    FERINAX_NAME(Maximize3);
    FERINAX_NAME(Minimize3);
    FERINAX_NAME(ExporttoASCII1);
    FERINAX_NAME(ToolBar1);
    FERINAX_NAME(SpeedButton4);
    FERINAX_NAME(SpeedButton9);
    FERINAX_NAME(SpeedButton10);
    FERINAX_NAME(SpeedButton12);
    FERINAX_NAME(SpeedButton1);
    FERINAX_NAME(SpeedButton5);
    FERINAX_NAME(SpeedButton2);
    FERINAX_NAME(SpeedButton11);
    FERINAX_NAME(SpeedButton8);
    FERINAX_NAME(SpeedButton7);
    FERINAX_NAME(SpeedButton3);
    FERINAX_NAME(ScrollBar1);
    FERINAX_NAME(ScrollBar2);
    FERINAX_NAME(Label11);
    FERINAX_NAME(Label12);
    FERINAX_NAME(Button5);
    FERINAX_NAME(GroupBox2);
    FERINAX_NAME(RadioButton4);
    FERINAX_NAME(RadioButton5);
    FERINAX_NAME(Label5);
    FERINAX_NAME(Label6);
    FERINAX_NAME(Label7);
    FERINAX_NAME(Label17);
    FERINAX_NAME(ScrollBox1);
    FERINAX_NAME(Panel3);
    FERINAX_NAME(StringGrid1);
    // The grid's Fix boxes are drawn and clicked through its delegate: CheckBox1 of CheckBox1Click.
    FERINAX_NAME(CheckBox1);
    FERINAX_NAME(Chart1);
    FERINAX_NAME(Label34);
    FERINAX_NAME(Label35);
    FERINAX_NAME(Label51);
    FERINAX_NAME(Panel5);
    FERINAX_NAME(Panel7);
    FERINAX_NAME(Panel9);
    FERINAX_NAME(Panel10);
    // The "?" of each badge carries the name its short-help handler is called after.
    Panel5->label()->setObjectName("Label40");
    Panel7->label()->setObjectName("Label43");
    Panel9->label()->setObjectName("Label46");
    Panel10->label()->setObjectName("Label47");
    FERINAX_NAME(PageControl1);
    FERINAX_NAME(TabSheet1);
    FERINAX_NAME(TabSheet3);
    FERINAX_NAME(TabSheet4);
    FERINAX_NAME(GroupBox5);
    FERINAX_NAME(GroupBox1);
    FERINAX_NAME(GroupBox3);
    FERINAX_NAME(ComboBox2);
    FERINAX_NAME(RadioButton1);
    FERINAX_NAME(RadioButton2);
    FERINAX_NAME(RadioButton3);
    FERINAX_NAME(Edit3);
    FERINAX_NAME(Edit6);
    FERINAX_NAME(Memo1);
    FERINAX_NAME(StopButton);
    FERINAX_NAME(Waitimage);
    FERINAX_NAME(ProgressBar1);
    FERINAX_NAME(Label36);
    FERINAX_NAME(Label37);
    FERINAX_NAME(DEdit1);
    FERINAX_NAME(UEdit2);
    FERINAX_NAME(Edit7);
    FERINAX_NAME(Edit1);
    FERINAX_NAME(Edit2);
    FERINAX_NAME(ComboBox1);
    FERINAX_NAME(StatusBar1);
    FERINAX_NAME(Button1);
    FERINAX_NAME(Button2);
    FERINAX_NAME(Button3);
    FERINAX_NAME(Edit4);
    FERINAX_NAME(Edit5);
}

#undef FERINAX_NAME

} // namespace ferinax::ui
