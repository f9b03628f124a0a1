// TImpForm: the circuit's commands that every part of the window takes part in: placing an
// element, "Enter Model", "Clear Model".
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
#include "ui/controllers/TableController.h"

namespace ferinax::ui {

// Every command here lets the core change the Workspace first and then brings the window into line
// with it. A refusal from the core stops the command before any control is touched: addElement
// hands it to its caller, Button1Click just leaves the table as it was. Clearing has a second
// half, showModelCleared, which updates the widgets and relies on the core having emptied the
// model already.
Status TImpForm::addElement(ElementKind kind) {
    // Text that does not parse as an integer counts as 1.
    const int uParamCount = parseInteger(ComboBox1->currentText().toStdString()).value_or(1);
    if (auto placed = core::placeElement(m_ws, kind, uParamCount); !placed) return placed;
    m_table->refreshTable();
    if (kind == ElementKind::U) {
        PageControl1->setCurrentWidget(TabSheet4);
        m_fit->setAlgorithmText("LevMarq");
    }
    return {};
}

void TImpForm::Button1Click() {
    if (core::enterModel(m_ws)) m_table->refreshTable();
}

void TImpForm::Clearall1Click() {
    core::clearModelAndCurves(m_ws);
    showModelCleared();
}

// Must run after the core's clearing, because refreshTable is meant to show the emptied model.
void TImpForm::showModelCleared() {
    m_charts->drawReported([this] {
        Series2->clear();
        Series3->clear();
    });
    m_table->showMode();
    Board->layout().clear();
    m_board->updateBoard();
    Label36->hide();
    Label37->hide();
    m_table->refreshTable();
    processPendingEvents();
    // Gives up a range fixed for the curves just removed.
    mainChart->setAutomatic();
    mainChart->redraw();
    Memo1->clear();
}

} // namespace ferinax::ui
