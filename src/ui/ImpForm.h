#pragma once
// TImpForm: the main window. Controls keep the names of the window layout and handlers the
// names of their controls' events, so each command can be found by name. Numbers and state
// live in the Workspace; the handlers read controls, call the core and set command states.

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <string_view>

#include "analysis/SubtractionEl.h"
#include "common/Outcome.h"
#include "core/OtherPlots.h"
#include "core/PlotData.h"
#include "core/Workspace.h"
#include "data/HtmlReport.h"
#include "data/ProjectFile.h"
#include "fit/FitCommand.h"
#include "ui/SecondaryWindows.h"

class QAction;
class QComboBox;
class QCustomPlot;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QScrollBar;
class QStatusBar;
class QTabWidget;
class QTableView;
class QCPAbstractPlottable;
class QTimer;
class QToolButton;
class QUndoStack;

namespace ferinax::ui {

class CircuitBoard;
class ChartZoom;
class GraphSettings;
class ChartCurve;
class HelpBadge;
class MainChart;
class ParameterGridDelegate;
class ParameterGridModel;
class Prompts;
class WaitIndicator;
class AnalysisController;
class BoardController;
class EditController;
class FileController;
class FitController;
class HelpController;

class TImpForm : public QMainWindow {
    Q_OBJECT
  public:
    // The window owns its prompts; `decimalSeparator` is the locale's, for formulas and statistics.
    TImpForm(std::unique_ptr<Prompts> prompts, char decimalSeparator);
    ~TImpForm() override;

    core::Workspace& workspace() { return m_ws; }
    Prompts& prompts() { return *m_prompts; }
    SecondaryWindows& windows() { return m_windows; }
    void setSecondaryWindows(const SecondaryWindows& windows);
    core::PlotView PlotView() const { return m_plotView; }

    // The undoable edits of the experimental spectrum (the edit controller's).
    QUndoStack* editHistory() const;
    // Shows the fragment controls at the workspace's bounds after fragmentary analysis was entered
    // by a command other than "Fragmentary Analysis" (a project that holds a fragment).
    void showFragmentControls();

    // The window's step for an element the board places (first-level element handlers): the
    // circuit, Enter Model, the table and the command states. The board draws it afterwards.
    Status addElement(ElementKind kind);
    // Puts a circuit code on the board as if assembled by hand; a circuit there is cleared first.
    Status replayCircuitCode(std::string_view code);

    // A file named on the command line: a project (".eis") as "Open Project" opens it, anything
    // else as "Open Data File" does. A bad file shows its message and changes nothing.
    void openFromCommandLine(const QString& path);

    // The parts that feature controllers share.
    FitController& fitting() { return *m_fit; }
    BoardController& board() { return *m_board; }
    // The board and the plot share one slot for the geometry they had before filling the window.
    QRect& keptGeometry() { return m_keptGeometry; }
    MainChart& chart() { return *m_chart; }
    ParameterGridModel& gridModel() { return *m_gridModel; }
    // The texts of the settings controls, as one record: what a project keeps and the commands
    // read. The Workspace holds it; every change of a control is copied there.
    const ProjectSettings& projectControls() const { return m_ws.controls; }
    // The parameter grid shows the workspace's table again.
    void refreshTable();
    // The curves of the experimental and the fitted spectrum in a representation, as the chart
    // draws them from the workspace.
    core::CurvePoints experimentalPoints(core::PlotView view) const;
    core::CurvePoints fittedPoints(core::PlotView view) const;
    // Reports an event to the command-state rules, which decide what can be used.
    void commandEvent(core::CommandEvent event);
    // Lets the window paint and take pending events between the steps of a command.
    void processPendingEvents();

    // The window holds changes that the project file would record and that were not saved:
    // the state differs from the one last saved or opened (the empty window at start).
    bool isModified() const;

