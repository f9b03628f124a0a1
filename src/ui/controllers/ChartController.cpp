/*
 * Draws the experimental, fitted and simulated spectra on the main chart as a Nyquist plot or
 * against frequency, and answers clicks on their points. A change of view notes which curves hold
 * points, empties the chart, refills those curves from the workspace's spectra and then sets the
 * axes. The curves' own signals keep the workspace informed of what is drawn, unless drawReported
 * silences them for a change the core already knows. A click is traced to its curve and, by the
 * point's index, to a frequency in the spectrum behind it. The chart can also be zoomed, saved as
 * a picture or made to fill the window.
 */
#include "ui/controllers/ChartController.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QToolButton>
#include <qcustomplot.h>

#include "common/NumberText.h"
#include "core/AxisRules.h"
#include "core/CurveCommands.h"
#include "ui/ChartCurve.h"
#include "ui/ChartLook.h"
#include "ui/ChartZoom.h"
#include "ui/GraphSettings.h"
#include "ui/HelpBadge.h"
#include "ui/ImpForm.h"
#include "ui/MainChart.h"
#include "ui/Prompts.h"
#include "ui/controllers/EditController.h"
#include "ui/controllers/TableController.h"

namespace ferinax::ui {

namespace {

// A logarithmic axis has no place for zero or negative frequencies, so the curves of the frequency
// views pass through here; the Nyquist points do not.
core::CurvePoints forLogarithmicAxis(const core::CurvePoints& points) {
    return core::positiveFrequencies(points);
}

} // namespace

ChartController::ChartController(TImpForm& window) : QObject(&window), m_window(window) {
    TImpForm& w = window;
    w.PageControl2 = new GraphSettings(*w.mainChart, w.prompts(), w.workspace(), w.Chart1);
    // The zoom works through MainChart's own methods, so choosing a range and going back both pass
    // through the object that also sets the automatic and fixed ranges.
    m_zoom = new ChartZoom(
        w.Chart1, [&w](const core::PlotRanges& ranges) { w.mainChart->zoomTo(ranges); },
        [&w] { w.mainChart->restoreView(); });

    auto on = [this](QAction* action, void (ChartController::*handler)()) {
        connect(action, &QAction::triggered, this, handler);
    };
    on(w.ImZReZ1, &ChartController::ImZReZ1Click);
    on(w.ZFreq1, &ChartController::ZFreq1Click);
    on(w.ThetaFreq1, &ChartController::ThetaFreq1Click);
    on(w.SavePicture1, &ChartController::SavePicture1Click);
    on(w.Allowzoom1, &ChartController::Allowzoom1Click);
    on(w.Disablezoom1, &ChartController::Disablezoom1Click);
    on(w.Maximize2, &ChartController::Maximize2Click);
    on(w.Minimize2, &ChartController::Minimize2Click);
    on(w.ClearExperimentalCurve1, &ChartController::ClearExperimentalCurve1Click);
    on(w.ClearSimulatedCurve1, &ChartController::ClearSimulatedCurve1Click);
    on(w.ClearFittedCurve1, &ChartController::ClearFittedCurve1Click);
    on(w.Clear1, &ChartController::Clear1Click);
    connect(w.SpeedButton8, &QToolButton::clicked, this, &ChartController::SpeedButton8Click);
    connect(w.SpeedButton7, &QToolButton::clicked, this, &ChartController::SpeedButton7Click);
    connect(w.GraphSettings1, &QAction::triggered, this, [&w] {
        w.PageControl2->show();
        w.PageControl2->raise();
    });
    connect(w.CopyToClipboard2, &QAction::triggered, this,
            [&w] { copyChartToClipboard(w.Chart1); });
    connect(w.EqualAxes1, &QAction::toggled, this,
            [&w](bool on) { w.mainChart->setEqualAxes(on); });

    connect(w.Chart1, &QWidget::customContextMenuRequested, this,
            [&w](const QPoint& at) { w.PopupMenu7->popup(w.Chart1->mapToGlobal(at)); });
    // QCustomPlot sends this for a double click anywhere on the chart, over a curve too. The menu
    // opens at a fixed place in the chart, 150 pixels right and 80 down from its corner, wherever
    // the mouse is.
    connect(w.Chart1, &QCustomPlot::mouseDoubleClick, this, [&w](QMouseEvent*) {
        w.PopupMenu4->popup(w.Chart1->mapToGlobal(QPoint(150, 80)));
    });
    connect(w.Chart1, &QCustomPlot::plottableClick, this,
            [this](QCPAbstractPlottable* curve, int index, QMouseEvent*) {
                seriesClicked(curve, index);
            });
    connect(w.Chart1, &QCustomPlot::plottableDoubleClick, this,
            [this, &w](QCPAbstractPlottable* curve, int index, QMouseEvent*) {
                // The first click of the two has deleted the point already.
                if (curve == w.Series1->graphable() && !w.SpeedButton7->isChecked())
                    Series1Click(index);
            });
    connectFragmentControls();
    reportCurves();
}

// A core command that drew or emptied a curve has reported it itself.
void ChartController::reportCurves() {
    TImpForm& w = m_window;
    core::Workspace& ws = w.workspace();
    // Ties one curve to its entry in the workspace: drawing points and emptying are each passed to
    // the core. The flag is tested when the signal arrives, so drawReported can silence
    // connections made long before.
    auto report = [this, &ws](ChartCurve* curve, core::Curve which) {
        connect(curve, &ChartCurve::drawnWithPoints, this, [this, &ws, which] {
            if (m_curvesReported) return;
            core::curveDrawn(ws, which);
            // A measured curve may have selected Fitting mode.
            if (which == core::Curve::Experimental) m_window.parameterTable().showMode();
        });
        connect(curve, &ChartCurve::emptied, this, [this, &ws, which] {
            if (m_curvesReported) return;
            core::curveEmptied(ws, which);
            if (which == core::Curve::Experimental) endPointModes();
        });
    };
    report(w.Series1, core::Curve::Experimental);
    report(w.Series2, core::Curve::Fitted);
    report(w.Series3, core::Curve::Simulated);
}

// Signals sent while draw runs find m_curvesReported set and do nothing. The guard restores the
// earlier value however draw ends, so a nested call does not switch reporting on too soon. The
// silence covers direct signals; a change that draw leaves for later would be reported.
void ChartController::drawReported(const std::function<void()>& draw) {
    const QScopedValueRollback reported(m_curvesReported, true);
    draw();
}

// Notes which curves hold points and empties all five: a view refills only those, so a curve
// that was cleared stays cleared until the command that produces it runs again.
ChartController::HeldCurves ChartController::startView() {
    TImpForm& w = m_window;
    core::Workspace& ws = m_window.workspace();
    // The flags are copied before the chart is cleared, because emptying a curve can report it as
    // gone to the workspace through reportCurves. Read afterwards, they could leave the new view
    // without its curves.
    const HeldCurves held{ws.present.experimental, ws.present.fitted, ws.present.simulated};
    w.mainChart->clearAll();
    w.processPendingEvents();
    return held;
}

// In fragment mode ExperimentalSpectrum is the part being fitted and FullSpectrum the whole
// measurement. Clicks and drawing both take the spectrum from here, which keeps a point's index
// valid for its frequency.
const Spectrum& ChartController::measuredCurveSpectrum() const {
    const core::Workspace& ws = m_window.workspace();
    return ws.fragmentMode ? ws.FullSpectrum : ws.ExperimentalSpectrum;
}

// During fragmentary analysis the markers show the curve's points at the fragment's ends.
void ChartController::placeFragmentMarkers(const core::CurvePoints& experimental) {
    TImpForm& w = m_window;
    core::Workspace& ws = m_window.workspace();
    if (!ws.fragmentMode) return;
    auto marker = [&](ChartCurve* series, int position) {
        // Positions count from 1 and points from 0, so position 3 marks the point at index 2.
        // Position 0 would wrap to a huge index, but the test below returns first; a position past
        // the last point also leaves its marker unset.
        const auto i = static_cast<std::size_t>(position - 1);
        if (position < 1 || i >= experimental.size()) return;
        series->setPoints({{experimental.x[i]}, {experimental.y[i]}});
    };
    marker(w.Series4, ws.fragment.lower);
    marker(w.Series5, ws.fragment.upper);
}

// The experimental curve's points in a view: the whole measured spectrum, also during
// fragmentary analysis.
core::CurvePoints ChartController::experimentalPoints(core::PlotView view) const {
    const core::Workspace& ws = m_window.workspace();
    if (view == core::PlotView::Nyquist) return core::nyquistPoints(measuredCurveSpectrum());
    // Fragment mode passes a different value for a zero real part to viewPoints. The Nyquist
    // points above do not need one.
    const double zeroRe = ws.fragmentMode ? core::FragmentZeroRe : core::ZeroRe;
    return forLogarithmicAxis(
        core::viewPoints(view, measuredCurveSpectrum(), core::FrequencyUnit::Angular, zeroRe));
}

// The frequencies of a fit come from ExperimentalSpectrum, the spectrum the fit saw, also when the
// measured curve shows the whole of FullSpectrum.
core::CurvePoints ChartController::fittedPoints(core::PlotView view) const {
    const core::Workspace& ws = m_window.workspace();
    const core::CurvePoints points =
        core::fittedViewPoints(view, ws.FittedSpectrum, ws.ExperimentalSpectrum);
    return view == core::PlotView::Nyquist ? points : forLogarithmicAxis(points);
}

void ChartController::ImZReZ1Click() {
    TImpForm& w = m_window;
    core::Workspace& ws = m_window.workspace();
    const HeldCurves held = startView();
    // The view is stored as soon as the chart has been emptied, so code that asks for it while the
    // curves are refilled gets the new one.
    m_plotView = core::PlotView::Nyquist;
    w.mainChart->setNyquist(true);
    const core::CurvePoints experimental = experimentalPoints(core::PlotView::Nyquist);
    const core::CurvePoints simulated = core::nyquistPoints(ws.SimulatedSpectrum);
    if (held.experimental) w.Series1->setPoints(experimental);
    if (held.fitted)
        w.Series2->setPoints(core::fittedViewPoints(core::PlotView::Nyquist, ws.FittedSpectrum,
                                                  ws.ExperimentalSpectrum));
    if (held.simulated) w.Series3->setPoints(simulated);
    placeFragmentMarkers(experimental);

    w.mainChart->setBottomLogarithmic(false);
    // showPoint recognises the Nyquist view by the bottom title "ReZ, Ohm", so a change of this
    // text has to be made there as well.
    w.mainChart->setTitles("-ImZ, Ohm", "ReZ, Ohm");
    if (ws.AutoScaleAxes) {
        // A range the frequency views fixed never carries over into this one.
        w.mainChart->setAutomatic();
    } else {
        // The simulated curve, when shown, decides the ranges.
        const core::CurvePoints* source = held.simulated      ? &simulated
                                          : held.experimental ? &experimental
                                                              : nullptr;
        // With neither a simulated nor an experimental curve no range is fixed here, even if a
        // fitted one is shown.
        if (source) w.mainChart->setFixed(core::tenPercentRanges(source->x, source->y));
    }
    w.mainChart->redraw();
}

// Modulus and phase share this path and differ in the points, the left title and the last step,
// which is for the phase alone. The curves are refilled before the axes are set, so the automatic
// ranges have points to work from.
void ChartController::showFrequencyView(core::PlotView view) {
    TImpForm& w = m_window;
    core::Workspace& ws = m_window.workspace();
    const HeldCurves held = startView();
    m_plotView = view;
    w.mainChart->setNyquist(false);
    const core::CurvePoints experimental = experimentalPoints(view);
    if (held.experimental) w.Series1->setPoints(experimental);
    if (held.fitted)
        w.Series2->setPoints(fittedPoints(view));
    // The simulated spectrum holds its frequencies in hertz, unlike the experimental one, whose
    // angular frequencies are converted on the way to the chart.
    if (held.simulated)
        w.Series3->setPoints(forLogarithmicAxis(
            core::viewPoints(view, ws.SimulatedSpectrum, core::FrequencyUnit::Hertz)));
    placeFragmentMarkers(experimental);

    w.processPendingEvents();
    // The Nyquist view can leave a range that includes zero or negative values, which a
    // logarithmic scale cannot show. A positive range is therefore set before the scale changes.
    w.Chart1->xAxis->setRange(0.0001, 2e7);
    w.mainChart->setBottomLogarithmic(true);
    w.mainChart->setAutomatic();
    const bool phase = view == core::PlotView::Phase;
    w.mainChart->setTitles(phase ? "Phase shift, rad" : "|Z|, Ohm ", "Frequency, Hz");
    w.mainChart->redraw();
    if (!phase) return;

    // A phase that hardly varies gets a range of its own instead of a magnified noise.
    std::vector<double> shown;
    // The points are taken from the curves and not from the spectra, so a curve that was left
    // empty does not affect the range.
    for (ChartCurve* curve : {w.Series1, w.Series2, w.Series3}) {
        const core::CurvePoints points = curve->points();
        shown.insert(shown.end(), points.y.begin(), points.y.end());
    }
    // If there is no extent, or phaseRange gives no range for it, the automatic left axis set
    // above stays.
    if (const auto extent = core::extentOf(shown)) {
        if (const auto range = core::phaseRange(*extent)) {
            w.mainChart->setLeftFixed(*range);
            w.mainChart->redraw();
        }
    }
}

void ChartController::ZFreq1Click() {
    showFrequencyView(core::PlotView::Modulus);
}

void ChartController::ThetaFreq1Click() {
    showFrequencyView(core::PlotView::Phase);
}

void ChartController::SavePicture1Click() {
    TImpForm& w = m_window;
    core::Workspace& ws = m_window.workspace();
    // A cancelled dialog gives no file name, and the command ends without a message.
    const auto chosen = w.prompts().saveFile(QString::fromStdString(ws.DataFolder), "Spectra.png",
                                             ChartPictureFilter);
    if (!chosen) return;
    if (auto saved = saveChartPicture(w.Chart1, *chosen); !saved)
        w.prompts().message(QString::fromStdString(saved.message()));
}

void ChartController::Allowzoom1Click() {
    TImpForm& w = m_window;
    // The two actions take turns: the visible one is the one that changes the present state, and
    // the pair is swapped together with the zoom.
    m_zoom->setEnabled(true);
    w.Allowzoom1->setVisible(false);
    w.Disablezoom1->setVisible(true);
}

void ChartController::Disablezoom1Click() {
    TImpForm& w = m_window;
    m_zoom->setEnabled(false);
    w.Allowzoom1->setVisible(true);
    w.Disablezoom1->setVisible(false);
}

// The chart fills the window; what it covers is hidden and the board and plot share one slot
// for the geometry they had.
void ChartController::Maximize2Click() {
    TImpForm& w = m_window;
    // The geometry is kept before the chart is enlarged; Minimize2Click has nothing else to
    // restore it from. Maximize2 is hidden afterwards, so a second run cannot overwrite it with
    // the full size.
    w.keptGeometry() = w.Chart1->geometry();
    w.Chart1->setGeometry(w.centralWidget()->rect());
    w.Chart1->raise();
    setChartCompanionsVisible(false);
    w.Maximize2->setVisible(false);
    w.Minimize2->setVisible(true);
    w.mainChart->redraw();
}

void ChartController::Minimize2Click() {
    TImpForm& w = m_window;
    w.Chart1->setGeometry(w.keptGeometry());
    setChartCompanionsVisible(true);
    w.Maximize2->setVisible(true);
    w.Minimize2->setVisible(false);
    w.mainChart->redraw();
}

// Hides or shows the widgets around the chart as one group. ScrollBox1 is among them, so the board
// is out of sight while the chart uses the geometry slot the two share.
void ChartController::setChartCompanionsVisible(bool visible) {
    TImpForm& w = m_window;
    core::Workspace& ws = m_window.workspace();
    for (QWidget* companion : std::initializer_list<QWidget*>{
             w.Panel3, w.ScrollBox1, w.ToolBar1, w.GroupBox2, w.Panel5, w.Panel7, w.Panel9, w.Panel10})
        companion->setVisible(visible);
    // The workspace is updated before the event is sent, so whatever the event sets off finds the
    // new state.
    ws.plotMaximised = !visible;
    w.commandEvent(visible ? core::CommandEvent::PlotRestored : core::CommandEvent::PlotMaximised);
}

// QCustomPlot reports the plottable and not the ChartCurve, so the curves are told apart by the
// address of their graph. The fragment markers, Series4 and Series5, match none of the three, and
// a click on them does nothing.
void ChartController::seriesClicked(QCPAbstractPlottable* curve, int index) {
    TImpForm& w = m_window;
    if (curve == w.Series1->graphable()) Series1Click(index);
    if (curve == w.Series2->graphable()) Series2Click(index);
    if (curve == w.Series3->graphable()) Series3Click(index);
}

// The read-out of a clicked point: its plotted X and Y, and in the Nyquist view its frequency.
void ChartController::showPoint(ChartCurve* curve, int index, std::optional<double> hertz) {
    TImpForm& w = m_window;
    core::Workspace& ws = m_window.workspace();
    // The read-out works while SpeedButton8 is pressed; without it a click on a point changes no
    // label.
    if (!w.SpeedButton8->isChecked()) return;
    const core::CurvePoints points = curve->points();
    // The index is checked against the points now in the curve, as it becomes an unsigned index
    // below.
    if (index < 0 || index >= static_cast<int>(points.size())) return;
    const char separator = ws.decimalSeparator();
    auto show = [](QLabel* label, const QString& text) {
        label->setText(text);
        label->adjustSize();
    };
    const auto i = static_cast<std::size_t>(index);
    show(w.Label34, "X = " + QString::fromStdString(shortNumber(points.x[i], separator)));
    show(w.Label35, "Y = " + QString::fromStdString(shortNumber(points.y[i], separator)));
    // In the frequency views X is already the frequency, so the separate label is written for
    // Nyquist points alone, and then if the spectrum had a frequency for the index.
    const bool nyquist = w.mainChart->bottomTitle() == "ReZ, Ohm";
    if (nyquist && hertz)
        show(w.Label51, "Freq = " + QString::fromStdString(shortNumber(*hertz, separator)));
}

void ChartController::Series1Click(int index) {
    TImpForm& w = m_window;
    // While SpeedButton7 is pressed a click deletes the point, and the read-out is skipped because
    // the index may no longer mean the same point.
    if (w.SpeedButton7->isChecked()) return w.edits().deletePoint(index);
    const Spectrum& measured = measuredCurveSpectrum();
    // A negative index becomes a very large unsigned number, so the single comparison with the
    // size rejects it too, and no frequency is passed on.
    const auto i = static_cast<std::size_t>(index);
    showPoint(w.Series1, index,
              i < measured.size() ? std::optional(hertzFrequency(measured.frequency[i]))
                                  : std::nullopt);
}

// A fitted point belongs to the experimental point of the same index in the spectrum the fit saw.
void ChartController::Series2Click(int index) {
    TImpForm& w = m_window;
    core::Workspace& ws = m_window.workspace();
    const Spectrum& fitted = ws.ExperimentalSpectrum;
    const auto i = static_cast<std::size_t>(index);
    showPoint(w.Series2, index,
              i < fitted.size() ? std::optional(hertzFrequency(fitted.frequency[i]))
                                : std::nullopt);
}

void ChartController::Series3Click(int index) {
    TImpForm& w = m_window;
    core::Workspace& ws = m_window.workspace();
    const Spectrum& simulated = ws.SimulatedSpectrum;
    const auto i = static_cast<std::size_t>(index);
    // This frequency goes on unconverted, since the simulated spectrum is in hertz; the other two
    // curves go through hertzFrequency.
    showPoint(w.Series3, index,
              i < simulated.size() ? std::optional(simulated.frequency[i]) : std::nullopt);
}

} // namespace ferinax::ui
