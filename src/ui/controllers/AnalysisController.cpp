/*
 * Runs the analyses started from the main window's menus or from the result windows' own buttons,
 * and hands what they return to the window that shows it. The workspace's experimental spectrum
 * goes in with the settings typed in that window; a failed analysis ends in a message instead. The
 * Kramers-Kronig tests and Z-HIT finish inside the call, while the DRT goes to a DrtRunner whose
 * signals bring back its progress and its end. Z-HIT can also change the spectrum through the edit
 * controller and is then run again. The commands respond once connectWindows has been called,
 * which needs the secondary windows in place.
 */
#include "ui/controllers/AnalysisController.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "analysis/AutoLinearKK.h"
#include "analysis/LinearKK.h"
#include "analysis/LogKK.h"
#include "analysis/Residuals.h"
#include "analysis/zhit/Zhit.h"
#include "core/PlotData.h"
#include "ui/AutoLinearKKWindow.h"
#include "ui/DrtRunner.h"
#include "ui/DrtWindow.h"
#include "ui/FitDetailsWindow.h"
#include "ui/ImpForm.h"
#include "ui/LinearKKWindow.h"
#include "ui/LogKKWindow.h"
#include "ui/OtherPlotsWindow.h"
#include "ui/Prompts.h"
#include "ui/ResidualsWindow.h"
#include "ui/ZhitWindow.h"
#include "ui/controllers/ChartController.h"
#include "ui/controllers/EditController.h"

