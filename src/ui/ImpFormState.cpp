// TImpForm: the keyboard shortcuts, the mouse rules of the pages and the algorithm box, and
// closing the window.
#include "ui/ImpForm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>

#include "ui/controllers/FileController.h"
#include "ui/controllers/FitController.h"

namespace ferinax::ui {

// The platform's standard keys where a command has a standard meaning; the menus show them.
void TImpForm::addShortcuts() {
    ImportData1->setShortcut(QKeySequence::Open);
    OpenProject1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    SaveProject1->setShortcut(QKeySequence::Save);
    OpenHelpFile1->setShortcut(QKeySequence::HelpContents);
    FitModel1->setShortcut(QKeySequence(Qt::Key_F9));
    SimulateModel1->setShortcut(QKeySequence(Qt::Key_F8));
    // A disabled menu (a fit runs) takes its items' keys with it.
    for (QMenu* menu : {File1, Model1}) {
        connect(menu->menuAction(), &QAction::enabledChanged, this, [this, menu](bool enabled) {
            for (QAction* item : menu->actions())
                if (item != Quit1)
                    item->setShortcutContext(enabled ? Qt::WindowShortcut : Qt::WidgetShortcut);
        });
    }
    // "Exit" ends the File menu; its key also works while a fit holds the menu (the window
    // then closes when the fit has ended).
    Quit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    addAction(Quit1);
}

// F9 reaches the window only when "Fit Model" cannot run: the status line says why.
void TImpForm::keyPressEvent(QKeyEvent* event) {
    const bool idle = m_ws.commands.enabled(core::Command::Model1);
    if (event->key() == Qt::Key_F9 && event->modifiers() == Qt::NoModifier && idle) {
        const std::string reason = core::fitModelUnavailableReason(m_ws);
        if (!reason.empty()) return StatusBar1->showMessage(QString::fromStdString(reason));
    }
    QMainWindow::keyPressEvent(event);
}

void TImpForm::closeEvent(QCloseEvent* event) {
    // A running fit stops first; the window closes when it has ended.
    if (m_fit->holdClose()) return event->ignore();
    // However the window is closed, unsaved changes are not lost without a question.
    if (!m_files->mayClose()) return event->ignore();
    QMainWindow::closeEvent(event);
}

bool TImpForm::eventFilter(QObject* watched, QEvent* event) {
    // The box and its text field; events also arrive while the window is built.
    const bool algorithmBox = watched == ComboBox2 || (ComboBox2 && watched->parent() == ComboBox2);
    if (algorithmBox && m_fit->filterAlgorithmBox(watched, event)) return true;
    if (event->type() == QEvent::MouseMove && watched == PageControl1)
        PageControl1->setCursor(Qt::ArrowCursor);
    return QMainWindow::eventFilter(watched, event);
}

} // namespace ferinax::ui
