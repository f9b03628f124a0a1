/*
 * Shows a series as a table and turns the user's clicks and edits into signals, without changing
 * the series itself. Filling the table raises the same Qt signals as a user's edit, so the methods
 * that write cells set m_showing around their work and the handlers stay silent meanwhile. A row
 * number is the index of the entry in the series last shown, and the signals carry that number.
 * During a fit the panel goes from showFitStarted() through the progress calls to showFitEnded(),
 * which gives back the controls the first one disabled.
 */
#include "ui/SeriesPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/NumberText.h"

namespace ferinax::ui {

namespace {

QString number(double value) {
    return QString::fromStdString(shortNumber(value));
}

} // namespace

SeriesPanel::SeriesPanel(QWidget* parent, QAction* fit, QAction* stop)
    : QDockWidget("Series", parent) {
    setObjectName("SeriesPanel");
    // The main window's size is fixed: the panel floats beside it and is never docked.
    setAllowedAreas(Qt::NoDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setFloating(true);
    buildControls(fit, stop);
    connectControls();
    resize(560, 320);
    hide();
}

void SeriesPanel::buildControls(QAction* fit, QAction* stop) {
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Series variable:", body));
    m_variable = new QLineEdit(body);
    m_variable->setObjectName("SeriesVariable");
    top->addWidget(m_variable);
    m_up = new QPushButton("Move Up", body);
    m_down = new QPushButton("Move Down", body);
    m_times = new QPushButton("Measurement Times", body);
    m_times->setToolTip("The series variable becomes each file's measurement start in hours after "
                        "the earliest, as the instrument wrote it in the file");
    top->addWidget(m_up);
    top->addWidget(m_down);
    top->addWidget(m_times);
    layout->addLayout(top);

    m_table = new QTableWidget(0, ColumnCount, body);
    m_table->setObjectName("SeriesTable");
    m_table->setHorizontalHeaderLabels(
        {"File", "Points", "Frequency range, Hz", "Value", "Status"});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setSectionResizeMode(File, QHeaderView::Stretch);
    m_table->verticalHeader()->setDefaultSectionSize(20);
    layout->addWidget(m_table);

    auto* bottom = new QHBoxLayout;
    m_chained = new QCheckBox("Chained: each file starts from the previous result", body);
    bottom->addWidget(m_chained);
    m_fit = new QToolButton(body);
    // The button takes its text, enabled state and click from the action, so enabling or disabling
    // the action elsewhere reaches this button too.
    m_fit->setDefaultAction(fit);
    m_stop = new QToolButton(body);
    m_stop->setDefaultAction(stop);
    bottom->addWidget(m_fit);
    bottom->addWidget(m_stop);
    m_progress = new QProgressBar(body);
    // A range of 0 to 0 would make Qt show a busy bar; 0 to 1 at value 0 shows an empty one.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    bottom->addWidget(m_progress);
    layout->addLayout(bottom);
    setWidget(body);
}

// Closing the floating panel with the window moves the focus out of the variable's box, and its
// "editing finished" would otherwise reach a panel that is half destroyed.
SeriesPanel::~SeriesPanel() {
    m_variable->disconnect(this);
    m_table->disconnect(this);
}

void SeriesPanel::connectControls() {
    // The row is -1 when the table has no current cell, and moving between columns of one row
    // leaves row equal to previous; neither counts as choosing a file.
    connect(m_table, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (!m_showing && row >= 0 && row != previous) emit rowChosen(row);
    });
    // cellChanged also fires when setText() puts a new item in place, so without m_showing each
    // refill would come back as edits of the value.
    connect(m_table, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!m_showing && column == Value)
            emit valueEdited(row, m_table->item(row, column)->text());
    });
    // Needs no m_showing check: QLineEdit::setText() in showSeries() does not emit
    // editingFinished.
    connect(m_variable, &QLineEdit::editingFinished, this,
            [this] { emit variableEdited(m_variable->text()); });
    connect(m_up, &QPushButton::clicked, this, [this] { requestMove(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { requestMove(+1); });
    connect(m_times, &QPushButton::clicked, this, &SeriesPanel::timesRequested);
}

// Asks for a move and leaves the table as it is; the new order appears with the next showSeries().
// With three rows, row 2 and step +1 give 3, which is outside the table, so nothing is emitted.
// Without a selection the row is -1, which is tested on its own because -1 + 1 would give a valid
// target of 0.
void SeriesPanel::requestMove(int step) {
    const int row = selectedRow();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= m_table->rowCount()) return;
    emit moveRequested(row, to);
}

