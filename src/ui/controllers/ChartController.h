#pragma once
// The window side of the main chart: its views ("-ImZ  vs  ReZ", "| Z |  vs  Freq",
// "Theta  vs  Freq"), its two menus (the graph menu on a double click, zoom and size on the right
// button), the picture, the settings window, the point tools (coordinates and delete point), the
// commands that clear one curve and fragmentary analysis. The curves are drawn from the
// Workspace's spectra.

#include <QObject>
#include <functional>
#include <optional>

#include "core/PlotData.h"
#include "data/FragmentBounds.h"
#include "data/Spectrum.h"

class QCPAbstractPlottable;

namespace ferinax::ui {

class ChartCurve;
class ChartZoom;
class TImpForm;

class ChartController final : public QObject {
    Q_OBJECT
  public:
    explicit ChartController(TImpForm& window);

    core::PlotView PlotView() const { return m_plotView; }
    // The curves of the experimental and the fitted spectrum in a representation: the whole
    // measured spectrum, also during fragmentary analysis.
    core::CurvePoints experimentalPoints(core::PlotView view) const;
    core::CurvePoints fittedPoints(core::PlotView view) const;
    const Spectrum& measuredCurveSpectrum() const;
    // During fragmentary analysis the markers show the curve's points at the fragment's ends.
    void placeFragmentMarkers(const core::CurvePoints& experimental);
    // Both point tools off, their cursor and read-out gone.
    void endPointModes();
    // The chart reports each of its three curves drawn or emptied to the command-state rules;
    // `draw` changes curves whose events a core command has reported already.
    void drawReported(const std::function<void()>& draw);

    // Fragmentary analysis: the controls shown at the workspace's bounds once it was entered
    // (also by opening a project that holds a fragment), hidden once it has ended.
    void showFragmentControls();
    void showFragmentEnded();
    // What the window shows once the core has cleared the graph (also when a project opens).
    void showGraphCleared();

  public slots:
    void ImZReZ1Click();
    void ZFreq1Click();
    void ThetaFreq1Click();
    void SavePicture1Click();
    void Allowzoom1Click();
    void Disablezoom1Click();
    void Maximize2Click();
    void Minimize2Click();
    void Series1Click(int index);
    void Series2Click(int index);
    void Series3Click(int index);
    void SpeedButton8Click();
    void SpeedButton7Click();
    void ClearExperimentalCurve1Click();
    void ClearSimulatedCurve1Click();
    void ClearFittedCurve1Click();
    void Partialanalysis1Click();
    void ScrollBar1Change();
    void ScrollBar2Change();
    void Button5Click();
    void Clear1Click();

  private:
    struct HeldCurves {
        bool experimental, fitted, simulated;
    };
    HeldCurves startView();
    void showFrequencyView(core::PlotView view);
    void setChartCompanionsVisible(bool visible);
    void seriesClicked(QCPAbstractPlottable* curve, int index);
    void showPoint(ChartCurve* curve, int index, std::optional<double> hertz);
    void updatePointCursor();
    void clearReadout();
    void clearFittedCurve();
    void connectFragmentControls();
    void setFragmentScrollBars(const FragmentBounds& bounds);
    void fragmentMoved();
    void reportCurves();

    TImpForm& m_window;
    ChartZoom* m_zoom;
    core::PlotView m_plotView = core::PlotView::Nyquist;
    bool m_curvesReported = false;
};

} // namespace ferinax::ui
