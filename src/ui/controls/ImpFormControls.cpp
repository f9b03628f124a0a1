// The main window's controls: the client area's layout, the tool buttons, the board, the table
// and the chart with the fragment controls inside it.
#include "ui/controls/ImpFormControls.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <qcustomplot.h>

#include "ui/CircuitBoard.h"
#include "ui/HelpBadge.h"
#include "ui/MainChart.h"
#include "ui/ParameterGridDelegate.h"
#include "ui/ToolIcons.h"

namespace ferinax::ui {

namespace {

// Sizes in pixels for placeFragmentControls. Each side takes 3 + 14 + 2 + 120 = 139 pixels, so the
// two bars would meet in a chart narrower than 278.
constexpr int BarWidth = 120, BarHeight = 16, BlockWidth = 14, Margin = 3;

// ClientHeight includes the status bar but not the menu bar: the central widget gets 546 - 21 =
// 525 pixels. The absolute positions in the build methods are chosen for this area, so a change
// here means checking them all.
constexpr int ClientWidth = 792;
constexpr int ClientHeight = 546;
constexpr int StatusHeight = 21;

QLabel* title(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->move(x, y);
    // Sized after the bold font is set, because the help badges are placed from the label's width.
    // Measured earlier, the label would be too narrow and a badge would cover its text.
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
    // setDefaultAction copies the action's icon and tool tip onto the button, so both are given to
    // the action first. In the other order the button would take over whatever the action had
    // before.
    QToolButton* button = toolButton(parent, icon, hint);
    action->setIcon(button->icon());
    // The action now carries an icon for the button's sake; this keeps it out of the menu.
    action->setIconVisibleInMenu(false);
    action->setToolTip(hint);
    button->setDefaultAction(action);
    return button;
}

} // namespace

void ImpFormControls::setupUi(QMainWindow* window) {
    window->setWindowTitle("Ferinax");
    auto* client = new QWidget(window);
    client->setFixedSize(ClientWidth, ClientHeight - StatusHeight);
    window->setCentralWidget(client);

    // The menus come first because the tool buttons share their actions, whose pointers are unset
    // until buildMenus has run. The help badges come after the board, the table and the chart,
    // since they are placed beside those titles.
    buildMenus(window);
    buildPopupMenus(window);
    buildToolButtons(client);
    buildModeGroup(client);
    buildBoard(client);
    buildTable(client);
    buildChart(client);
    buildSettingsPages(client);
    buildHelpBadges(client);
    buildHiddenControls(client);

    StatusBar1 = window->statusBar();
    StatusBar1->setFixedHeight(StatusHeight);
    StatusBar1->setSizeGripEnabled(false);
    // Runs after the build methods and the status bar, when the control pointers have been filled.
    nameControls();
    // ClientHeight already covers the central widget and the status bar, 525 + 21, so only the
    // menu bar is added. With a menu bar 22 pixels high the window is 568 high.
    window->setFixedSize(ClientWidth, window->menuBar()->sizeHint().height() + ClientHeight);
}

void ImpFormControls::buildToolButtons(QWidget* client) {
    ToolBar1 = new QFrame(client);
    ToolBar1->setGeometry(8, 0, 185, 33);
    SpeedButton4 = commandButton(ToolBar1, ImportData1, ToolIcon::OpenData, "Open Data File");
    SpeedButton9 = commandButton(ToolBar1, OpenProject1, ToolIcon::OpenProject, "Open Project");
    SpeedButton10 = commandButton(ToolBar1, SaveProject1, ToolIcon::SaveProject, "Save Project");
    // A plain button with no action behind it: its click and its enabled state have to be handled
    // on the button itself, unlike its neighbours.
    SpeedButton12 = toolButton(ToolBar1, ToolIcon::Restore, "Restore Previous Parameter Values");
    SpeedButton1 = commandButton(ToolBar1, FitModel1, ToolIcon::Fit, "Fit Model");
    SpeedButton5 = commandButton(ToolBar1, SimulateModel1, ToolIcon::Simulate, "Simulate Spectrum");
    SpeedButton2 =
        commandButton(ToolBar1, Saveresultstofile1, ToolIcon::AddResults, "Add Results to File");
    // Seven buttons of 26 pixels side by side: the last starts at 1 + 6 * 26 = 157 and ends at
    // 183, just inside the 185 wide frame. An eighth would need a wider frame, and the mode group
    // begins right at its edge.
    int x = 1;
    for (QToolButton* b : {SpeedButton4, SpeedButton9, SpeedButton10, SpeedButton12, SpeedButton1,
                           SpeedButton5, SpeedButton2}) {
        b->move(x, 4);
        x += 26;
    }
    SpeedButton11 = commandButton(client, Library1, ToolIcon::Library, "Library of Models");
    SpeedButton11->move(459, 1);
}

void ImpFormControls::buildModeGroup(QWidget* client) {
    GroupBox2 = new QGroupBox(client);
    GroupBox2->setGeometry(193, 0, 196, 28); // wide enough for both bold captions
    // The common parent makes the two buttons exclusive, so checking one unchecks the other
    // without further code.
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
    // Matches the mode TableController takes as already shown at start. If the two differed, its
    // first showMode could skip drawing the look.
    RadioButton5->setChecked(true);
}

void ImpFormControls::buildBoard(QWidget* client) {
    Label5 = title(client, "Equivalent circuit", 492, 8);
    ScrollBox1 = new QScrollArea(client);
    ScrollBox1->setGeometry(458, 27, 319, 176);
    ScrollBox1->setFrameShape(QFrame::StyledPanel);
    // The board keeps its own size and the area scrolls over it; a resizable widget would be
    // stretched to the viewport instead.
    ScrollBox1->setWidgetResizable(false);
    Board = new CircuitBoard(ScrollBox1);
    ScrollBox1->setWidget(Board);
    ScrollBox1->setStyleSheet("QScrollArea { background: white; }");
}

void ImpFormControls::buildTable(QWidget* client) {
    // Both titles take the same place, so one of them has to be hidden; the mode decides which.
    Label6 = title(client, "Circuit parameters. Constraints and results", 12, 38);
    Label7 = title(client, "Circuit parameters", 12, 38);
    Panel3 = new QFrame(client);
    Panel3->setGeometry(10, 57, 439, 145);
    StringGrid1 = new QTableView(Panel3);
    StringGrid1->setGeometry(0, 0, 439, 140);
    // The view does not take ownership of a delegate, so the grid is made its parent and deletes
    // it.
    CheckBox1 = new ParameterGridDelegate(StringGrid1);
    StringGrid1->setItemDelegate(CheckBox1);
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
    // Has to stay below the narrowest column, the 23 pixel one set by layoutTableColumns.
    StringGrid1->horizontalHeader()->setMinimumSectionSize(20);
    // The six columns always fit across, even beside the vertical scroll bar.
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont headerFont = font;
    headerFont.setBold(false);
    StringGrid1->horizontalHeader()->setFont(headerFont);
    StringGrid1->horizontalHeader()->setStyleSheet("QHeaderView::section { padding: 1px 2px; }");
    // A single click only selects a cell. Typing, the edit key or a double click opens the editor.
    StringGrid1->setEditTriggers(QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // With this policy the grid emits customContextMenuRequested, the signal TableController
    // answers with PopupMenu6. The default policy would not emit it.
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Without tracking, moves are reported only while a button is held, and the hand over the Fix
    // boxes would not follow the pointer.
    StringGrid1->viewport()->setMouseTracking(true);
}

void ImpFormControls::buildChart(QWidget* client) {
    Label17 = title(client, "Impedance spectra", 12, 212);
    SpeedButton8 = toolButton(client, ToolIcon::PointCoordinates, "Point coordinates");
    SpeedButton7 = toolButton(client, ToolIcon::DeletePoint, "Experimental spectrum: Delete point");
    SpeedButton3 = toolButton(client, ToolIcon::Fragment, "Fragmentary Analysis");
    // The buttons stand at 364, 392 and 420, so the last ends at 446, inside the chart's right
    // edge at 449. Their bottom, 205 + 26 = 231, just clears the chart at 232.
    int x = 364;
    for (QToolButton* b : {SpeedButton8, SpeedButton7, SpeedButton3}) {
        b->move(x, 205);
        x += 28;
    }
    // These two stay pressed until clicked again; the fragment button beside them only gives a
    // click.
    SpeedButton8->setCheckable(true);
    SpeedButton7->setCheckable(true);

    mainChart = new MainChart(client);
    Chart1 = mainChart->plot();
    Chart1->setGeometry(11, 232, 438, 289);
    Series1 = mainChart->series(1);
    Series2 = mainChart->series(2);
    Series3 = mainChart->series(3);
    Series4 = mainChart->series(4);
    Series5 = mainChart->series(5);
    Chart1->setContextMenuPolicy(Qt::CustomContextMenu);

    // The labels are stacked at y 15, 28 and 41. Their width of 0 shows nothing until they are
    // resized, so setting a text is not enough. The loop works on the addresses of the members
    // because it has to fill them.
    int y = 15;
    for (QLabel** label : {&Label34, &Label35, &Label51}) {
        *label = new QLabel(Chart1);
        (*label)->setStyleSheet("color: maroon; background: white; font-weight: bold;");
        (*label)->setGeometry(83, y, 0, 13);
        y += 13;
    }
    buildFragmentControls();
}

void ImpFormControls::buildHelpBadges(QWidget* client) {
    auto badge = [client](QLabel* beside) {
        auto* b = new HelpBadge(client);
        b->move(beside->x() + beside->width() + 6, beside->y() + 1);
        return b;
    };
    // Starts beside the Simulation title. TableController moves it with the same offsets, 6 and 1,
    // when the other title shows, so the two places must be changed together.
    Panel5 = badge(Label7);
    Panel7 = badge(Label5);
    Panel9 = badge(Label17);
    // Has no title label to stand beside, so its position is fixed.
    Panel10 = new HelpBadge(client);
    Panel10->move(762, 213);
}

void ImpFormControls::buildHiddenControls(QWidget* client) {
    Button1 = new QPushButton("Enter Model", client);
    Button2 = new QPushButton("Import", client);
    Button3 = new QPushButton("Fit Model", client);
    Edit4 = new QLineEdit("3", client);
    Edit5 = new QLineEdit("100", client);
    // They stay children of the window, so their texts and clicks can be used from code although
    // nothing is seen. The list type is spelled out because the pointers have different classes.
    for (QWidget* w : std::initializer_list<QWidget*>{Button1, Button2, Button3, Edit4, Edit5})
        w->hide();
}

void ImpFormControls::buildFragmentControls() {
    ScrollBar1 = new QScrollBar(Qt::Horizontal, Chart1);
    ScrollBar2 = new QScrollBar(Qt::Horizontal, Chart1);
    ScrollBar1->setToolTip("First point of the fragment");
    ScrollBar2->setToolTip("Last point of the fragment");
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2}) {
        // Points are counted from 1. A range of one value leaves the bars nothing to move over
        // until a real range is set.
        bar->setRange(1, 1);
        bar->setFocusPolicy(Qt::StrongFocus);
    }
    Label11 = new QLabel(Chart1);
    Label11->setStyleSheet("background: lime; border: 1px solid green;");
    Label12 = new QLabel(Chart1);
    Label12->setStyleSheet("background: teal; border: 1px solid rgb(0, 64, 64);");
    Button5 = new QPushButton("(x)", Chart1);
    Button5->setToolTip("Leave fragmentary analysis");
    placeFragmentControls();
    setFragmentControlsVisible(false);

}

