/*
 * Binds the parameter grid and the two mode buttons to the workspace. User input arrives through
 * the signals connected in the constructor. Mode, fix flags and parameter count are changed in the
 * workspace first, and the widgets are then redrawn from it. Both radio buttons go through
 * selectMode to showMode, which redraws the look only when the mode differs from the one last
 * shown. The window's controls must already be built when the controller is constructed, because
 * it connects to them at once.
 */
#include "ui/controllers/TableController.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>

#include "core/CurveCommands.h"
#include "core/ModelCommands.h"
#include "model/ParameterTable.h"
#include "ui/HelpBadge.h"
#include "ui/ImpForm.h"
#include "ui/ParameterGridDelegate.h"
#include "ui/ParameterGridModel.h"
#include "ui/Prompts.h"

namespace ferinax::ui {

TableController::TableController(TImpForm& window)
    : QObject(&window), m_window(window), m_model(new ParameterGridModel(window.workspace().table, this)) {
    TImpForm& w = window;
    w.StringGrid1->setModel(m_model);
    layoutTableColumns();
    // Mouse events of an item view go to its viewport, so a filter on the table itself would miss
    // the moves.
    w.StringGrid1->viewport()->installEventFilter(this);

    connect(w.Maximize3, &QAction::triggered, this, &TableController::Maximize3Click);
    connect(w.Minimize3, &QAction::triggered, this, &TableController::Minimize3Click);
    // One switch makes both buttons emit toggled, one with true and one with false. Acting on true
    // alone gives one mode change per click.
    connect(w.RadioButton4, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton4Click();
    });
    connect(w.RadioButton5, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton5Click();
    });
    connect(w.ComboBox1, &QComboBox::currentTextChanged, this, &TableController::ComboBox1Change);
    connect(w.CheckBox1, &ParameterGridDelegate::fixClicked, this, &TableController::CheckBox1Click);
    // A scroll area reports this position in viewport coordinates, so the viewport has to do the
    // mapping; the table would put the menu off by the header's height.
    connect(w.StringGrid1, &QWidget::customContextMenuRequested, this, [&w](const QPoint& at) {
        w.PopupMenu6->popup(w.StringGrid1->viewport()->mapToGlobal(at));
    });
}

bool TableController::eventFilter(QObject* watched, QEvent* event) {
    TImpForm& w = m_window;
    if (event->type() == QEvent::MouseMove && watched == w.StringGrid1->viewport()) {
        w.StatusBar1->clearMessage();
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // rowAt gives -1 below the last row, so the hand does not appear in the empty area under
        // the Fix column.
        const bool overFix = w.StringGrid1->columnAt(at.x()) == TableColumn::Fix &&
                             w.StringGrid1->rowAt(at.y()) >= 0 &&
                             w.workspace().table.hasParameterRows();
        w.StringGrid1->viewport()->setCursor(overFix ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    return QObject::eventFilter(watched, event);
}

void TableController::refreshTable() {
    m_model->reload();
    layoutTableColumns();
}

void TableController::layoutTableColumns() {
    // The widths add up to 401 of the grid's 439 pixels, leaving room for the vertical scroll bar.
    // The array has six entries, so columnCount must not exceed six.
    static constexpr int Widths[] = {73, 76, 73, 83, 73, 23};
    for (int column = 0; column < m_window.workspace().table.columnCount(); ++column)
        m_window.StringGrid1->setColumnWidth(column, Widths[column]);
}

void TableController::selectMode(core::Mode mode) {
    // The buttons are then set from the workspace's mode, not from the argument, so they show what
    // the workspace really holds.
    core::selectMode(m_window.workspace(), mode);
    showMode();
}

void TableController::RadioButton5Click() {
    selectMode(core::Mode::Simulation);
}

void TableController::RadioButton4Click() {
    selectMode(core::Mode::Fitting);
}

void TableController::showMode() {
    TImpForm& w = m_window;
    const core::Mode mode = w.workspace().mode;
    {
        // Without the blockers setChecked would emit toggled and re-enter selectMode. Both are
        // needed, since checking one button unchecks the other.
        const QSignalBlocker quiet4(w.RadioButton4), quiet5(w.RadioButton5);
        (mode == core::Mode::Fitting ? w.RadioButton4 : w.RadioButton5)->setChecked(true);
    }
    // A repeated call stops here, so a settings page the user has opened in the meantime stays in
    // front.
    if (m_shownMode == mode) return;
    m_shownMode = mode;
    showModeLook();
}

// Fitting: its table title, the fit settings in black with navy titles, the fitting page;
// Simulation: grey fit settings and the simulation page.
void TableController::showModeLook() {
    TImpForm& w = m_window;
    const bool fitting = w.workspace().fittingMode();
    w.Label6->setVisible(fitting);
    w.Label7->setVisible(!fitting);
    // Must follow the two setVisible calls, because the badge is placed beside whichever title
    // they leave showing.
    placeTableBadge();
    refreshTable();
    setFitSettingsLook(fitting);
    w.PageControl1->setCurrentWidget(fitting ? w.TabSheet1 : w.TabSheet3);
}

void TableController::placeTableBadge() {
    TImpForm& w = m_window;
    // isVisibleTo answers as if the window were shown, so the choice is right even before the
    // window first appears, when isVisible would be false for both titles.
    const QLabel* shown = w.Label6->isVisibleTo(&w) ? w.Label6 : w.Label7;
    w.Panel5->move(shown->x() + shown->width() + 6, shown->y() + 1);
}

void TableController::setFitSettingsLook(bool active) {
    TImpForm& w = m_window;
    const QString text = active ? "color: black;" : "color: gray;";
    for (QWidget* field : std::initializer_list<QWidget*>{w.ComboBox2, w.Edit3, w.Edit6})
        field->setStyleSheet(text);
    const QString titles =
        active ? "QGroupBox::title { color: navy; }" : "QGroupBox::title { color: gray; }";
    for (QGroupBox* box : {w.GroupBox5, w.GroupBox3, w.GroupBox1}) box->setStyleSheet(titles);
}

void TableController::CheckBox1Click(int row) {
    ParameterTable& table = m_window.workspace().table;
    table.setFixed(row, !table.isFixed(row));
    m_model->rowChanged(row);
}

void TableController::ComboBox1Change() {
    // There are three outcomes: an error is shown as a message, true rebuilds the grid, and false
    // means the grid can stay as it is.
    auto changed = core::changeUParamCount(m_window.workspace(),
                                           m_window.ComboBox1->currentText().toStdString());
    if (!changed) return m_window.prompts().message(QString::fromStdString(changed.message()));
    if (*changed) refreshTable();
}

void TableController::Maximize3Click() {
    TImpForm& w = m_window;
    // The panel starts at y 57, so a height of 464 ends it at 521, the chart's bottom edge. It
    // then overlaps the chart and its title, hence the raise and the hidden badge.
    w.Panel3->resize(w.Panel3->width(), 464);
    w.StringGrid1->resize(w.StringGrid1->width(), 458);
    w.Panel3->raise();
    w.Panel9->hide();
    w.Maximize3->setVisible(false);
    w.Minimize3->setVisible(true);
}

void TableController::Minimize3Click() {
    TImpForm& w = m_window;
    // These are the sizes buildTable gives. The panel ends at y 202 again, clear of the chart's
    // tool buttons at 205, so its raised place in the stack does no harm.
    w.Panel3->resize(w.Panel3->width(), 145);
    w.StringGrid1->resize(w.StringGrid1->width(), 140);
    w.Panel9->show();
    w.Maximize3->setVisible(true);
    w.Minimize3->setVisible(false);
}

} // namespace ferinax::ui
