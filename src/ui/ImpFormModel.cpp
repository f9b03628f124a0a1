// TImpForm: the circuit and the parameter table: placing elements, "Enter Model", "Clear Model",
// the two modes, the Fix boxes and the U parameter count.
#include "ui/ImpForm.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include "common/NumberText.h"
#include "core/ModelCommands.h"
#include "ui/ChartCurve.h"
#include "ui/CircuitBoard.h"
#include "ui/HelpBadge.h"
#include "ui/MainChart.h"
#include "ui/ParameterGridModel.h"
#include "ui/Prompts.h"
#include "ui/controllers/BoardController.h"
#include "ui/controllers/FitController.h"

namespace ferinax::ui {

Status TImpForm::addElement(ElementKind kind) {
    const int uParamCount = parseInteger(ComboBox1->currentText().toStdString()).value_or(1);
    if (auto placed = core::placeElement(m_ws, kind, uParamCount); !placed) return placed;
    refreshTable();
    if (kind == ElementKind::U) {
        PageControl1->setCurrentWidget(TabSheet4);
        m_fit->setAlgorithmText("LevMarq");
    }
    return {};
}

void TImpForm::Button1Click() {
    if (core::enterModel(m_ws)) refreshTable();
}

void TImpForm::Clearall1Click() {
    Series2->clear();
    Series3->clear();
    // The switch runs while the old circuit still stands; emptying comes after it, so nothing
    // the switch writes into the table survives.
    selectMode(m_ws.present.experimental ? core::Mode::Fitting : core::Mode::Simulation);
    core::clearModel(m_ws);
    Board->layout().clear();
    m_board->updateBoard();
    Label36->hide();
    Label37->hide();
    refreshTable();
    processPendingEvents();
    m_chart->setAutomatic();
    m_chart->redraw();
    Memo1->clear();
}

void TImpForm::selectMode(core::Mode mode) {
    // Checking a radio button runs its switch, whoever checks it.
    (mode == core::Mode::Fitting ? RadioButton4 : RadioButton5)->setChecked(true);
}

void TImpForm::RadioButton5Click() {
    core::switchToSimulation(m_ws);
    refreshTable();
    Label6->hide();
    Label7->show();
    placeTableBadge();
    setFitSettingsLook(false);
    PageControl1->setCurrentWidget(TabSheet3);
}

void TImpForm::RadioButton4Click() {
    Label6->show();
    Label7->hide();
    placeTableBadge();
    core::switchToFitting(m_ws);
    refreshTable();
    setFitSettingsLook(true);
    PageControl1->setCurrentWidget(TabSheet1);
}

void TImpForm::CheckBox1Click(int row) {
    m_ws.table.setFixed(row, !m_ws.table.isFixed(row));
    m_gridModel->rowChanged(row);
}

void TImpForm::ComboBox1Change() {
    auto changed = core::changeUParamCount(m_ws, ComboBox1->currentText().toStdString());
    if (!changed) return m_prompts->message(QString::fromStdString(changed.message()));
    if (*changed) refreshTable();
}

void TImpForm::Maximize3Click() {
    Panel3->resize(Panel3->width(), 464);
    StringGrid1->resize(StringGrid1->width(), 458);
    Panel3->raise();
    Panel9->hide();
    Maximize3->setVisible(false);
    Minimize3->setVisible(true);
}

void TImpForm::Minimize3Click() {
    Panel3->resize(Panel3->width(), 145);
    StringGrid1->resize(StringGrid1->width(), 140);
    Panel9->show();
    Maximize3->setVisible(true);
    Minimize3->setVisible(false);
}

void TImpForm::refreshTable() {
    m_gridModel->reload();
    layoutTableColumns();
}

void TImpForm::layoutTableColumns() {
    static constexpr int Widths[] = {73, 76, 73, 83, 73, 23};
    for (int column = 0; column < m_ws.table.columnCount(); ++column)
        StringGrid1->setColumnWidth(column, Widths[column]);
}

} // namespace ferinax::ui
