#pragma once
// The window side of the analysis commands that open windows of their own: the Linear KK test
// (by hand and automatic), the Log-KK test, Z-HIT, the distribution of relaxation times, "Show
// Residuals", "Fit Details" and the seven other representations of the experimental spectrum.
// Each reads the Workspace and shows its window.

#include <QObject>

#include "core/OtherPlots.h"

namespace ferinax::ui {

class DrtRunner;
class TImpForm;

class AnalysisController final : public QObject {
    Q_OBJECT
  public:
    explicit AnalysisController(TImpForm& window);
    // The commands and the windows' own buttons, once the window has its secondary windows.
    void connectWindows();

  public slots:
    void LinearKKCheck1Click();
    void AutoLinearKK1Click();
    void LogKKCheck1Click();
    void Drt1Click();
    void Zhit1Click();
    void ShowResiduals1Click();
    void FitDetails1Click();
    void showOtherPlot(core::OtherPlot plot);

  private:
    // The DRT of the experimental spectrum with the settings its window shows, off the window's
    // thread; a run that has not ended gives way to this one.
    void runDrt();
    void connectDrtWindow();
    // Z-HIT of the experimental spectrum with the settings its window shows; quick enough to
    // run on the window's thread.
    void runZhit();
    void useZhitModulus();
    void connectZhitWindow();

    TImpForm& m_window;
    DrtRunner* m_drt;
};

} // namespace ferinax::ui
