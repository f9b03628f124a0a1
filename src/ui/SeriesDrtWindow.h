#pragma once
// "DRT over the Series": the distribution of relaxation times of every file of the series with
// the DRT window's default settings, as gamma curves against tau on one chart (one colour per
// file, from blue at the lowest series value to red at the highest) or as a map of gamma over
// log10 tau and the series variable. The analyses run off the window's thread.

#include <QWidget>
#include <atomic>
#include <thread>
#include <vector>

#include "core/SeriesDrt.h"
#include "ui/ChartMenu.h"

class QCPColorMap;
class QCustomPlot;
class QLabel;
class QRadioButton;

namespace ferinax::ui {

class Prompts;

class SeriesDrtWindow final : public QWidget, private drt::DrtWatch {
    Q_OBJECT
  public:
    SeriesDrtWindow(QWidget* owner, Prompts& prompts);
    // Stops a running analysis and waits for it.
    ~SeriesDrtWindow() override;

    // Analyses the series' files again; a running analysis is stopped first.
    void analyse(const core::Series& series);
    bool running() const { return m_worker.joinable(); }

    const std::vector<core::SeriesDrtCurve>& curves() const { return m_curves; }
    QCPColorMap* map() const { return m_map; }

    QRadioButton* curvesButton = nullptr;
    QRadioButton* mapButton = nullptr;
    QLabel* summary = nullptr;
    QCustomPlot* chart = nullptr;
    ChartMenu* popupMenu = nullptr;

  signals:
    void analysed();

  private:
    void ended(int run, std::vector<core::SeriesDrtCurve> curves);
    void plot();
    void plotCurves();
    void plotMap();
    void clearChart();

    // drt::DrtWatch, on the analysis' thread.
    void reached(int percent) override;
    bool stopRequested() const override { return m_stop; }

    std::thread m_worker;
    std::atomic<bool> m_stop = false;
    int m_run = 0; // the latest run, whose end is shown
    std::vector<core::SeriesDrtCurve> m_curves;
    QCPColorMap* m_map = nullptr;
};

} // namespace ferinax::ui
