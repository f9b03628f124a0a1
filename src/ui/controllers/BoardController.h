#pragma once
// The window side of the circuit board and the model library: clicks on the start line and on
// element labels, the element, action, replacement and board menus, placing an element, "Enter
// Model", "Clear Model", replays of circuit codes, the board's picture and maximising it. The board's geometry is the Qt-free core::BoardLayout;
// the clicks go through core::BoardAssembler to the window's own step for a new element.

#include <QObject>
#include <QPoint>
#include <memory>
#include <string_view>

#include "common/Outcome.h"
#include "model/ElementKind.h"

class QMenu;

namespace ferinax::core {
class BoardAssembler;
}

namespace ferinax::ui {

class TImpForm;
class WindowAssembler;

class BoardController final : public QObject {
    Q_OBJECT
  public:
    explicit BoardController(TImpForm& window);
    ~BoardController() override;

    // Where replays and projects place their elements.
    core::BoardAssembler& assembler() { return *m_boardAssembler; }
    // Set while a replay or the model library drives the board: its clicks open no menus.
    bool replayMode = false;

    // Redraws the board at the size of its scroll box.
    void updateBoard();
    // Places an element of a kind at the board's anchor and draws it.
    Status placeOnBoard(ElementKind kind);
    // Puts a circuit code on the board as if assembled by hand; a circuit there is cleared first.
    Status replayCircuitCode(std::string_view code);
    // "Send to EC panel" of the library, once the window has its secondary windows.
    void connectWindows();
    // The window's step for an element the board places (first-level element handlers): the
    // circuit, Enter Model, the table and the command states. The board draws it afterwards.
    Status addElement(ElementKind kind);
    // What the window shows once the core has cleared the model (also when a project opens).
    void showModelCleared();

  public slots:
    void Button1Click();
    void Clearall1Click();
    void Shape1MouseDown(QPoint position, Qt::MouseButton button);
    void Se1Click();
    void N1Click();
    void EditElement1Click();
    void CopyToClipboard1Click();
    void Maximize1Click();
    void Minimize1Click();
    void Library1Click();

  private:
    void openAtAnchor(QMenu* menu);
    void changeElementKind(ElementKind kind);

    TImpForm& m_window;
    std::unique_ptr<WindowAssembler> m_windowAssembler;
    std::unique_ptr<core::BoardAssembler> m_boardAssembler;
};

} // namespace ferinax::ui
