#pragma once
// The window side of the analysis commands that open windows of their own: the Linear KK test
// (by hand and automatic), the Log-KK test, "Show Residuals", "Fit Details" and the seven other
// representations of the experimental spectrum. Each reads the Workspace and shows its window.

#include <QObject>

#include "core/OtherPlots.h"

namespace ferinax::ui {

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
    void ShowResiduals1Click();
    void FitDetails1Click();
    void showOtherPlot(core::OtherPlot plot);

  private:
    TImpForm& m_window;
};

} // namespace ferinax::ui