// Puts a new item in the cell; the table owns it and deletes the one it replaces, together with
// that item's tooltip. Only the Value column stays editable. Callers set m_showing first, because
// setItem() raises cellChanged.
void SeriesPanel::setText(int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    if (column != Value) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    m_table->setItem(row, column, item);
}

void SeriesPanel::showSeries(const core::Series& series) {
    m_showing = true;
    // Remembered before the row count changes and restored at the end by number, not by file: if
    // row 1 was current, row 1 is current again whichever file now stands there. It is not
    // restored when the series has become too short. m_showing is still set then, so rowChosen is
    // not emitted.
    const int current = m_table->currentRow();
    m_variable->setText(QString::fromStdString(series.variable));
    m_table->horizontalHeaderItem(Value)->setText(QString::fromStdString(series.variable));
    m_table->setRowCount(static_cast<int>(series.entries.size()));
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const core::SeriesEntry& e = series.entries[static_cast<std::size_t>(row)];
        // An entry with an issue gets empty cells for points and range, so no numbers are shown
        // for it; its status cell is still filled.
        const bool read = e.issue.empty();
        setText(row, File, QFileInfo(QString::fromStdString(e.path)).fileName());
        setText(row, Points, read ? QString::number(e.points) : QString());
        setText(row, Frequencies,
                read ? number(e.lowestHz) + " - " + number(e.highestHz) : QString());
        setText(row, Value, QString::fromStdString(generalFormat(e.value, 10)));
        setText(row, Status, QString::fromStdString(core::entryStatus(e)));
        // Must follow setText() for this cell, since that call creates the item the tooltip
        // belongs to.
        m_table->item(row, File)->setToolTip(QString::fromStdString(e.path));
    }
    // The numbers whole; the file name takes what is left (its tooltip holds the whole path).
    for (int column : {Points, Frequencies, Value, Status}) m_table->resizeColumnToContents(column);
    if (current >= 0 && current < m_table->rowCount()) m_table->setCurrentCell(current, File);
    m_showing = false;
}

void SeriesPanel::showFitStarted(int files) {
    m_showing = true;
    for (int row = 0; row < m_table->rowCount(); ++row) setText(row, Status, "waiting");
    m_showing = false;
    m_progress->setRange(0, files);
    m_progress->setValue(0);
    m_up->setEnabled(false);
    m_down->setEnabled(false);
    m_chained->setEnabled(false);
}

// Rows outside the table are ignored. Position 40 is shown as "fitting 40 %", in place of
// "waiting" or the previous position.
void SeriesPanel::showFileProgress(int row, int position) {
    if (row < 0 || row >= m_table->rowCount()) return;
    m_showing = true;
    setText(row, Status, QString("fitting %1 %").arg(position));
    m_showing = false;
}

void SeriesPanel::showTotalProgress(int finished, int total) {
    m_progress->setRange(0, total);
    m_progress->setValue(finished);
}

// Only unlocks the controls; the status cells keep their last text until showSeries() fills them
// again.
void SeriesPanel::showFitEnded() {
    m_up->setEnabled(true);
    m_down->setEnabled(true);
    m_chained->setEnabled(true);
}

bool SeriesPanel::chained() const {
    return m_chained->isChecked();
}

// Gives -1 when no cell is current.
int SeriesPanel::selectedRow() const {
    return m_table->currentRow();
}

} // namespace ferinax::ui