namespace ferinax::ui {

// The window is the controller's QObject parent and the controller is the runner's, so Qt deletes
// both along with the window.
AnalysisController::AnalysisController(TImpForm& window)
    : QObject(&window), m_window(window), m_drt(new DrtRunner(this)) {}

void AnalysisController::connectWindows() {
    TImpForm& w = m_window;
    const SecondaryWindows& windows = w.windows();
    connect(w.LinearKKCheck1, &QAction::triggered, this, &AnalysisController::LinearKKCheck1Click);
    connect(w.AutoLinearKK1, &QAction::triggered, this, &AnalysisController::AutoLinearKK1Click);
    connect(w.LogKKCheck1, &QAction::triggered, this, &AnalysisController::LogKKCheck1Click);
    connect(w.Drt1, &QAction::triggered, this, &AnalysisController::Drt1Click);
    connect(w.Zhit1, &QAction::triggered, this, &AnalysisController::Zhit1Click);
    connect(w.ShowResiduals1, &QAction::triggered, this, &AnalysisController::ShowResiduals1Click);
    connect(w.FitDetails1, &QAction::triggered, this, &AnalysisController::FitDetails1Click);
    const std::pair<QAction*, core::OtherPlot> others[] = {
        {w.ImZvsFreq1, core::OtherPlot::ImZvsFreq},
        {w.ReZvsFreq1, core::OtherPlot::ReZvsFreq},
        {w.ImY1, core::OtherPlot::ImY},
        {w.ReYvsFreq1, core::OtherPlot::ReYvsFreq},
        {w.YFreqFreq1, core::OtherPlot::YFreqFreq},
        {w.ZsqrtomegaFreq1, core::OtherPlot::ZsqrtomegaFreq},
        {w.logYlogomega1, core::OtherPlot::logYlogomega},
    };
    // The plot is captured by value, because the array of pairs is gone when this method returns
    // while the connections live on.
    for (const auto& [item, plot] : others)
        connect(item, &QAction::triggered, this, [this, plot] { showOtherPlot(plot); });
    // The windows' own "Check" buttons.
    connect(windows.LinearKK, &TLinearKKForm::checkRequested, this, [this] {
        // The button stops here without an experimental curve. The menu item goes straight to the
        // slot, where a refusal comes as the test's own message.
        if (!m_window.workspace().present.experimental) return m_window.prompts().message("No data");
        LinearKKCheck1Click();
    });
    connect(windows.AutoLinearKK, &AutoLinearKKWindow::checkRequested, this, [this] {
        if (m_window.workspace().ExperimentalSpectrum.empty())
            return m_window.prompts().message("No data");
        AutoLinearKK1Click();
    });
    connectZhitWindow();
    connectDrtWindow();
}

void AnalysisController::connectZhitWindow() {
    ZhitWindow* window = m_window.windows().Zhit;
    // A changed setting goes to runZhit and not to Zhit1Click, so the analysis is repeated without
    // showing the window again.
    connect(window, &ZhitWindow::settingsChanged, this, &AnalysisController::runZhit);
    connect(window, &ZhitWindow::useModulusRequested, this, &AnalysisController::useZhitModulus);
}

// The window asks for a run or a stop, and the runner answers with progress and then with its end.
// These connections are the one way a DRT result gets into the window, as runDrt returns before
// the analysis is done.
void AnalysisController::connectDrtWindow() {
    DrtWindow* window = m_window.windows().Drt;
    connect(window, &DrtWindow::settingsChanged, this, &AnalysisController::runDrt);
    connect(window, &DrtWindow::stopRequested, m_drt, &DrtRunner::stop);
    connect(m_drt, &DrtRunner::progressed, window, &DrtWindow::setProgress);
    connect(m_drt, &DrtRunner::stopped, window, [window] { window->clearResult(drt::DrtStopped); });
    connect(m_drt, &DrtRunner::finished, this, [this, window](const auto& result) {
        // The signal carries either a result or the reason there is none. On failure the window is
        // emptied before the message, so an earlier distribution does not stay behind it.
        if (result) return window->showResult(*result);
        window->clearResult(QString());
        m_window.prompts().message(QString::fromStdString(result.message()));
    });
}

void AnalysisController::LinearKKCheck1Click() {
    TLinearKKForm& window = *m_window.windows().LinearKK;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The old bars go before the test starts, so a test that fails leaves an empty chart and not
    // the bars of an earlier spectrum.
    window.clearBars();
    const auto result =
        linearKKTest(m_window.workspace().ExperimentalSpectrum, window.ratio().toStdString());
    // The override cursor is taken off before either outcome is handled; otherwise the message
    // would appear under the wait cursor. Qt stacks these cursors, so each set needs its own
    // restore.
    QApplication::restoreOverrideCursor();
    if (!result) return m_window.prompts().message(QString::fromStdString(result.message()));
    window.showResult(*result);
}

void AnalysisController::AutoLinearKK1Click() {
    AutoLinearKKWindow& window = *m_window.windows().AutoLinearKK;
    // The options are read before the bars are cleared: a value that cannot be read gives a
    // message and leaves the previous bars standing.
    const auto options = window.options();
    if (!options) return m_window.prompts().message(QString::fromStdString(options.message()));
    window.clearBars();
    const auto result = autoLinearKKTest(m_window.workspace().ExperimentalSpectrum, *options);
    if (!result) return m_window.prompts().message(QString::fromStdString(result.message()));
    window.showResult(*result);
}

void AnalysisController::LogKKCheck1Click() {
    TlogKK& window = *m_window.windows().LogKK;
    // The window is shown and pending events are handled first, so it can appear before the test
    // occupies this thread.
    window.showWindow();
    m_window.processPendingEvents();
    window.clearBars();
    const auto result = logKKTest(m_window.workspace().ExperimentalSpectrum);
    if (!result) return m_window.prompts().message(QString::fromStdString(result.message()));
    window.showResult(*result);
}

void AnalysisController::Drt1Click() {
    m_window.windows().Drt->showWindow();
    runDrt();
}

// drt::analyseDrt runs on the runner's thread; its end comes back through DrtRunner::finished.
void AnalysisController::runDrt() {
    DrtWindow& window = *m_window.windows().Drt;
    const core::Workspace& ws = m_window.workspace();
    if (ws.ExperimentalSpectrum.empty()) return m_window.prompts().message("No data");
    // Both checks come before showRunning. If one returned after it, the window would show a run
    // that was not started and whose end no signal would report.
    const auto settings = window.settings();
    if (!settings) return m_window.prompts().message(QString::fromStdString(settings.message()));
    window.showRunning();
    m_drt->run(ws.ExperimentalSpectrum, *settings);
}

void AnalysisController::Zhit1Click() {
    m_window.windows().Zhit->showWindow();
    runZhit();
}

void AnalysisController::runZhit() {
    ZhitWindow& window = *m_window.windows().Zhit;
    const Spectrum& spectrum = m_window.workspace().ExperimentalSpectrum;
    if (spectrum.empty()) return m_window.prompts().message("No data");
    // Settings that cannot be read end the call with the last result still in the window; a failed
    // analysis, below, removes it.
    const auto settings = window.settings();
    if (!settings) return m_window.prompts().message(QString::fromStdString(settings.message()));
    const auto result = zhit::analyseZhit(spectrum, *settings);
    if (!result) {
        // Clearing also makes hasResult false, so useZhitModulus cannot apply a modulus from
        // settings that gave no result.
        window.clearResult();
        return m_window.prompts().message(QString::fromStdString(result.message()));
    }
    window.showResult(*result);
}

// One undoable edit of the spectrum, after which the window shows the analysis of the edited one.
void AnalysisController::useZhitModulus() {
    ZhitWindow& window = *m_window.windows().Zhit;
    if (!window.hasResult()) return;
    const auto range = window.range();
    if (!range) return m_window.prompts().message(QString::fromStdString(range.message()));
    // The edit reports whether it changed the spectrum. If it did not, the result on show still
    // belongs to the spectrum and no new run is needed.
    if (m_window.edits().useZhitModulus(window.result(), range->first, range->second)) runZhit();
}

// The residuals compare the curves of the representation the main chart shows, as the
// workspace's spectra give them: the representation decides their meaning.
void AnalysisController::ShowResiduals1Click() {
    const core::Workspace& ws = m_window.workspace();
    const core::PlotView view = m_window.charts().PlotView();
    const core::CurvePoints experimental = m_window.charts().experimentalPoints(view);
    const core::CurvePoints fitted = m_window.charts().fittedPoints(view);
    // The experimental spectrum holds angular frequencies, so they are converted to hertz here.
    const std::vector<double> hertz =
        core::hertzOf(ws.ExperimentalSpectrum, core::FrequencyUnit::Angular);
    ResidualsInput input{experimental.x, experimental.y, fitted.x, fitted.y, hertz};
    // In fragment mode the experimental points still cover the whole measured spectrum, while the
    // fitted ones belong to the fragment. The one-based position of the fragment's first point is
    // therefore passed along: with a lower end of 5 the fragment starts at experimental.x[4].
    // Outside fragment mode the position is 1, the first point.
    input.lowerBound = ws.fragmentMode ? static_cast<std::size_t>(ws.fragment.lower) : 1;
    input.bode = view != core::PlotView::Nyquist;
    input.phase = view == core::PlotView::Phase;
    m_window.windows().Residuals->clearBars();
    m_window.windows().Residuals->showResult(residuals(input));
}

void AnalysisController::FitDetails1Click() {
    const core::Workspace& ws = m_window.workspace();
    if (ws.lastFit.empty()) return m_window.prompts().message("No fit yet");
    m_window.windows().FitDetails->showDetails(ws.lastFit);
}

void AnalysisController::showOtherPlot(core::OtherPlot plot) {
    const core::OtherPlotData data = core::otherPlot(plot, m_window.workspace().ExperimentalSpectrum);
    TOtherPlots& window = *m_window.windows().OtherPlots;
    window.plot(data);
    m_window.processPendingEvents();
    // A plot that comes with a message is not shown or raised; the message takes its place.
    if (data.message) return m_window.prompts().message(QString::fromStdString(*data.message));
    window.show();
    window.raise();
}

} // namespace ferinax::ui
