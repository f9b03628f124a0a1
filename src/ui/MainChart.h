#pragma once
// The main chart "Impedance spectra": five curves (experimental, fitted, simulated and the two
// fragment markers) and two axes that either scale automatically or keep fixed ranges.

#include <QObject>
#include <QString>
#include <array>

#include "core/AxisRules.h"

class QCustomPlot;
class QWidget;

namespace ferinax::ui {

class ChartCurve;

class MainChart : public QObject {
    Q_OBJECT
  public:
    explicit MainChart(QWidget* parent);

    QCustomPlot* plot() const { return m_plot; }
    // Series1 ... Series5.
    ChartCurve* series(int number) const { return m_series[number - 1]; }
    void clearAll();

    // Automatic: each redraw fits the axes to the curves that hold points.
    void setAutomatic();
    void setFixed(const core::PlotRanges& ranges);
    bool automatic() const { return m_automatic; }
    core::PlotRanges ranges() const;

    void setBottomLogarithmic(bool logarithmic);
    bool bottomLogarithmic() const;
    void setTitles(const QString& left, const QString& bottom);
    QString leftTitle() const;
    QString bottomTitle() const;

    void redraw();

  private:
    void applyLook();
    void fitAxesToCurves();

    QCustomPlot* m_plot;
    std::array<ChartCurve*, 5> m_series{};
    bool m_automatic = true;
};

} // namespace ferinax::ui
