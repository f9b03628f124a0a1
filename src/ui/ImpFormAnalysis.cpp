// TImpForm: the analysis commands that open windows of their own: the Linear KK and Log-KK tests,
// "Show Residuals" and the seven other representations of the experimental spectrum.
#include "ui/ImpForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include "analysis/LinearKK.h"
#include "analysis/Residuals.h"
#include "analysis/LogKK.h"
#include "core/OtherPlots.h"
#include "ui/ChartCurve.h"
#include "ui/LinearKKWindow.h"
#include "ui/LogKKWindow.h"
#include "ui/OtherPlotsWindow.h"
#include "ui/Prompts.h"
#include "ui/ResidualsWindow.h"

namespace ferinax::ui {

// Connects the analysis menu items to handlers that compute from the experimental spectrum and
// hand the outcome to a secondary window. The windows come from m_windows, so it must be filled
// before this runs: connecting to the LinearKK window already dereferences it. Both KK tests and
// the other plots report a failure through the prompts, while the residuals are shown without such
// a check.
void TImpForm::connectAnalysisWindows() {
    connect(LinearKKCheck1, &QAction::triggered, this, &TImpForm::LinearKKCheck1Click);
    connect(LogKKCheck1, &QAction::triggered, this, &TImpForm::LogKKCheck1Click);
    connect(ShowResiduals1, &QAction::triggered, this, &TImpForm::ShowResiduals1Click);
    // A request from the test's own window first checks that the experimental curve has points;
    // the menu item goes straight to the test.
    connect(m_windows.LinearKK, &TLinearKKForm::checkRequested, this, [this] {
        if (!Series1->hasPoints()) return m_prompts->message("No data");
        LinearKKCheck1Click();
    });
    const std::pair<QAction*, core::OtherPlot> others[] = {
        {ImZvsFreq1, core::OtherPlot::ImZvsFreq},
        {ReZvsFreq1, core::OtherPlot::ReZvsFreq},
        {ImY1, core::OtherPlot::ImY},
        {ReYvsFreq1, core::OtherPlot::ReYvsFreq},
        {YFreqFreq1, core::OtherPlot::YFreqFreq},
        {ZsqrtomegaFreq1, core::OtherPlot::ZsqrtomegaFreq},
        {logYlogomega1, core::OtherPlot::logYlogomega},
    };
    // The lambda copies plot because it runs long after the loop variable has gone.
    for (const auto& [item, plot] : others)
        connect(item, &QAction::triggered, this, [this, plot] { showOtherPlot(plot); });
}

void TImpForm::LinearKKCheck1Click() {
    TLinearKKForm& window = *m_windows.LinearKK;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Old bars go before the test, so a failed one leaves no earlier result on display.
    window.clearBars();
    const auto result = linearKKTest(m_ws.ExperimentalSpectrum, window.ratio().toStdString());
    // Restored before the result is checked, so the message does not appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!result) return m_prompts->message(QString::fromStdString(result.message()));
    window.showResult(*result);
}

void TImpForm::LogKKCheck1Click() {
    TlogKK& window = *m_windows.LogKK;
    // The window is shown and given a chance to paint before the test, which runs in this same
    // call.
    window.showWindow();
    processPendingEvents();
    window.clearBars();
    const auto result = logKKTest(m_ws.ExperimentalSpectrum);
    if (!result) return m_prompts->message(QString::fromStdString(result.message()));
    window.showResult(*result);
}

// The residuals compare what the main chart shows: the representation decides their meaning.
void TImpForm::ShowResiduals1Click() {
    const core::CurvePoints experimental = Series1->points();
    const core::CurvePoints fitted = Series2->points();
    const std::vector<double> hertz =
        core::hertzOf(m_ws.ExperimentalSpectrum, core::FrequencyUnit::Angular);
    ResidualsInput input{experimental.x, experimental.y, fitted.x, fitted.y, hertz};
    // With a fragment whose lower bound is 5 this passes 5; outside fragment mode it is 1.
    input.lowerBound = m_ws.fragmentMode ? static_cast<std::size_t>(m_ws.fragment.lower) : 1;
    // Nyquist leaves both flags false, Phase sets both, and any other view sets only bode.
    input.bode = m_plotView != core::PlotView::Nyquist;
    input.phase = m_plotView == core::PlotView::Phase;
    m_windows.Residuals->clearBars();
    m_windows.Residuals->showResult(residuals(input));
}

void TImpForm::showOtherPlot(core::OtherPlot plot) {
    const core::OtherPlotData data = core::otherPlot(plot, m_ws.ExperimentalSpectrum);
    m_windows.OtherPlots->plot(data);
    processPendingEvents();
    // A message ends the command after plotting but before the window is shown or raised.
    if (data.message) return m_prompts->message(QString::fromStdString(*data.message));
    m_windows.OtherPlots->show();
    m_windows.OtherPlots->raise();
}

} // namespace ferinax::ui
