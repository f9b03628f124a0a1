// TImpForm: signal connections and the mouse rules of the window (cursors, pop-up menus).
#include "ui/ImpForm.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <qcustomplot.h>

#include "model/ParameterTable.h"
#include "ui/ChartCurve.h"
#include "ui/HelpBadge.h"
#include "ui/ParameterGridDelegate.h"
#include "ui/Prompts.h"
#include "ui/controllers/FitController.h"

namespace ferinax::ui {

void TImpForm::connectHandlers() {
    auto on = [this](QAction* action, void (TImpForm::*handler)()) {
        connect(action, &QAction::triggered, this, handler);
    };
    auto click = [this](QAbstractButton* button, void (TImpForm::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, handler);
    };
    on(ImportData1, &TImpForm::Button2Click);
    click(Button2, &TImpForm::Button2Click);
    on(SimulateModel1, &TImpForm::SimulateModel1Click);

    // Every change of a settings control is copied into the Workspace first.
    for (QLineEdit* edit : {Edit4, Edit5, Edit3, Edit6, DEdit1, UEdit2, Edit7, Edit1, Edit2})
        connect(edit, &QLineEdit::textChanged, this, &TImpForm::controlsEdited);
    for (QComboBox* box : {ComboBox2, ComboBox1})
        connect(box, &QComboBox::currentTextChanged, this, &TImpForm::controlsEdited);
    for (QRadioButton* weighting : {RadioButton1, RadioButton2, RadioButton3})
        connect(weighting, &QRadioButton::toggled, this, &TImpForm::controlsEdited);
    m_ws.controls = readControls();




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
