// The main window's controls: the main menu and the pop-up menus, with their captions and separators.
#include "ui/controls/ImpFormControls.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "model/ElementKind.h"
#include "ui/ToolIcons.h"

namespace ferinax::ui {

namespace {

// The rule table sets the commands' states at start; only the undo items keep their own.
QAction* item(QMenu* menu, const char* caption, bool enabled = true) {
    // The menu owns the action it creates, so the returned pointer is valid only as long as the
    // menu lives.
    QAction* action = menu->addAction(caption);
    action->setEnabled(enabled);
    return action;
}

// The nine element items of a placing or replacing menu; returns the U item.
QAction* elementItems(QMenu* menu) {
    // Stays null if AllKinds holds no U, so the callers' pointers rely on it being in that list.
    QAction* u = nullptr;
    for (ElementKind kind : AllKinds) {
        QAction* action = menu->addAction(kindInfo(kind).menuCaption);
        // The kind travels with the action as an integer, so one handler for the whole menu can
        // cast it back instead of comparing captions or positions.
        action->setData(static_cast<int>(kind));
        if (kind == ElementKind::U) u = action;
    }
    return u;
}

} // namespace

// Fills the menu bar from left to right; the order of the calls is the order on screen. The spaces
// in the captions only widen the titles. Each action is kept in a member, because its state and
// its handler are set through that pointer later.
void ImpFormControls::buildMenus(QMainWindow* window) {
    QMenuBar* MainMenu1 = window->menuBar();

    File1 = MainMenu1->addMenu("    File    ");
    ImportData1 = item(File1, "Open Data File");
    OpenProject1 = item(File1, "Open Project");
    File1->addSeparator();
    SaveProject1 = item(File1, "Save Project");
    SaveSpectrum1 = item(File1, "Save Spectrum");
    Savefittedspectrum1 = item(File1, "Save Fitted Spectrum");
    Savesimulatedspectrum1 = item(File1, "Save Simulated Spectrum");
    SavePath1 = item(File1, "Save Path");
    File1->addSeparator();
    OpenSeries1 = item(File1, "Open Series...");
    SaveSeries1 = item(File1, "Save Series");
    File1->addSeparator();
    Saveresultstofile1 = item(File1, "Add Results To File");
    File1->addSeparator();
    CreateReport1 = item(File1, "Create Report");
    SaveFitJson1 = item(File1, "Save Fit Result (JSON)...");
    File1->addSeparator();
    Quit1 = item(File1, "Exit");

    Modify1 = MainMenu1->addMenu("Edit");
    // Starts disabled, since there is no step to undo yet; whoever keeps the undo history has to
    // enable it.
    Undo1 = item(Modify1, "Undo", false);
    // The standard key brings every binding the platform has for the command, where a single
    // written shortcut would give one. For Redo on Windows that includes both Ctrl+Y and
    // Ctrl+Shift+Z.
    Undo1->setShortcuts(QKeySequence::Undo);
    Redo1 = item(Modify1, "Redo", false);
    Redo1->setShortcuts(QKeySequence::Redo);
    Modify1->addSeparator();
    Normalizebysurfacearea1 = item(Modify1, "Multiply by Constant");
    NormalizebyZmax1 = item(Modify1, "Normalise by |Z| max");
    Modify1->addSeparator();
    Subtraction1 = item(Modify1, "Subtract Element");
    Subtractequivalentcircuit1 = item(Modify1, "Subtract Equivalent Circuit");

    Model1 = MainMenu1->addMenu("   Model   ");
    FitModel1 = item(Model1, "Fit Model");
    FitManyStarts1 = item(Model1, "Fit from Many Starts...");
    FitSeries1 = item(Model1, "Fit Series");
    StopSeries1 = item(Model1, "Stop Series");
    SimulateModel1 = item(Model1, "Simulate Model");
    ClearModel1 = item(Model1, "Clear Model");
    Model1->addSeparator();
    Library1 = item(Model1, "Library of Models");
    SuggestCircuit1 = item(Model1, "Suggest Circuit...");
    EnterCircuitText1 = item(Model1, "Enter Circuit as Text...");
    // A submenu, not an action: the three formats below are separate commands and can be enabled
    // one by one.
    CopyCircuitText1 = Model1->addMenu("Copy Circuit as Text");
    CopyCircuitCode1 = item(CopyCircuitText1, "Circuit Code");
    CopyCircuitImpedancePy1 = item(CopyCircuitText1, "impedance.py");
    CopyCircuitCdc1 = item(CopyCircuitText1, "Boukamp's Code (CDC)");
    Model1->addSeparator();
    OpenModelFile1 = item(Model1, "Open Model File...");
    SaveModelFile1 = item(Model1, "Save Model File...");

    Analisis1 = MainMenu1->addMenu("  Analysis  ");
    // Not shared with the fragment button over the chart, which is made without an action. The two
    // must be connected and enabled separately, or they can disagree.
    Partialanalysis1 = item(Analisis1, "Fragmentary Analysis");
    Analisis1->addSeparator();
    ShowResiduals1 = item(Analisis1, "Show Residuals");
    FitDetails1 = item(Analisis1, "Fit Details");
    Analisis1->addSeparator();
    LinearKKCheck1 = item(Analisis1, "Linear KK Check");
    AutoLinearKK1 = item(Analisis1, "Linear KK (automatic)");
    LogKKCheck1 = item(Analisis1, "Log-KK Check");
    Zhit1 = item(Analisis1, "Z-HIT...");
    Analisis1->addSeparator();
    Drt1 = item(Analisis1, "Distribution of Relaxation Times...");
    Analisis1->addSeparator();
    SeriesParameters1 = item(Analisis1, "Parameters over the Series");
    SeriesDrt1 = item(Analisis1, "DRT over the Series");

    Graph1 = MainMenu1->addMenu("   Graph   ");
    ImZReZ1 = item(Graph1, "-ImZ  vs  ReZ");
    ZFreq1 = item(Graph1, "| Z |  vs  Freq");
    ThetaFreq1 = item(Graph1, "Theta  vs  Freq");
    // The less common plots go into a submenu; their actions are otherwise handled like the three
    // above.
    Other1 = Graph1->addMenu("Other...");
    ImZvsFreq1 = item(Other1, "-ImZ  vs  Freq");
    ReZvsFreq1 = item(Other1, "ReZ  vs  Freq");
    ImY1 = item(Other1, "-ImY  vs  Freq");
    ReYvsFreq1 = item(Other1, "ReY  vs  Freq");
    Other1->addSeparator();
    // Each of these three plots makes one element easy to recognise. For a capacitor |Y''| / omega
    // is its capacitance at every frequency: with 1e-6 F at omega 1000, Y'' is 1e-3 and the ratio
    // is 1e-6 again. For a Warburg element |Z''| sqrt(omega) is likewise constant, and a CPE gives
    // a straight line whose slope is its exponent.
    YFreqFreq1 = item(Other1, "'C',  log(|Y''|/ omega)  vs  log(Freq)");
    ZsqrtomegaFreq1 = item(Other1, "'W', log[|Z''| sqrt(omega)]  vs  log(Freq)");
    logYlogomega1 = item(Other1, "'CPE',  log(|Y|)  vs  log (omega)");
    Graph1->addSeparator();
    Clear1 = item(Graph1, "Clear Graph");

    Help1 = MainMenu1->addMenu("   Help   ");
    OpenHelpFile1 = item(Help1, "Ferinax User Guide");
    Help1->addSeparator();
    About1 = item(Help1, "About...");
}

// Pop-up menus belong to no menu bar, so the owner is their only parent and deletes them. Nothing
// is seen until one is opened at a position, as TableController does with PopupMenu6.
void ImpFormControls::buildPopupMenus(QWidget* owner) {
    // The board's element action menu, element menu, replacement menu and board menu.
    PopupMenu1 = new QMenu(owner);
    Se1 = item(PopupMenu1, "Series");
    N1 = item(PopupMenu1, "Parallel");
    EditElement1 = item(PopupMenu1, "Edit Element");
    PopupMenu1->addSeparator();
    // Has the caption of ClearModel1 but is an action of its own, so enabling or disabling one
    // leaves the other unchanged.
    Clearall1 = item(PopupMenu1, "Clear Model");
    Clearall1->setIcon(toolIcon(ToolIcon::ClearModel));
    PopupMenu2 = new QMenu(owner);
    // The placing and the replacing menu get separate actions for the same kinds, so a change to
    // the U item has to be made to both pointers.
    UUserDefined1 = elementItems(PopupMenu2);
    PopupMenu5 = new QMenu(owner);
    UUserDefined2 = elementItems(PopupMenu5);
    PopupMenu3 = new QMenu(owner);
    CopyToClipboard1 = item(PopupMenu3, "Copy To Clipboard");
    PopupMenu3->addSeparator();
    Maximize1 = item(PopupMenu3, "Maximize");
    Minimize1 = item(PopupMenu3, "Minimize");
    // Maximize and Minimize share one place in the menu, and only the one that applies is visible.
    // The board starts at its normal size, so Minimize is hidden; a handler must swap the two each
    // time.
    Minimize1->setVisible(false);

    // The chart's graph menu (double click) and its zoom menu (right button).
    PopupMenu4 = new QMenu(owner);
    // Separate from the board's copy command despite the same caption, so each copies on behalf of
    // its own menu.
    CopyToClipboard2 = item(PopupMenu4, "Copy To Clipboard");
    SavePicture1 = item(PopupMenu4, "Save Picture...");
    PopupMenu4->addSeparator();
    GraphSettings1 = item(PopupMenu4, "Graph Settings");
    PopupMenu4->addSeparator();
    ClearExperimentalCurve1 = item(PopupMenu4, "Clear Experimental Curve");
    ClearSimulatedCurve1 = item(PopupMenu4, "Clear Simulated Curve");
    ClearFittedCurve1 = item(PopupMenu4, "Clear Fitted Curve");
    PopupMenu7 = new QMenu(owner);
    Allowzoom1 = item(PopupMenu7, "Allow zoom");
    Disablezoom1 = item(PopupMenu7, "Disable zoom");
    // Zooming starts switched off as far as the menu shows, so only the command that allows it is
    // offered.
    Disablezoom1->setVisible(false);
    PopupMenu7->addSeparator();
    Maximize2 = item(PopupMenu7, "Maximize");
    Minimize2 = item(PopupMenu7, "Minimize");
    Minimize2->setVisible(false);
    PopupMenu7->addSeparator();
    EqualAxes1 = item(PopupMenu7, "Equal Axes");
    // One checkable item in place of a pair: its check mark holds the state, and choosing it again
    // takes it off.
    EqualAxes1->setCheckable(true);

    // The table's menu.
    PopupMenu6 = new QMenu(owner);
    Maximize3 = item(PopupMenu6, "Maximize");
    Minimize3 = item(PopupMenu6, "Minimize");
    // Has to agree with the small size buildTable gives the table. Maximize3Click and
    // Minimize3Click swap the two items from then on.
    Minimize3->setVisible(false);
    PopupMenu6->addSeparator();
    ExporttoASCII1 = item(PopupMenu6, "Save data in *.txt");
}

} // namespace ferinax::ui
