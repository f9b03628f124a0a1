// TImpForm: window creation and the layout of the client area.
#include "ui/ImpForm.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <qcustomplot.h>

#include "core/BoardAssembler.h"
#include "ui/ChartCurve.h"
#include "ui/CircuitBoard.h"
#include "ui/DataFolderStore.h"
#include "ui/HelpBadge.h"
#include "ui/MainChart.h"
#include "ui/ParameterGridDelegate.h"
#include "ui/ParameterGridModel.h"
#include "ui/Prompts.h"
#include "ui/ToolIcons.h"
#include "ui/WindowAssembler.h"
#include "ui/controllers/AnalysisController.h"
#include "ui/controllers/BoardController.h"
#include "ui/controllers/EditController.h"
#include "ui/controllers/FileController.h"
#include "ui/controllers/FitController.h"
#include "ui/controllers/HelpController.h"

namespace ferinax::ui {

namespace {

// Builds the main window's controls at fixed pixel positions, brings them to their start state and
// takes them down in a set order. The constructor makes the menus first, because the tool buttons
// share their actions, and the board, table and chart before the help badges, which are placed
// beside their titles. Controllers, start state and signal connections follow once the controls
// stand. The destructor stops the fit and the controllers that react to changes before it deletes
// the controls, and these go before the workspace they show.
constexpr int ClientWidth = 792;
constexpr int ClientHeight = 546;
constexpr int StatusHeight = 21;

QLabel* title(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->move(x, y);
    // Measured after the bold font is set, since the help badges are placed from this width.
    label->adjustSize();
    return label;
}

QToolButton* toolButton(QWidget* parent, ToolIcon icon, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setIcon(toolIcon(icon));
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setToolTip(hint);
    button->setFixedSize(26, 26);
    return button;
}

// A tool button that starts a menu command shares the command's action: one handler, one
// enabled state, whichever of the two the user clicks.
QToolButton* commandButton(QWidget* parent, QAction* action, ToolIcon icon, const QString& hint) {
    QToolButton* button = toolButton(parent, icon, hint);
    // The action must carry the icon and hint before it becomes the default action, because the
    // button then takes its look from the action and would lose its own icon. The next line keeps
    // that icon out of the menu.
    action->setIcon(button->icon());
    action->setIconVisibleInMenu(false);
    action->setToolTip(hint);
    button->setDefaultAction(action);
    return button;
}

} // namespace

TImpForm::TImpForm(std::unique_ptr<Prompts> prompts, char decimalSeparator)
    : m_ws(decimalSeparator), m_prompts(std::move(prompts)) {
    setWindowTitle("Ferinax");
    auto* client = new QWidget(this);
    // The client area is 546 - 21 = 525 pixels high; the status bar takes the rest. The last line
    // of the constructor adds the menu bar's height to the full 546.
    client->setFixedSize(ClientWidth, ClientHeight - StatusHeight);
    setCentralWidget(client);

    buildMenus();
    buildPopupMenus();
    buildToolButtons(client);
    buildModeGroup(client);
    buildBoard(client);
    buildTable(client);
    buildChart(client);
    buildSettingsPages(client);
    // Needs the titles made by the board, table and chart steps, whose positions and widths it
    // reads.
    buildHelpBadges(client);
    buildHiddenControls(client);

    StatusBar1 = statusBar();
    StatusBar1->setFixedHeight(StatusHeight);
    StatusBar1->setSizeGripEnabled(false);

    m_fit = new FitController(*this);
    m_analysis = new AnalysisController(*this);
    m_edits = new EditController(*this);
    m_help = new HelpController(*this);

    nameControls();
    // The start state is set before connectHandlers, so these first changes do not run the
    // handlers connected there.
    FormCreate();
    connectHandlers();
    m_board = new BoardController(*this);
    connectGraph();
    connectFileCommands();
    addShortcuts();
    m_files = new FileController(*this);
    m_files->watchForChanges();
    setFixedSize(ClientWidth, menuBar()->sizeHint().height() + ClientHeight);
}

// The grid reads the workspace's table while it is destroyed, so the controls go before the
// members they show.
TImpForm::~TImpForm() {
    // A running fit works on the workspace, which goes with the window's members.
    m_fit->abandonFit();
    // Command changes during the teardown below must no longer call into a window that is being
    // taken apart.
    m_ws.commands.changed = nullptr;
    // The edit history goes while the commands it enables still stand.
    delete m_edits;
    // Cleared so that code run by the later deletions can see that the controller is gone.
    m_edits = nullptr;
    // Controls destroyed below must not schedule a check of a window that is going.
    delete m_files;
    m_files = nullptr;
    delete centralWidget();
    // Goes after the table view that displays it. As a child of the window it would otherwise last
    // until the base class destructor, by which time the m_ws.table it was built on is already
    // destroyed.
    delete m_gridModel;
}

bool TImpForm::isModified() const {
    // Valid from the end of the constructor until the destructor deletes m_files, as there is no
    // null check.
    return m_files->isModified();
}

QUndoStack* TImpForm::editHistory() const {
    return m_edits->history();
}

void TImpForm::buildToolButtons(QWidget* client) {
    ToolBar1 = new QFrame(client);
    ToolBar1->setGeometry(8, 0, 185, 33);
    SpeedButton4 = commandButton(ToolBar1, ImportData1, ToolIcon::OpenData, "Open Data File");
    SpeedButton9 = commandButton(ToolBar1, OpenProject1, ToolIcon::OpenProject, "Open Project");
    SpeedButton10 = commandButton(ToolBar1, SaveProject1, ToolIcon::SaveProject, "Save Project");
    // This button has no menu action behind it, so its click and its enabled state are handled on
    // the button itself.
    SpeedButton12 = toolButton(ToolBar1, ToolIcon::Restore, "Restore Previous Parameter Values");
    SpeedButton1 = commandButton(ToolBar1, FitModel1, ToolIcon::Fit, "Fit Model");
    SpeedButton5 = commandButton(ToolBar1, SimulateModel1, ToolIcon::Simulate, "Simulate Spectrum");
    SpeedButton2 =
        commandButton(ToolBar1, Saveresultstofile1, ToolIcon::AddResults, "Add Results to File");
    // Buttons are 26 pixels wide and set edge to edge: the first starts at 1, the seventh at 1 + 6
    // * 26 = 157 and ends at 183, inside the bar's 185.
    int x = 1;
    for (QToolButton* b : {SpeedButton4, SpeedButton9, SpeedButton10, SpeedButton12, SpeedButton1,
                           SpeedButton5, SpeedButton2}) {
        b->move(x, 4);
        x += 26;
    }
    SpeedButton11 = commandButton(client, Library1, ToolIcon::Library, "Library of Models");
    SpeedButton11->move(459, 1);
}

void TImpForm::buildModeGroup(QWidget* client) {
    GroupBox2 = new QGroupBox(client);
    GroupBox2->setGeometry(193, 0, 196, 28); // wide enough for both bold captions
    RadioButton4 = new QRadioButton("Fitting", GroupBox2);
    RadioButton5 = new QRadioButton("Simulation", GroupBox2);
    RadioButton4->setToolTip("Fitting mode");
    RadioButton5->setToolTip("Simulation mode");
    const QString look = "QRadioButton { color: maroon; font-weight: bold; }"
                         "QRadioButton:disabled { color: #a08080; }";
    for (QRadioButton* b : {RadioButton4, RadioButton5}) {
        b->setStyleSheet(look);
        b->setCursor(Qt::PointingHandCursor);
    }
    RadioButton4->setGeometry(6, 5, 76, 18);
    RadioButton5->setGeometry(84, 5, 108, 18);
    // Buttons with the same parent exclude each other, so this leaves Fitting off. It agrees with
    // the simulation columns that FormCreate gives the table.
    RadioButton5->setChecked(true);
}

void TImpForm::buildBoard(QWidget* client) {
    Label5 = title(client, "Equivalent circuit", 492, 8);
    ScrollBox1 = new QScrollArea(client);
    ScrollBox1->setGeometry(458, 27, 319, 176);
    ScrollBox1->setFrameShape(QFrame::StyledPanel);
    // The board keeps its own size, and scroll bars appear when it outgrows the frame.
    ScrollBox1->setWidgetResizable(false);
    Board = new CircuitBoard(ScrollBox1);
    ScrollBox1->setWidget(Board);
    ScrollBox1->setStyleSheet("QScrollArea { background: white; }");
}

void TImpForm::buildTable(QWidget* client) {
    // Two titles share one spot; FormCreate hides this one and shows the other, and
    // placeTableBadge measures whichever is shown.
    Label6 = title(client, "Circuit parameters. Constraints and results", 12, 38);
    Label7 = title(client, "Circuit parameters", 12, 38);
    Panel3 = new QFrame(client);
    Panel3->setGeometry(10, 57, 439, 145);
    StringGrid1 = new QTableView(Panel3);
    StringGrid1->setGeometry(0, 0, 439, 140);
    m_gridModel = new ParameterGridModel(m_ws.table, this);
    m_gridDelegate = new ParameterGridDelegate(this);
    StringGrid1->setModel(m_gridModel);
    // The view does not take ownership of the delegate, which belongs to the window as its parent.
    StringGrid1->setItemDelegate(m_gridDelegate);
    QFont font = StringGrid1->font();
    font.setBold(true);
    font.setPointSize(8);
    StringGrid1->setFont(font);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setDefaultSectionSize(22);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StringGrid1->horizontalHeader()->setHighlightSections(false);
    StringGrid1->horizontalHeader()->setMinimumSectionSize(20);
    // The six columns always fit across, even beside the vertical scroll bar.
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont headerFont = font;
    headerFont.setBold(false);
    StringGrid1->horizontalHeader()->setFont(headerFont);
    StringGrid1->horizontalHeader()->setStyleSheet("QHeaderView::section { padding: 1px 2px; }");
    StringGrid1->setEditTriggers(QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse events of a table go to its viewport, so the filter is installed there rather than on
    // the table. Tracking makes moves arrive with no button pressed.
    StringGrid1->viewport()->setMouseTracking(true);
    StringGrid1->viewport()->installEventFilter(this);
    layoutTableColumns();
}

void TImpForm::buildChart(QWidget* client) {
    Label17 = title(client, "Impedance spectra", 12, 212);
    SpeedButton8 = toolButton(client, ToolIcon::PointCoordinates, "Point coordinates");
    SpeedButton7 = toolButton(client, ToolIcon::DeletePoint, "Experimental spectrum: Delete point");
    SpeedButton3 = toolButton(client, ToolIcon::Fragment, "Fragmentary Analysis");
    int x = 364;
    for (QToolButton* b : {SpeedButton8, SpeedButton7, SpeedButton3}) {
        b->move(x, 205);
        x += 28;
    }
    // These two are modes that the click handlers read through isChecked. The fragment button
    // stays a plain one, as its click starts a command.
    SpeedButton8->setCheckable(true);
    SpeedButton7->setCheckable(true);

    m_chart = new MainChart(client);
    Chart1 = m_chart->plot();
    Chart1->setGeometry(11, 232, 438, 289);
    Series1 = m_chart->series(1);
    Series2 = m_chart->series(2);
    Series3 = m_chart->series(3);
    Series4 = m_chart->series(4);
    Series5 = m_chart->series(5);
    Chart1->setContextMenuPolicy(Qt::CustomContextMenu);
    Chart1->installEventFilter(this);

    // The read-out labels sit at heights 15, 28 and 41. They start with no width and stay unseen
    // until showPoint gives them text and adjusts their size. As children of the plot they move
    // with it when it is enlarged.
    int y = 15;
    for (QLabel** label : {&Label34, &Label35, &Label51}) {
        *label = new QLabel(Chart1);
        (*label)->setStyleSheet("color: maroon; background: white; font-weight: bold;");
        (*label)->setGeometry(83, y, 0, 13);
        y += 13;
    }
    buildFragmentControls();
}

void TImpForm::buildHelpBadges(QWidget* client) {
    auto badge = [client](QLabel* beside) {
        auto* b = new HelpBadge(client);
        // Six pixels to the right of the title: one at x = 12 that is 120 wide puts its badge at
        // 138.
        b->move(beside->x() + beside->width() + 6, beside->y() + 1);
        return b;
    };
    Panel5 = badge(Label7);
    Panel7 = badge(Label5);
    Panel9 = badge(Label17);
    Panel10 = new HelpBadge(client);
    Panel10->move(762, 213);
}

// The table's badge follows whichever of its two titles is shown.
void TImpForm::placeTableBadge() {
    // isVisibleTo is used because FormCreate calls this before the window is on screen, when
    // isVisible would be false for both titles.
    const QLabel* shown = Label6->isVisibleTo(this) ? Label6 : Label7;
    Panel5->move(shown->x() + shown->width() + 6, shown->y() + 1);
}

void TImpForm::buildHiddenControls(QWidget* client) {
    Button1 = new QPushButton("Enter Model", client);
    Button2 = new QPushButton("Import", client);
    Button3 = new QPushButton("Fit Model", client);
    // Never shown, yet fitSettings reads this field and the next one, so their texts "3" and "100"
    // go into the settings of a fit as plusPoints and triesLimit.
    Edit4 = new QLineEdit("3", client);
    Edit5 = new QLineEdit("100", client);
    for (QWidget* w : std::initializer_list<QWidget*>{Button1, Button2, Button3, Edit4, Edit5})
        w->hide();
}

void TImpForm::FormCreate() {
    m_ws.AutoScaleAxes = true;
    m_ws.FitFragmentBounds = {0, 0};
    for (QLabel* label : {Label34, Label35, Label51}) label->resize(0, label->height());

    m_ws.table.setColumnCount(ParameterTable::SimulationColumns);
    m_ws.table.writeSimulationHeaders();
    refreshTable();
    Label6->hide();
    Label7->show();
    // Comes after the titles are switched, since the badge is placed beside the one now shown.
    placeTableBadge();

    // The folder kept by SavePath1Click; the picture dialog opens in it.
    m_ws.DataFolder = loadDataFolder().toStdString();
    applyStartStates();
}

} // namespace ferinax::ui
