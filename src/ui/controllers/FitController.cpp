#include "ui/controllers/FitController.h"

#include <QAction>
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
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "core/ControlSettings.h"
#include "core/FitCommands.h"
#include "core/PlotData.h"
#include "ui/ChartCurve.h"
#include "ui/ImpForm.h"
#include "ui/InputLock.h"
#include "ui/MainChart.h"
#include "ui/ParameterGridModel.h"
#include "ui/Prompts.h"
#include "ui/WaitIndicator.h"
#include "ui/controllers/ChartController.h"
#include "ui/controllers/TableController.h"

namespace ferinax::ui {

namespace {

// Keys that open the list: the user still chooses from it.
bool opensList(const QKeyEvent* key) {
    const bool alt = key->modifiers() & Qt::AltModifier;
    return key->key() == Qt::Key_F4 ||
           (alt && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up));
}

constexpr int MostStarts = 10000;

} // namespace

FitController::FitController(TImpForm& window)
    : QObject(&window), m_window(window), m_thread(window.ProgressBar1, window.prompts()) {
    window.workspace().engine.setCallbacks(&m_thread);
    TImpForm& w = m_window;
    connect(w.FitModel1, &QAction::triggered, this, &FitController::Button3Click);
    connect(w.Button3, &QPushButton::clicked, w.FitModel1, &QAction::trigger);
    connect(w.FitManyStarts1, &QAction::triggered, this, &FitController::FitManyStarts1Click);
    connect(w.StopButton, &QPushButton::clicked, this, &FitController::StopButtonClick);
    connect(w.SpeedButton12, &QToolButton::clicked, this, &FitController::SpeedButton12Click);
    // Only the user's choice from the list runs the change; texts set by the program do not.
    connect(w.ComboBox2, &QComboBox::textActivated, this, &FitController::ComboBox2Change);
}

FitController::~FitController() {
    abandonFit();
}

FitSettings FitController::fitSettings() const {
    return core::fitSettingsOf(m_window.projectControls(), m_window.workspace());
}

void FitController::Button3Click() {
    startFit(std::nullopt);
}

void FitController::FitManyStarts1Click() {
    if (m_active) return;
    const auto starts = m_window.prompts().askInteger(
        "Fit from Many Starts", "Number of starting points:", m_manyStarts, 1, MostStarts);
    if (!starts) return;
    m_manyStarts = *starts;
    startFit(ManyStartsOptions{*starts, 1, 0});
}

// The steps every fit command shares: the checks, the fitting state, then the job on the fit
// thread. Its results are shown, and the normal state comes back, when it has ended.
void FitController::startFit(std::optional<ManyStartsOptions> manyStarts) {
    if (m_active) return;
    TImpForm& w = m_window;
    core::Workspace& ws = w.workspace();
    w.PageControl1->setCurrentWidget(w.TabSheet1);
    w.processPendingEvents();
    const FitSettings settings = fitSettings();
    const auto plan = core::checkFit(ws, settings);
    if (!plan) {
        w.prompts().message(QString::fromStdString(plan.message()));
        return emit fitEnded();
    }

    applyFitState(true);
    w.Label36->hide();
    w.Label37->hide();
    w.StatusBar1->clearMessage(); // what it said belongs to the fit before
    w.processPendingEvents();
    auto job = core::FitJob::prepare(ws, settings, *plan, manyStarts);
    if (!job) {
        w.prompts().message(QString::fromStdString(job.message()));
        returnToNormalState();
        return emit fitEnded();
    }
    m_job = std::move(*job);
    m_control = std::make_unique<ManyStartsControl>();
    if (manyStarts) {
        m_control->onStartFinished = [this](int finished, int total) {
            m_thread.setProgress(100 * finished / total);
        };
    }
    // After Stop the controls look normal at once, but the job still runs to its minimiser's next
    // check: nothing the user does may reach the window before it has ended.
    m_inputLock = std::make_unique<InputLock>(&w, [this] { return stopRequested(); });
    m_active = true;
    m_thread.start([this, &ws] { m_job->run(ws, m_control.get()); }, [this] { jobEnded(); });
}

bool FitController::stopRequested() const {
    return m_window.workspace().engine.StopRequested || (m_control && m_control->stopRequested());
}

void FitController::jobEnded() {
    TImpForm& w = m_window;
    m_inputLock.reset();
    auto result = m_job->finish(w.workspace());
    m_job.reset();
    m_control.reset();
    m_active = false;
    if (!result) {
        // Nothing to wait for any more: the window returns to normal, and a starting value that
        // is not a number is shown to the user.
        w.prompts().message(QString::fromStdString(result.message()));
        returnToNormalState();
        selectInvalidInitialValue();
    } else {
        showFitResults(*result);
        finishFit();
        if (result->manyStarts)
            w.StatusBar1->showMessage(QString("%1 of %2 starts reached the best value")
                                          .arg(result->manyStarts->reachedBest)
                                          .arg(result->manyStarts->runs.size()));
    }
    if (m_closeAfterFit) QTimer::singleShot(0, &w, &QWidget::close);
    emit fitEnded();
}

