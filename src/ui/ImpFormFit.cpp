// TImpForm: "Fit Model" with its fitting state, Stop, "Restore Previous Parameter Values" and the
// algorithm box.
#include "ui/ImpForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "core/FitCommands.h"
#include "core/PlotData.h"
#include "ui/ChartCurve.h"
#include "ui/InputLock.h"
#include "ui/MainChart.h"
#include "ui/Prompts.h"
#include "ui/WaitIndicator.h"

namespace ferinax::ui {

namespace {

template <class... Controls> void enable(bool on, Controls*... controls) {
    (controls->setEnabled(on), ...);
}

Weighting weighting(const QRadioButton* unweighted, const QRadioButton* parametric) {
    if (unweighted->isChecked()) return Weighting::Unweighted;
    if (parametric->isChecked()) return Weighting::Parametric;
    return Weighting::Amplitude;
}

// Keys that open the list: the user still chooses from it.
bool opensList(const QKeyEvent* key) {
    const bool alt = key->modifiers() & Qt::AltModifier;
    return key->key() == Qt::Key_F4 ||
           (alt && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up));
}

} // namespace

FitSettings TImpForm::fitSettings() const {
    FitSettings settings;
    settings.FitAlgorithm = ComboBox2->currentText().toStdString();
    settings.FitFunction = weighting(RadioButton1, RadioButton3);
    settings.iterations = Edit3->text().toStdString();
    settings.powellIterations = Edit6->text().toStdString();
    settings.plusPoints = Edit4->text().toStdString();
    settings.triesLimit = Edit5->text().toStdString();
    settings.UParamCount = ComboBox1->currentText().toStdString();
    settings.ReFormula = Edit1->text().toStdString();
    settings.ImFormula = Edit2->text().toStdString();
    settings.decimalSeparator = m_ws.decimalSeparator();
    if (m_ws.fragmentMode) settings.fragment = m_ws.fragment;
    return settings;
}

void TImpForm::Button3Click() {
    fitInTheWindow([this](const FitSettings& settings, const FitPlan& plan) {
        return runFitCommand(settings, plan);
    });
}

// The steps every fit command shares: the checks, the fitting state, the minimisation, then the
// results shown and the normal state back. The result when it was shown.
std::optional<FitResult> TImpForm::fitInTheWindow(const Minimisation& minimise) {
    if (m_fitCommandActive) return std::nullopt; // the pumps below must not start a second fit
    m_fitCommandActive = true;
    const auto done = qScopeGuard([this] {
        m_fitCommandActive = false;
        if (m_closeAfterFit) QTimer::singleShot(0, this, &QWidget::close);
    });

    PageControl1->setCurrentWidget(TabSheet1);
    processPendingEvents();
    const FitSettings settings = fitSettings();
    const auto plan = core::checkFit(m_ws, settings);
    if (!plan) {
        m_prompts->message(QString::fromStdString(plan.message()));
        return std::nullopt;
    }

    applyFitState(true);
    Label36->hide();
    Label37->hide();
    StatusBar1->clearMessage(); // what it said belongs to the fit before
    processPendingEvents();
    auto result = minimise(settings, *plan);
    // A fit that ends early keeps the fitting state: Stop returns the window to normal.
    if (!result) {
        m_prompts->message(QString::fromStdString(result.message()));
        return std::nullopt;
    }
    showFitResults(*result);
    finishFit();
    return std::move(*result);
}

Outcome<FitResult> TImpForm::runFitCommand(const FitSettings& settings, const FitPlan& plan) {
    // After Stop the controls look normal at once, but the minimiser still runs to its next
    // check: nothing the user does may reach the window before the fit has ended.
    InputLock lock(this, [this] { return m_ws.engine.StopRequested; });
    m_fitRunning = true;
    if (m_closeAfterFit) m_ws.engine.StopRequested = true;
    auto result = core::fit(m_ws, settings, plan);
    m_fitRunning = false;
    return result;
}

void TImpForm::showFitResults(const FitResult& result) {
    Series1->clear();
    Series2->clear();
    Series2->setPoints(core::nyquistPoints(m_ws.FittedSpectrum));
    Series1->setPoints(
        core::nyquistPoints(m_ws.fragmentMode ? m_ws.FullSpectrum : m_ws.ExperimentalSpectrum));

    QStringList lines;
    for (const std::string& line : m_ws.statistics) lines.append(QString::fromStdString(line));
    Memo1->setPlainText(lines.join('\n'));
    Label36->setVisible(result.deviationWarning);
    Label37->setVisible(result.deviationWarning);
    refreshTable();
}

