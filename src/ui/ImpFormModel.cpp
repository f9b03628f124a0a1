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
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include "common/NumberText.h"
#include "core/CurveCommands.h"
#include "core/ModelCommands.h"
#include "ui/ChartCurve.h"
#include "ui/CircuitBoard.h"
#include "ui/HelpBadge.h"
#include "ui/MainChart.h"
#include "ui/ParameterGridModel.h"
#include "ui/Prompts.h"
#include "ui/controllers/BoardController.h"
#include "ui/controllers/ChartController.h"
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
    core::clearModelAndCurves(m_ws);
    showModelCleared();
}

void TImpForm::showModelCleared() {
    m_charts->drawReported([this] {
        Series2->clear();
        Series3->clear();
    });
    showMode();
    Board->layout().clear();
    m_board->updateBoard();
    Label36->hide();
    Label37->hide();
    refreshTable();
    processPendingEvents();
    mainChart->setAutomatic();
    mainChart->redraw();
    Memo1->clear();
}

void TImpForm::selectMode(core::Mode mode) {
    core::selectMode(m_ws, mode);
    showMode();
}

void TImpForm::RadioButton5Click() {
    selectMode(core::Mode::Simulation);
}

void TImpForm::RadioButton4Click() {
    selectMode(core::Mode::Fitting);
}

void TImpForm::showMode() {
    const bool fitting = m_ws.fittingMode();
    {
        const QSignalBlocker quiet4(RadioButton4), quiet5(RadioButton5);
        (fitting ? RadioButton4 : RadioButton5)->setChecked(true);
    }
    if (m_shownMode == m_ws.mode) return;
    m_shownMode = m_ws.mode;
    showModeLook();
}

// Fitting: its table title, the fit settings in black with navy titles, the fitting page;
// Simulation: grey fit settings and the simulation page.
void TImpForm::showModeLook() {
    const bool fitting = m_ws.fittingMode();
    Label6->setVisible(fitting);
    Label7->setVisible(!fitting);
    placeTableBadge();
    refreshTable();
    setFitSettingsLook(fitting);
    PageControl1->setCurrentWidget(fitting ? TabSheet1 : TabSheet3);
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
