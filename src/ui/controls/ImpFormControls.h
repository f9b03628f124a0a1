#pragma once
// The main window's named controls, built in one place as a form designer's generated class
// would build them: the menus, the tool buttons, the board, the table, the chart, the settings
// pages and the hidden stores, with their captions, geometry and object names. TImpForm inherits
// them and connects them; nothing here reacts to anything.

class QAction;
class QComboBox;
class QCustomPlot;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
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
class QToolButton;
class QWidget;

namespace ferinax::ui {

class ChartCurve;
class CircuitBoard;
class GraphSettings;
class HelpBadge;
class MainChart;
class ParameterGridDelegate;
class WaitIndicator;

class ImpFormControls {
  public:
    // Builds every control into `window` (its menu bar, central widget and status bar).
    void setupUi(QMainWindow* window);

    // The fragment controls inside the chart: placed at its corners, shown or hidden together.
    void placeFragmentControls();
    void setFragmentControlsVisible(bool visible);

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
    QAction *EnterCircuitText1, *CopyCircuitCode1, *CopyCircuitImpedancePy1, *CopyCircuitCdc1;
    QAction *OpenModelFile1, *SaveModelFile1, *SaveFitJson1;
    // The series of spectra.
    QAction *OpenSeries1, *SaveSeries1, *FitSeries1, *StopSeries1, *SeriesParameters1, *SeriesDrt1;
    QAction* SuggestCircuit1; // follows "Linear KK Check": it needs a measured spectrum
    QMenu* CopyCircuitText1;
    QAction *Partialanalysis1, *ShowResiduals1, *LinearKKCheck1, *LogKKCheck1;
    // Beyond the program's classic commands; each follows the state of its neighbour.
    QAction *FitManyStarts1, *FitDetails1, *AutoLinearKK1, *Drt1, *Zhit1;
    QAction *ImZReZ1, *ZFreq1, *ThetaFreq1, *ImZvsFreq1, *ReZvsFreq1, *ImY1, *ReYvsFreq1,
        *YFreqFreq1, *ZsqrtomegaFreq1, *logYlogomega1, *Clear1;
    QAction *OpenHelpFile1, *About1;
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
    // Draws each Fix box and takes its clicks (CheckBox1Click).
    ParameterGridDelegate* CheckBox1 = nullptr;
    QCustomPlot* Chart1 = nullptr;
    MainChart* mainChart = nullptr; // Chart1 with its axis rules and curves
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

  private:
    void buildMenus(QMainWindow* window);
    void buildPopupMenus(QWidget* owner);
    void buildToolButtons(QWidget* client);
    void buildModeGroup(QWidget* client);
    void buildBoard(QWidget* client);
    void buildTable(QWidget* client);
    void buildChart(QWidget* client);
    void buildFragmentControls();
    void buildSettingsPages(QWidget* client);
    void buildFittingPage();
    void buildSimulationPage();
    void buildUElementPage();
    void buildHelpBadges(QWidget* client);
    void buildHiddenControls(QWidget* client);
    void nameControls();
};

} // namespace ferinax::ui