void TImpForm::finishFit() {
    applyFitState(false);
    m_chart->setBottomLogarithmic(false);
    m_chart->setTitles("-Z'' , Ohm)", "Z', Ohm)");
    ShowResiduals1->setEnabled(true);
    processPendingEvents();
    ImZReZ1Click();
    PageControl1->setCurrentIndex(0);
}

// The fitting state and the normal state: what a running fit must not let the user start.
void TImpForm::applyFitState(bool fitting) {
    const bool normal = !fitting;
    for (QGroupBox* box : {GroupBox1, GroupBox5, GroupBox3}) box->setVisible(normal);
    Waitimage->setVisible(fitting);
    StopButton->setVisible(fitting);
    ProgressBar1->setVisible(fitting);
    if (fitting) ProgressBar1->setValue(0);
    ComboBox2->setEnabled(normal);
    for (QMenu* menu : {File1, Model1, Analisis1, Graph1, Modify1})
        menu->menuAction()->setEnabled(normal);
    enable(normal, ClearExperimentalCurve1, ClearFittedCurve1, Saveresultstofile1);
    enable(normal, GroupBox2, Panel3, ScrollBox1, Edit1, Edit2);
    enable(normal, SpeedButton1, SpeedButton2, SpeedButton4, SpeedButton9, SpeedButton10,
           SpeedButton11, SpeedButton12);
    // The point tools and a second fragment stay off while fragmentary analysis is on.
    enable(normal && !m_ws.fragmentMode, SpeedButton3, SpeedButton7, SpeedButton8);
    // A new U parameter count would rebuild the table under the running fit.
    ComboBox1->setEnabled(normal && m_ws.circuit.hasUElement());
    if (normal) PageControl1->setEnabled(true);
}

void TImpForm::StopButtonClick() {
    processPendingEvents();
    m_ws.engine.StopRequested = true;
    processPendingEvents();
    applyFitState(false);
    for (QGroupBox* box : {GroupBox1, GroupBox5, GroupBox3}) box->setEnabled(true);
    // Not a second time while fragmentary analysis is on.
    Partialanalysis1->setEnabled(!m_ws.fragmentMode);
}

void TImpForm::SpeedButton12Click() {
    core::restorePreviousValues(m_ws);
    refreshTable();
    SpeedButton12->setEnabled(false);
}

void TImpForm::closeEvent(QCloseEvent* event) {
    if (m_fitCommandActive) {
        // The fit stops first; the window closes when the command has finished.
        m_closeAfterFit = true;
        m_ws.engine.StopRequested = true;
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TImpForm::ComboBox2Change() {
    const QString name = ComboBox2->currentText();
    const QStringList known = {"NM Simp", "Powell", "LevMarq", "Newton"};
    if (!known.contains(name)) setAlgorithmText("NMSimp");
    const bool simplex = name == "NM Simp";
    const bool powell = name == "Powell";
    if (simplex || powell) {
        Edit3->setVisible(simplex);
        Edit6->setVisible(powell);
    }
    Edit3->setEnabled(simplex || powell);
    Edit6->setEnabled(simplex || powell);
}

// The name shown in the box; the list opens on it when it is one of its items. Setting it by
// program does not run the change.
void TImpForm::setAlgorithmText(const QString& name) {
    const int item = ComboBox2->findText(name);
    if (item >= 0)
        ComboBox2->setCurrentIndex(item);
    else
        ComboBox2->setEditText(name);
}

// The box cannot be typed into: focusing it or pressing a key in it sets "LevMarq".
void TImpForm::ComboBox2Enter() {
    setAlgorithmText("LevMarq");
}

void TImpForm::ComboBox2KeyDown() {
    setAlgorithmText("LevMarq");
}

void TImpForm::ComboBox2KeyPress() {
    setAlgorithmText("LevMarq");
}

void TImpForm::ComboBox2KeyUp() {
    setAlgorithmText("LevMarq");
}

bool TImpForm::filterAlgorithmBox(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn: {
        // Coming back from its own list or from another window is not entering the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            ComboBox2Enter();
        return false;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
        ComboBox2KeyDown();
        ComboBox2KeyPress();
        return !opensList(key);
    }
    case QEvent::KeyRelease:
        ComboBox2KeyUp();
        return true;
    case QEvent::MouseButtonPress:
        // A click on the text opens the list, as one on the arrow does.
        if (watched != ComboBox2->lineEdit() || !ComboBox2->isEnabled()) return false;
        ComboBox2->setFocus(Qt::MouseFocusReason);
        ComboBox2->showPopup();
        return true;
    default:
        return false;
    }
}

} // namespace ferinax::ui