    // ---- Controls, named as in the window layout ----
    // Main menu.
    QMenu* File1 = nullptr;
    QMenu* Modify1 = nullptr;
    QMenu* Model1 = nullptr;
    QMenu* Analisis1 = nullptr;
    QMenu* Graph1 = nullptr;
    QMenu* Help1 = nullptr;
    QMenu* Other1 = nullptr;
    QAction *Undo1, *Redo1; // beyond the window's own items, at the top of the Edit menu
    QAction *ImportData1, *OpenProject1, *SaveProject1, *SaveSpectrum1, *Savefittedspectrum1,
        *Savesimulatedspectrum1, *SavePath1, *Saveresultstofile1, *CreateReport1;
    QAction *Normalizebysurfacearea1, *NormalizebyZmax1, *Subtraction1, *Subtractequivalentcircuit1;
    QAction *FitModel1, *SimulateModel1, *ClearModel1, *Library1;
    QAction *Partialanalysis1, *ShowResiduals1, *LinearKKCheck1, *LogKKCheck1;
    // Beyond the program's classic commands; each follows the state of its neighbour.
    QAction *FitManyStarts1, *FitDetails1, *AutoLinearKK1;
    QAction *ImZReZ1, *ZFreq1, *ThetaFreq1, *ImZvsFreq1, *ReZvsFreq1, *ImY1, *ReYvsFreq1,
        *YFreqFreq1, *ZsqrtomegaFreq1, *logYlogomega1, *Clear1;
    QAction *OpenHelpFile1, *aboutQuillon1, *About1;
    QAction* Quit1 = nullptr; // "Exit", Ctrl+Q
    // Pop-up menus of the board, the chart and the table.
    QMenu *PopupMenu1, *PopupMenu2, *PopupMenu3, *PopupMenu4, *PopupMenu5, *PopupMenu6, *PopupMenu7;
    QAction *Se1, *N1, *EditElement1, *Clearall1;
    QAction *UUserDefined1, *UUserDefined2; // the U items of the element menus
    QAction *CopyToClipboard1, *Maximize1, *Minimize1;
    QAction *CopyToClipboard2, *GraphSettings1, *ClearExperimentalCurve1, *ClearSimulatedCurve1,
        *ClearFittedCurve1;
    QAction *Allowzoom1, *Disablezoom1, *Maximize2, *Minimize2;
    QAction *SavePicture1, *EqualAxes1; // beyond the window's own items
    QAction *Maximize3, *Minimize3, *ExporttoASCII1;

    // Tool bar and tool buttons.
    QFrame* ToolBar1 = nullptr;
    QToolButton *SpeedButton4, *SpeedButton9, *SpeedButton10, *SpeedButton12, *SpeedButton1,
        *SpeedButton5, *SpeedButton2, *SpeedButton11, *SpeedButton8, *SpeedButton7, *SpeedButton3;

    // Mode group.
    QGroupBox* GroupBox2 = nullptr;
    QRadioButton *RadioButton4, *RadioButton5;

    // Board, table and chart with their titles and help badges.
    QLabel *Label5, *Label6, *Label7, *Label17;
    QScrollArea* ScrollBox1 = nullptr;
    CircuitBoard* Board = nullptr;
    QFrame* Panel3 = nullptr;
    QTableView* StringGrid1 = nullptr;
    QCustomPlot* Chart1 = nullptr;
    ChartCurve *Series1, *Series2, *Series3, *Series4, *Series5;
    QLabel *Label34, *Label35, *Label51;
    // Fragmentary analysis, inside the chart: the bounds, their colour blocks and "(x)".
    QScrollBar *ScrollBar1, *ScrollBar2;
    QLabel *Label11, *Label12;
    QPushButton* Button5 = nullptr;
    GraphSettings* PageControl2 = nullptr;
    HelpBadge *Panel5, *Panel7, *Panel9, *Panel10;

    // Settings pages.
    QTabWidget* PageControl1 = nullptr;
    QWidget *TabSheet1, *TabSheet3, *TabSheet4;
    QGroupBox *GroupBox5, *GroupBox1, *GroupBox3;
    QComboBox* ComboBox2 = nullptr;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    QLineEdit *Edit3, *Edit6;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* StopButton = nullptr;
    WaitIndicator* Waitimage = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel *Label36, *Label37;
    QLineEdit *DEdit1, *UEdit2, *Edit7;
    QLineEdit *Edit1, *Edit2;
    QComboBox* ComboBox1 = nullptr;

    QStatusBar* StatusBar1 = nullptr;

    // Hidden entry points and stores.
    QPushButton *Button1, *Button2, *Button3;
    QLineEdit *Edit4, *Edit5;

