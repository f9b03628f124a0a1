// TImpForm: the file commands' connections, the keyboard shortcuts, Ctrl+Q, and the modified
// flag shown as "*" in the title.
#include "ui/ImpForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

#include "core/ProjectCommands.h"
#include "ui/ChartCurve.h"
#include "ui/ParameterGridModel.h"
#include "ui/Prompts.h"
#include "ui/controllers/FitController.h"

namespace ferinax::ui {

void TImpForm::connectFileCommands() {
    auto on = [this](QAction* action, void (TImpForm::*handler)()) {
        connect(action, &QAction::triggered, this, handler);
    };
    on(OpenProject1, &TImpForm::OpenProject1Click);
    connect(SpeedButton9, &QToolButton::clicked, this, &TImpForm::OpenProject1Click);
    on(SaveProject1, &TImpForm::SaveProject1Click);
    connect(SpeedButton10, &QToolButton::clicked, this, &TImpForm::SaveProject1Click);
    on(SaveSpectrum1, &TImpForm::SaveSpectrum1Click);
    on(Savefittedspectrum1, &TImpForm::Savefittedspectrum1Click);
    on(Savesimulatedspectrum1, &TImpForm::Savesimulatedspectrum1Click);
    on(Saveresultstofile1, &TImpForm::Saveresultstofile1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TImpForm::Saveresultstofile1Click);
    on(ExporttoASCII1, &TImpForm::ExporttoASCII1Click);
    ExporttoASCII1->setEnabled(true);
}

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
        connect(menu->menuAction(), &QAction::enabledChanged, this, [menu](bool enabled) {
            for (QAction* item : menu->actions())
                item->setShortcutContext(enabled ? Qt::WindowShortcut : Qt::WidgetShortcut);
        });
    }
    Quit1 = new QAction("Quit", this);
    Quit1->setObjectName("Quit1");
    Quit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    addAction(Quit1);
    connect(Quit1, &QAction::triggered, this, &TImpForm::Quit1Click);
}

void TImpForm::closeEvent(QCloseEvent* event) {
    // A running fit stops first; the window closes when it has ended.
    if (m_fit->holdClose()) return event->ignore();
    QMainWindow::closeEvent(event);
}

void TImpForm::Quit1Click() {
    checkModified();
    if (m_modified && !m_prompts->confirm("Ferinax", "The project has unsaved changes. Quit "
                                                     "without saving them?"))
        return;
    close();
}

std::string TImpForm::currentProjectText() const {
    return projectText(core::makeProject(m_ws, projectControls()));
}

// Every control and curve whose change the project file records asks for a check once the
// change has been handled; the check compares the whole project text, so it needs no list of
// which commands change what.
void TImpForm::watchForChanges() {
    m_modifiedCheck = new QTimer(this);
    m_modifiedCheck->setSingleShot(true);
    m_modifiedCheck->setInterval(0);
    connect(m_modifiedCheck, &QTimer::timeout, this, &TImpForm::checkModified);
    const auto check = [this] { scheduleModifiedCheck(); };
    for (QAction* action : findChildren<QAction*>())
        connect(action, &QAction::triggered, this, check);
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        connect(button, &QAbstractButton::toggled, this, check);
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textChanged, this, check);
    for (QComboBox* box : findChildren<QComboBox*>())
        connect(box, &QComboBox::currentTextChanged, this, check);
    connect(Memo1, &QPlainTextEdit::textChanged, this, check);
    connect(m_gridModel, &QAbstractItemModel::dataChanged, this, check);
    connect(m_gridModel, &QAbstractItemModel::modelReset, this, check);
    for (ChartCurve* curve : {Series1, Series2, Series3}) {
        connect(curve, &ChartCurve::drawnWithPoints, this, check);
        connect(curve, &ChartCurve::emptied, this, check);
    }
    markSaved();
}

void TImpForm::scheduleModifiedCheck() {
    if (m_modifiedCheck) m_modifiedCheck->start();
}

void TImpForm::checkModified() {
    // A running fit changes its vectors in place; its results arrive as changes of their own.
    if (m_fit->fitRunning()) return;
    m_modified = currentProjectText() != m_savedProjectText;
    // The mark goes in front: a title ending in the program's name is shown as it is.
    setWindowTitle(m_modified ? "*Ferinax" : "Ferinax");
}

void TImpForm::markSaved() {
    m_savedProjectText = currentProjectText();
    checkModified();
}

} // namespace ferinax::ui