void FitController::showFitResults(const FitResult& result) {
    TImpForm& w = m_window;
    const core::Workspace& ws = w.workspace();
    w.Series1->clear();
    w.Series2->clear();
    w.Series2->setPoints(core::nyquistPoints(ws.FittedSpectrum));
    w.Series1->setPoints(
        core::nyquistPoints(ws.fragmentMode ? ws.FullSpectrum : ws.ExperimentalSpectrum));

    QStringList lines;
    for (const std::string& line : ws.statistics) lines.append(QString::fromStdString(line));
    // Below the statistics: the starting values the fit had to move onto their limits.
    for (const std::string& note : result.startNotes) lines.append(QString::fromStdString(note));
    w.Memo1->setPlainText(lines.join('\n'));
    w.Label36->setVisible(result.deviationWarning);
    w.Label37->setVisible(result.deviationWarning);
    w.parameterTable().refreshTable();
}

void FitController::finishFit() {
    TImpForm& w = m_window;
    applyFitState(false);
    w.chart().setBottomLogarithmic(false);
    w.chart().setTitles("-Z'' , Ohm)", "Z', Ohm)");
    w.commandEvent(core::CommandEvent::FitFinished);
    w.processPendingEvents();
    w.charts().ImZReZ1Click();
    w.PageControl1->setCurrentIndex(0);
}

// The fitting state and the normal state: what a running fit must not let the user start.
void FitController::applyFitState(bool fitting) {
    TImpForm& w = m_window;
    const bool normal = !fitting;
    for (QGroupBox* box : {w.GroupBox1, w.GroupBox5, w.GroupBox3}) box->setVisible(normal);
    w.Waitimage->setVisible(fitting);
    w.StopButton->setVisible(fitting);
    w.ProgressBar1->setVisible(fitting);
    if (fitting) w.ProgressBar1->setValue(0);
    w.commandEvent(fitting ? core::CommandEvent::FitStarted : core::CommandEvent::FitUnlocked);
}

void FitController::StopButtonClick() {
    TImpForm& w = m_window;
    w.workspace().engine.StopRequested = true;
    if (m_control) m_control->requestStop();
    returnToNormalState();
}

void FitController::returnToNormalState() {
    applyFitState(false);
    m_window.commandEvent(core::CommandEvent::FitStopped);
}

void FitController::selectInvalidInitialValue() {
    TImpForm& w = m_window;
    const core::Workspace& ws = w.workspace();
    const auto row = invalidInitialValueRow(ws.table, ws.form.ParamCount);
    if (!row) return;
    const QModelIndex cell = w.parameterTable().model().index(*row - 1, TableColumn::Result);
    w.StringGrid1->setCurrentIndex(cell);
    w.StringGrid1->setFocus();
}

void FitController::SpeedButton12Click() {
    core::restorePreviousValues(m_window.workspace());
    m_window.parameterTable().refreshTable();
    m_window.commandEvent(core::CommandEvent::PreviousValuesRestored);
}

bool FitController::holdClose() {
    if (!m_active) return false;
    m_closeAfterFit = true;
    m_window.workspace().engine.StopRequested = true;
    if (m_control) m_control->requestStop();
    return true;
}

void FitController::abandonFit() {
    if (!m_thread.running()) return;
    m_window.workspace().engine.StopRequested = true;
    if (m_control) m_control->requestStop();
    m_thread.abandon();
    m_inputLock.reset();
    m_job.reset();
    m_control.reset();
    m_active = false;
}

void FitController::ComboBox2Change() {
    TImpForm& w = m_window;
    const QString name = w.ComboBox2->currentText();
    const QStringList known = {"NM Simp", "Powell", "LevMarq", "Newton"};
    if (!known.contains(name)) setAlgorithmText("NMSimp");
    const bool simplex = name == "NM Simp";
    const bool powell = name == "Powell";
    if (simplex || powell) {
        w.Edit3->setVisible(simplex);
        w.Edit6->setVisible(powell);
    }
    w.Edit3->setEnabled(simplex || powell);
    w.Edit6->setEnabled(simplex || powell);
}

void FitController::showWhetherFitIsCurrent() {
    TImpForm& w = m_window;
    const bool stale = core::fitIsStale(w.workspace());
    if (stale == m_staleShown) return;
    m_staleShown = stale;
    const QString note = "The fitted curve and the statistics belong to the spectrum as it was "
                         "before it was edited: fit again to renew them.";
    w.Memo1->setStyleSheet(stale ? "color: gray;" : QString());
    w.Memo1->setToolTip(stale ? note : QString());
    w.Series2->setDashed(stale);
    if (stale)
        w.StatusBar1->showMessage(note);
    else if (w.StatusBar1->currentMessage() == note)
        w.StatusBar1->clearMessage();
}

void FitController::setAlgorithmText(const QString& name) {
    QComboBox* box = m_window.ComboBox2;
    const int item = box->findText(name);
    if (item >= 0)
        box->setCurrentIndex(item);
    else
        box->setEditText(name);
}

// The box cannot be typed into: focusing it or pressing a key in it sets "LevMarq".
void FitController::ComboBox2Enter() {
    setAlgorithmText("LevMarq");
}

void FitController::ComboBox2KeyDown() {
    setAlgorithmText("LevMarq");
}

void FitController::ComboBox2KeyPress() {
    setAlgorithmText("LevMarq");
}

void FitController::ComboBox2KeyUp() {
    setAlgorithmText("LevMarq");
}

bool FitController::filterAlgorithmBox(QObject* watched, QEvent* event) {
    QComboBox* box = m_window.ComboBox2;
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
        if (watched != box->lineEdit() || !box->isEnabled()) return false;
        box->setFocus(Qt::MouseFocusReason);
        box->showPopup();
        return true;
    default:
        return false;
    }
}

} // namespace ferinax::ui
