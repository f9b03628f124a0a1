/*
 * Turns clicks and menu choices on the circuit board into changes of the circuit, and redraws the
 * board after them. A press goes to the BoardAssembler, which says what was hit; a menu then asks
 * for the connection and the kind of element, and placeOnBoard has the assembler place it. The
 * assembler calls back through the WindowAssembler to addElement, which updates the workspace and
 * the table. Replays of circuit codes take the same path with replayMode set, so that no menus
 * open. Clearing the model changes the core first and the window after it.
 */
#include "ui/controllers/BoardController.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

#include "common/NumberText.h"
#include "core/BoardAssembler.h"
#include "core/CurveCommands.h"
#include "core/ModelCommands.h"
#include "ui/ChartCurve.h"
#include "ui/CircuitBoard.h"
#include "ui/ImpForm.h"
#include "ui/MainChart.h"
#include "ui/ModelLibraryWindow.h"
#include "ui/Prompts.h"
#include "ui/WindowAssembler.h"
#include "ui/controllers/ChartController.h"
#include "ui/controllers/FitController.h"
#include "ui/controllers/TableController.h"

namespace ferinax::ui {

// The BoardAssembler keeps to the WindowAssembler it is given here, so that one has to be made
// first. The order of the two members in the class sees to this, and to their destruction in
// reverse.
BoardController::BoardController(TImpForm& window)
    : QObject(&window), m_window(window),
      m_windowAssembler(std::make_unique<WindowAssembler>(window)),
      m_boardAssembler(std::make_unique<core::BoardAssembler>(
          *m_windowAssembler, window.workspace().circuit, window.Board->layout())) {
    TImpForm& w = window;
    w.ScrollBox1->horizontalScrollBar()->setSingleStep(10);
    updateBoard();

    connect(w.Board, &CircuitBoard::pressed, this, &BoardController::Shape1MouseDown);
    connect(w.PopupMenu2, &QMenu::triggered, this, [this](QAction* item) {
        // Each action of the element menus carries its ElementKind as an integer in its data, so
        // one handler serves the whole menu.
        if (auto placed = placeOnBoard(static_cast<ElementKind>(item->data().toInt())); !placed)
            m_window.prompts().message(QString::fromStdString(placed.message()));
    });
    connect(w.PopupMenu5, &QMenu::triggered, this, [this](QAction* item) {
        changeElementKind(static_cast<ElementKind>(item->data().toInt()));
    });
    connect(w.Se1, &QAction::triggered, this, &BoardController::Se1Click);
    connect(w.N1, &QAction::triggered, this, &BoardController::N1Click);
    connect(w.EditElement1, &QAction::triggered, this, &BoardController::EditElement1Click);
    connect(w.CopyToClipboard1, &QAction::triggered, this, &BoardController::CopyToClipboard1Click);
    connect(w.Maximize1, &QAction::triggered, this, &BoardController::Maximize1Click);
    connect(w.Minimize1, &QAction::triggered, this, &BoardController::Minimize1Click);
    connect(w.Library1, &QAction::triggered, this, &BoardController::Library1Click);
    connect(w.Button1, &QPushButton::clicked, this, &BoardController::Button1Click);
    connect(w.ClearModel1, &QAction::triggered, this, &BoardController::Clearall1Click);
    connect(w.Clearall1, &QAction::triggered, this, &BoardController::Clearall1Click);
}

// Defined here because the header only forward-declares both assemblers, and unique_ptr needs the
// complete types to delete them.
BoardController::~BoardController() = default;

void BoardController::connectWindows() {
    // "Send to EC panel": a circuit on the board is replaced without a question.
    connect(m_window.windows().ModelLibrary, &TModelLibrary::sendToBoard, this,
            [this](const char* code) { (void)replayCircuitCode(code); });
}

// The board is fitted to the visible part of the scroll box, so this has to run again after the
// box changes its size, as maximising and restoring do.
void BoardController::updateBoard() {
    m_window.Board->refresh(m_window.ScrollBox1->viewport()->size());
}

// Opens a board menu with its top-left corner at the clicked piece's top-left corner.
void BoardController::openAtAnchor(QMenu* menu) {
    const core::BoardAnchor& anchor = m_window.Board->layout().anchor();
    menu->popup(m_window.Board->mapToGlobal(QPoint(anchor.left, anchor.top)));
}

void BoardController::Shape1MouseDown(QPoint position, Qt::MouseButton button) {
    const core::BoardHit hit = m_boardAssembler->mousePress(position.x(), position.y());
    if (hit.kind == core::BoardHitKind::Nothing) {
        // The board's own menu; a press on a label is a board click whatever the button.
        if (button == Qt::RightButton)
            m_window.PopupMenu3->popup(m_window.Board->mapToGlobal(position));
        return;
    }
    updateBoard(); // the hints have gone
    // The assembler has already taken the press, so a replay still moves the anchor state along;
    // it is just spared the menu.
    if (replayMode) return;
    openAtAnchor(hit.kind == core::BoardHitKind::StartLine ? m_window.PopupMenu2
                                                           : m_window.PopupMenu1);
}

void BoardController::Se1Click() {
    // The kind of connection is kept in the assembler until an element is chosen from PopupMenu2,
    // which opens next and leads to placeOnBoard.
    m_boardAssembler->setConnectionKind(Connection::Series);
    if (!replayMode) openAtAnchor(m_window.PopupMenu2);
}

void BoardController::N1Click() {
    m_boardAssembler->setConnectionKind(Connection::Parallel);
    if (!replayMode) openAtAnchor(m_window.PopupMenu2);
}

Status BoardController::placeOnBoard(ElementKind kind) {
    auto placed = m_boardAssembler->place(kind);
    // The redraw happens for a refused element too; the caller decides whether the reason is
    // shown.
    updateBoard();
    return placed;
}

void BoardController::EditElement1Click() {
    openAtAnchor(m_window.PopupMenu5);
}

// The clicked element becomes one of another kind: the circuit is cleared and its changed code
// replayed, so every element is named again and the table returns to its defaults.
void BoardController::changeElementKind(ElementKind kind) {
    // The element's index is copied before the replay, which rebuilds the layout that holds the
    // anchor.
    const int element = m_window.Board->layout().anchor().CreationIndex;
    Status changed;
    {
        // The inner block ends the replay before the board is redrawn and a message can appear.
        // The guard puts back the earlier value and not simply false.
        QScopedValueRollback replaying(replayMode, true);
        changed = ChangeElementKind(*m_boardAssembler, element, kind);
    }
    updateBoard();
    if (!changed) m_window.prompts().message(QString::fromStdString(changed.message()));
}

Status BoardController::replayCircuitCode(std::string_view code) {
    core::Workspace& ws = m_window.workspace();
    Status replayed;
    {
        // Replays can be nested: with the library open replayMode is already true, so after a code
        // sent from there it stays true until the library closes.
        QScopedValueRollback replaying(replayMode, true);
        // An empty board skips the clearing, and with it the removal of the fitted and simulated
        // curves, which Clearall1Click would bring.
        if (ws.circuit.elementCount() > 0) Clearall1Click();
        replayed = core::replayCircuit(ws, code, *m_boardAssembler);
    }
    updateBoard();
    m_window.parameterTable().refreshTable();
    return replayed;
}

void BoardController::CopyToClipboard1Click() {
    QApplication::clipboard()->setImage(m_window.Board->picture());
}

// The board and the plot share one slot for the geometry they had before filling the window.
void BoardController::Maximize1Click() {
    TImpForm& w = m_window;
    // The geometry has to be kept before the box is resized. Hiding Maximize1 below prevents a
    // second run from keeping the enlarged geometry as the one to return to.
    w.keptGeometry() = w.ScrollBox1->geometry();
    w.ScrollBox1->setGeometry(w.centralWidget()->rect());
    w.ScrollBox1->raise();
    updateBoard();
    w.Maximize1->setVisible(false);
    w.Minimize1->setVisible(true);
}

void BoardController::Minimize1Click() {
    TImpForm& w = m_window;
    w.ScrollBox1->setGeometry(w.keptGeometry());
    updateBoard();
    w.Maximize1->setVisible(true);
    w.Minimize1->setVisible(false);
}

void BoardController::Library1Click() {
    // Board clicks made while the library is open never open menus.
    QScopedValueRollback replaying(replayMode, true);
    m_window.windows().ModelLibrary->exec();
}

Status BoardController::addElement(ElementKind kind) {
    TImpForm& w = m_window;
    core::Workspace& ws = m_window.workspace();
    // The text of ComboBox1 is read for whatever kind is placed; "3" gives 3, and a text that is
    // no integer gives 1.
    const int uParamCount = parseInteger(w.ComboBox1->currentText().toStdString()).value_or(1);
    // A refused element returns before the table or the tabs are touched, so the window keeps
    // matching the circuit.
    if (auto placed = core::placeElement(ws, kind, uParamCount); !placed) return placed;
    w.parameterTable().refreshTable();
    if (kind == ElementKind::U) {
        w.PageControl1->setCurrentWidget(w.TabSheet4);
        w.fitting().setAlgorithmText("LevMarq");
    }
    return {};
}

void BoardController::Button1Click() {
    TImpForm& w = m_window;
    core::Workspace& ws = m_window.workspace();
    // The table is refreshed when the core reports that the model was entered; otherwise it stays
    // as it is.
    if (core::enterModel(ws)) w.parameterTable().refreshTable();
}

void BoardController::Clearall1Click() {
    core::Workspace& ws = m_window.workspace();
    core::clearModelAndCurves(ws);
    showModelCleared();
}

void BoardController::showModelCleared() {
    TImpForm& w = m_window;
    // The core has recorded the clearing already, so the two curves are emptied without reporting
    // it again. Series1, the measured curve, is left alone.
    w.charts().drawReported([&w] {
        w.Series2->clear();
        w.Series3->clear();
    });
    w.parameterTable().showMode();
    // The layout is emptied before the redraw, which would otherwise draw the old elements again.
    w.Board->layout().clear();
    updateBoard();
    w.Label36->hide();
    w.Label37->hide();
    w.parameterTable().refreshTable();
    w.processPendingEvents();
    // The axes return to automatic ranges, since a fixed range may have been chosen for the curves
    // just removed.
    w.mainChart->setAutomatic();
    w.mainChart->redraw();
    w.Memo1->clear();
}

} // namespace ferinax::ui
