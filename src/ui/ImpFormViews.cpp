// TImpForm: the three views of the main chart, "-ImZ  vs  ReZ", "| Z |  vs  Freq" and
// "Theta  vs  Freq", with their common start and the fragment markers.
#include "ui/ImpForm.h"

#include <qcustomplot.h>

#include "core/AxisRules.h"
#include "ui/ChartCurve.h"
#include "ui/MainChart.h"

namespace ferinax::ui {

namespace {

core::CurvePoints forLogarithmicAxis(const core::CurvePoints& points) {
    return core::positiveFrequencies(points);
}

} // namespace

// Notes which curves hold points and empties all five: a view refills only those, so a curve
// that was cleared stays cleared until the command that produces it runs again.
TImpForm::HeldCurves TImpForm::startView() {
    const HeldCurves held{m_ws.present.experimental, m_ws.present.fitted, m_ws.present.simulated};
    mainChart->clearAll();
    processPendingEvents();
    return held;
}

const Spectrum& TImpForm::measuredCurveSpectrum() const {
    return m_ws.fragmentMode ? m_ws.FullSpectrum : m_ws.ExperimentalSpectrum;
}

// During fragmentary analysis the markers show the curve's points at the fragment's ends.
void TImpForm::placeFragmentMarkers(const core::CurvePoints& experimental) {
    if (!m_ws.fragmentMode) return;
    auto marker = [&](ChartCurve* series, int position) {
        const auto i = static_cast<std::size_t>(position - 1);
        if (position < 1 || i >= experimental.size()) return;
        series->setPoints({{experimental.x[i]}, {experimental.y[i]}});
    };
    marker(Series4, m_ws.fragment.lower);
    marker(Series5, m_ws.fragment.upper);
}

// The experimental curve's points in a view: the whole measured spectrum, also during
// fragmentary analysis.
core::CurvePoints TImpForm::experimentalPoints(core::PlotView view) const {
    if (view == core::PlotView::Nyquist) return core::nyquistPoints(measuredCurveSpectrum());
    const double zeroRe = m_ws.fragmentMode ? core::FragmentZeroRe : core::ZeroRe;
    return forLogarithmicAxis(
        core::viewPoints(view, measuredCurveSpectrum(), core::FrequencyUnit::Angular, zeroRe));
}

core::CurvePoints TImpForm::fittedPoints(core::PlotView view) const {
    const core::CurvePoints points =
        core::fittedViewPoints(view, m_ws.FittedSpectrum, m_ws.ExperimentalSpectrum);
    return view == core::PlotView::Nyquist ? points : forLogarithmicAxis(points);
}

void TImpForm::ImZReZ1Click() {
    const HeldCurves held = startView();
    m_plotView = core::PlotView::Nyquist;
    mainChart->setNyquist(true);
    const core::CurvePoints experimental = experimentalPoints(core::PlotView::Nyquist);
    const core::CurvePoints simulated = core::nyquistPoints(m_ws.SimulatedSpectrum);
    if (held.experimental) Series1->setPoints(experimental);
    if (held.fitted)
        Series2->setPoints(core::fittedViewPoints(core::PlotView::Nyquist, m_ws.FittedSpectrum,
                                                  m_ws.ExperimentalSpectrum));
    if (held.simulated) Series3->setPoints(simulated);
    placeFragmentMarkers(experimental);

    mainChart->setBottomLogarithmic(false);
    mainChart->setTitles("-ImZ, Ohm", "ReZ, Ohm");
    if (m_ws.AutoScaleAxes) {
        // A range the frequency views fixed never carries over into this one.
        mainChart->setAutomatic();
    } else {
        // The simulated curve, when shown, decides the ranges.
        const core::CurvePoints* source = held.simulated      ? &simulated
                                          : held.experimental ? &experimental
                                                              : nullptr;
        if (source) mainChart->setFixed(core::tenPercentRanges(source->x, source->y));
    }
    mainChart->redraw();
}

void TImpForm::showFrequencyView(core::PlotView view) {
    const HeldCurves held = startView();
    m_plotView = view;
    mainChart->setNyquist(false);
    const core::CurvePoints experimental = experimentalPoints(view);
    if (held.experimental) Series1->setPoints(experimental);
    if (held.fitted)
        Series2->setPoints(fittedPoints(view));
    if (held.simulated)
        Series3->setPoints(forLogarithmicAxis(
            core::viewPoints(view, m_ws.SimulatedSpectrum, core::FrequencyUnit::Hertz)));
    placeFragmentMarkers(experimental);

    processPendingEvents();
    Chart1->xAxis->setRange(0.0001, 2e7);
    mainChart->setBottomLogarithmic(true);
    mainChart->setAutomatic();
    const bool phase = view == core::PlotView::Phase;
    mainChart->setTitles(phase ? "Phase shift, rad" : "|Z|, Ohm ", "Frequency, Hz");
    mainChart->redraw();
    if (!phase) return;

    // A phase that hardly varies gets a range of its own instead of a magnified noise.
    std::vector<double> shown;
    for (ChartCurve* curve : {Series1, Series2, Series3}) {
        const core::CurvePoints points = curve->points();
        shown.insert(shown.end(), points.y.begin(), points.y.end());
    }
    if (const auto extent = core::extentOf(shown)) {
        if (const auto range = core::phaseRange(*extent)) {
            mainChart->setLeftFixed(*range);
            mainChart->redraw();
        }
    }
}

void TImpForm::ZFreq1Click() {
    showFrequencyView(core::PlotView::Modulus);
}

void TImpForm::ThetaFreq1Click() {
    showFrequencyView(core::PlotView::Phase);
}

} // namespace ferinax::ui