  public slots:
    // File menu.
    void Button2Click();
    void OpenProject1Click();
    // Model menu.
    void Button1Click();
    void SimulateModel1Click();
    void Clearall1Click();
    // Modes.
    void RadioButton4Click();
    void RadioButton5Click();
    // Fragmentary analysis.
    void Partialanalysis1Click();
    void ScrollBar1Change();
    void ScrollBar2Change();
    void Button5Click();
    // Point tools and the clearing commands of the graph menu.
    void SpeedButton8Click();
    void SpeedButton7Click();
    void ClearExperimentalCurve1Click();
    void ClearSimulatedCurve1Click();
    void ClearFittedCurve1Click();
    // Graph menu.
    void ImZReZ1Click();
    void ZFreq1Click();
    void ThetaFreq1Click();
    void Clear1Click();
    // The chart's menus and points.
    void SavePicture1Click();
    void Allowzoom1Click();
    void Disablezoom1Click();
    void Maximize2Click();
    void Minimize2Click();
    void Series1Click(int index);
    void Series2Click(int index);
    void Series3Click(int index);
    // Parameter table.
    void CheckBox1Click(int row);
    void ComboBox1Change();
    void Maximize3Click();
    void Minimize3Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    friend class WindowProjectView;

    // Construction, one part of the window each.
    void buildMenus();
    void buildPopupMenus();
    void buildToolButtons(QWidget* client);
    void buildModeGroup(QWidget* client);
    void buildBoard(QWidget* client);
    void buildTable(QWidget* client);
    void buildChart(QWidget* client);
    void buildSettingsPages(QWidget* client);
    void buildFittingPage();
    void buildSimulationPage();
    void buildUElementPage();
    void buildHelpBadges(QWidget* client);
    void buildHiddenControls(QWidget* client);
    void connectHandlers();
    void connectGraph();
    void buildFragmentControls();
    void connectFileCommands();
    void addShortcuts();
    void nameControls();
    void placeTableBadge();
    void FormCreate();

    // Command states: the window's own events, and the one copy of the states onto the controls.
    void applyStartStates();
    void applyCommandStates();
    void experimentalDrawn();
    void experimentalEmptied();
    void fittedDrawn();
    void fittedEmptied();
    void simulatedDrawn();
    void simulatedEmptied();
    void setFitSettingsLook(bool active);
    // The radio buttons and the look of the mode follow the Workspace's mode when it changed.
    void showMode();
    void showModeLook();
    void endPointModes();
    void clearReadout();

    // Shared pieces of the handlers.
    void selectMode(core::Mode mode);
    void layoutTableColumns();
    struct HeldCurves {
        bool experimental, fitted, simulated;
    };
    HeldCurves startView();
    const Spectrum& measuredCurveSpectrum() const;
    void placeFragmentMarkers(const core::CurvePoints& experimental);
    void showFrequencyView(core::PlotView view);
    void setChartCompanionsVisible(bool visible);
    void seriesClicked(QCPAbstractPlottable* curve, int index);
    void showPoint(ChartCurve* curve, int index, std::optional<double> hertz);
    void placeFragmentControls();
    void setFragmentControlsVisible(bool visible);
    void setFragmentScrollBars(const FragmentBounds& bounds);
    void fragmentMoved();
    void updatePointCursor();
    void clearFittedCurve();
    // "Open Data File" once a file is chosen; false, with its message shown, for a bad file.
    bool readDataFile(const QString& path);
    // A file that "Open Project" could not read but that holds a spectrum: true when the user
    // was asked whether to open it as data.
    bool offerToOpenAsData(const QString& path);
    void showDataFileAxes();
    void openProjectFile(const QString& path);
    int checkedWeighting() const;
    void showStatistics();
    // The settings controls: read into one record, shown from the Workspace's record, and a
    // change copied into the Workspace.
    ProjectSettings readControls() const;
    void showControls();
    void controlsEdited();
    // What the window shows after the core has run "(x)", "Clear Model", "Clear Graph" or read a
    // project's spectra; the core has reported the curves' events already.
    void showFragmentEnded();
    void showModelCleared();
    void showGraphCleared();
    void showReadSpectra();


    core::Workspace m_ws;
    core::Mode m_shownMode = core::Mode::Simulation;
    // Set while the window draws curves whose events a core command has reported already.
    bool m_curvesReported = false;
    // Set while the settings controls show the Workspace's record.
    bool m_showingControls = false;
    std::unique_ptr<Prompts> m_prompts;
    SecondaryWindows m_windows;
    MainChart* m_chart = nullptr;
    ParameterGridModel* m_gridModel = nullptr;
    ParameterGridDelegate* m_gridDelegate = nullptr;
    core::PlotView m_plotView = core::PlotView::Nyquist;
    ChartZoom* m_zoom = nullptr;
    QRect m_keptGeometry; // of the board or the plot while one of them fills the window
    FitController* m_fit = nullptr;
    AnalysisController* m_analysis = nullptr;
    BoardController* m_board = nullptr;
    EditController* m_edits = nullptr;
    FileController* m_files = nullptr;
    HelpController* m_help = nullptr;
};

} // namespace ferinax::ui
