// TImpForm: the circuit board: clicks on the start line and on element labels, the element,
// action, replacement and board menus, replays of circuit codes, the picture and maximising.
#include "ui/ImpForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>

#include "core/BoardAssembler.h"
#include "core/ModelCommands.h"
#include "ui/CircuitBoard.h"
#include "ui/CreateReportDialog.h"
#include "ui/ModelLibraryWindow.h"
#include "ui/Prompts.h"
#include "ui/controllers/AnalysisController.h"
#include "ui/controllers/EditController.h"
#include "ui/controllers/FileController.h"
#include "ui/WindowAssembler.h"

namespace ferinax::ui {

void TImpForm::connectBoard() {
    m_windowAssembler = std::make_unique<WindowAssembler>(*this);
    m_boardAssembler =
        std::make_unique<core::BoardAssembler>(*m_windowAssembler, m_ws.circuit, Board->layout());
    ScrollBox1->horizontalScrollBar()->setSingleStep(10);
    updateBoard();

    connect(Board, &CircuitBoard::pressed, this, &TImpForm::Shape1MouseDown);
    connect(PopupMenu2, &QMenu::triggered, this, [this](QAction* item) {
        if (auto placed = placeOnBoard(static_cast<ElementKind>(item->data().toInt())); !placed)
            m_prompts->message(QString::fromStdString(placed.message()));
    });
    connect(PopupMenu5, &QMenu::triggered, this, [this](QAction* item) {
        changeElementKind(static_cast<ElementKind>(item->data().toInt()));
    });
    connect(Se1, &QAction::triggered, this, &TImpForm::Se1Click);
    connect(N1, &QAction::triggered, this, &TImpForm::N1Click);
    connect(EditElement1, &QAction::triggered, this, &TImpForm::EditElement1Click);
    connect(CopyToClipboard1, &QAction::triggered, this, &TImpForm::CopyToClipboard1Click);
    connect(Maximize1, &QAction::triggered, this, &TImpForm::Maximize1Click);
    connect(Minimize1, &QAction::triggered, this, &TImpForm::Minimize1Click);
}

void TImpForm::updateBoard() {
    Board->refresh(ScrollBox1->viewport()->size());
}

// Opens a board menu with its top-left corner at the clicked piece's top-left corner.
void TImpForm::openAtAnchor(QMenu* menu) {
    const core::BoardAnchor& anchor = Board->layout().anchor();
    menu->popup(Board->mapToGlobal(QPoint(anchor.left, anchor.top)));
}

void TImpForm::Shape1MouseDown(QPoint position, Qt::MouseButton button) {
    const core::BoardHit hit = m_boardAssembler->mousePress(position.x(), position.y());
    if (hit.kind == core::BoardHitKind::Nothing) {
        // The board's own menu; a press on a label is a board click whatever the button.
        if (button == Qt::RightButton) PopupMenu3->popup(Board->mapToGlobal(position));
        return;
    }
    updateBoard(); // the hints have gone
    if (m_replayMode) return;
    openAtAnchor(hit.kind == core::BoardHitKind::StartLine ? PopupMenu2 : PopupMenu1);
}

void TImpForm::Se1Click() {
    m_boardAssembler->setConnectionKind(Connection::Series);
    if (!m_replayMode) openAtAnchor(PopupMenu2);
}

void TImpForm::N1Click() {
    m_boardAssembler->setConnectionKind(Connection::Parallel);
    if (!m_replayMode) openAtAnchor(PopupMenu2);
}

Status TImpForm::placeOnBoard(ElementKind kind) {
    auto placed = m_boardAssembler->place(kind);
    updateBoard();
    return placed;
}

void TImpForm::EditElement1Click() {
    openAtAnchor(PopupMenu5);
}

// The clicked element becomes one of another kind: the circuit is cleared and its changed code
// replayed, so every element is named again and the table returns to its defaults.
void TImpForm::changeElementKind(ElementKind kind) {
    const int element = Board->layout().anchor().CreationIndex;
    Status changed;
    {
        QScopedValueRollback replaying(m_replayMode, true);
        changed = ChangeElementKind(*m_boardAssembler, element, kind);
    }
    updateBoard();
    if (!changed) m_prompts->message(QString::fromStdString(changed.message()));
}

Status TImpForm::replayCircuitCode(std::string_view code) {
    Status replayed;
    {
        QScopedValueRollback replaying(m_replayMode, true);
        if (m_ws.circuit.elementCount() > 0) Clearall1Click();
        replayed = core::replayCircuit(m_ws, code, *m_boardAssembler);
    }
    updateBoard();
    refreshTable();
    return replayed;
}

void TImpForm::setSecondaryWindows(const SecondaryWindows& windows) {
    m_windows = windows;
    // "Send to EC panel": a circuit on the board is replaced without a question.
    connect(m_windows.ModelLibrary, &TModelLibrary::sendToBoard, this,
            [this](const char* code) { (void)replayCircuitCode(code); });
    connect(m_windows.TCreateReport, &TCreateReport::createRequested, m_files,
            &FileController::writeReport);
    m_analysis->connectWindows();
    m_edits->connectWindows();
}

void TImpForm::CopyToClipboard1Click() {
    QApplication::clipboard()->setImage(Board->picture());
}

// The board and the plot share one slot for the geometry they had before filling the window.
void TImpForm::Maximize1Click() {
    m_keptGeometry = ScrollBox1->geometry();
    ScrollBox1->setGeometry(centralWidget()->rect());
    ScrollBox1->raise();
    updateBoard();
    Maximize1->setVisible(false);
    Minimize1->setVisible(true);
}

void TImpForm::Minimize1Click() {
    ScrollBox1->setGeometry(m_keptGeometry);
    updateBoard();
    Maximize1->setVisible(true);
    Minimize1->setVisible(false);
}

} // namespace ferinax::ui