// The lower bound with its lime block at the lower left, the upper bound with its teal block at
// the lower right, "(x)" in the top right corner.
void ImpFormControls::placeFragmentControls() {
    // Reads the chart's present size, so it must be called again whenever the chart is resized. At
    // 438 by 289 the row is at y 270, the left bar covers x 19 to 139, the right bar 299 to 419,
    // and the teal block starts at 421.
    const int w = Chart1->width(), h = Chart1->height();
    const int top = h - BarHeight - Margin;
    Label11->setGeometry(Margin, top, BlockWidth, BarHeight);
    ScrollBar1->setGeometry(Margin + BlockWidth + 2, top, BarWidth, BarHeight);
    ScrollBar2->setGeometry(w - Margin - BlockWidth - 2 - BarWidth, top, BarWidth, BarHeight);
    Label12->setGeometry(w - Margin - BlockWidth, top, BlockWidth, BarHeight);
    Button5->setGeometry(w - 34, Margin, 30, 20);
}

void ImpFormControls::setFragmentControlsVisible(bool visible) {
    // Only visibility changes; the bars keep their range and value while hidden.
    for (QWidget* w :
         std::initializer_list<QWidget*>{ScrollBar1, ScrollBar2, Label11, Label12, Button5})
        w->setVisible(visible);
}

} // namespace ferinax::ui
