// TImpForm: the commands beyond the classic ones: "Fit from Many Starts...", "Fit Details" and
// "Linear KK (automatic)". Each follows the enabled state of the command it stands beside.
#include <QAction>
#include <QEventLoop>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <thread>

#include "core/FitCommands.h"
#include "ui/AutoLinearKKWindow.h"
#include "ui/FitDetailsWindow.h"
#include "ui/ImpForm.h"
#include "ui/InputLock.h"
#include "ui/Prompts.h"

namespace ferinax::ui {

namespace {

void follow(QAction* follower, QAction* leader) {
    follower->setEnabled(leader->isEnabled());
    QObject::connect(leader, &QAction::enabledChanged, follower, &QAction::setEnabled);
}

constexpr int MostStarts = 10000;

} // namespace

void TImpForm::connectFitExtras() {
    follow(FitManyStarts1, FitModel1);
    follow(FitDetails1, ShowResiduals1);
    follow(AutoLinearKK1, LinearKKCheck1);
    connect(FitManyStarts1, &QAction::triggered, this, &TImpForm::FitManyStarts1Click);
    connect(FitDetails1, &QAction::triggered, this, &TImpForm::FitDetails1Click);
    connect(AutoLinearKK1, &QAction::triggered, this, &TImpForm::AutoLinearKK1Click);
    connect(m_windows.AutoLinearKK, &AutoLinearKKWindow::checkRequested, this, [this] {
        if (m_ws.ExperimentalSpectrum.empty()) return m_prompts->message("No data");
        AutoLinearKK1Click();
    });
}

void TImpForm::AutoLinearKK1Click() {
    AutoLinearKKWindow& window = *m_windows.AutoLinearKK;
    const auto options = window.options();
    if (!options) return m_prompts->message(QString::fromStdString(options.message()));
    window.clearBars();
    const auto result = autoLinearKKTest(m_ws.ExperimentalSpectrum, *options);
    if (!result) return m_prompts->message(QString::fromStdString(result.message()));
    window.showResult(*result);
}

void TImpForm::FitDetails1Click() {
    if (m_ws.lastFit.empty()) return m_prompts->message("No fit yet");
    m_windows.FitDetails->showDetails(m_ws.lastFit);
}

// As "Fit Model", from many starting points: the fitting state, the starts on worker threads
// while this thread keeps the window painted and counts finished starts, then the best result
// through the fit's own steps.
void TImpForm::FitManyStarts1Click() {
    if (m_fitCommandActive) return;
    const auto starts = m_prompts->askInteger(
        "Fit from Many Starts", "Number of starting points:", m_manyStarts, 1, MostStarts);
    if (!starts) return;
    m_manyStarts = *starts;
    const auto result = fitInTheWindow([&](const FitSettings& settings, const FitPlan& plan) {
        return runManyStartsCommand(settings, plan, *starts);
    });
    if (result && result->manyStarts)
        StatusBar1->showMessage(QString("%1 of %2 starts reached the best value")
                                    .arg(result->manyStarts->reachedBest)
                                    .arg(result->manyStarts->runs.size()));
}

Outcome<FitResult> TImpForm::runManyStartsCommand(const FitSettings& settings, const FitPlan& plan,
                                                  int starts) {
    const ManyStartsOptions options{starts, 1, 0};
    const auto job = core::prepareManyStarts(m_ws, settings, plan, options);
    if (!job) return fail(job.message());

    // The workers read the circuit and the spectrum; the input lock and the fitting state keep
    // every command that could change them away until they have finished.
    InputLock lock(this, [this] { return m_ws.engine.StopRequested; });
    m_fitRunning = true;
    if (m_closeAfterFit) m_ws.engine.StopRequested = true;
    ManyStartsControl control;
    ManyStartsResult runs;
    QEventLoop waiting;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        ProgressBar1->setValue(100 * control.finished() / starts);
        if (m_ws.engine.StopRequested) control.requestStop();
    });
    poll.start(50);
    std::thread worker([&] {
        runs = core::runManyStarts(m_ws, *job, options, &control);
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    waiting.exec();
    worker.join();
    poll.stop();
    m_fitRunning = false;
    return core::finishManyStarts(m_ws, settings, plan, std::move(runs));
}

} // namespace ferinax::ui
