#pragma once
// TlogKK, "Log-KK": the |Z| residual bars of the Log-KK test and the marker of the highest
// frequency.

#include "analysis/LogKK.h"
#include "ui/BarChartWindow.h"

namespace ferinax::ui {

class TlogKK : public BarChartWindow {
    Q_OBJECT
  public:
    TlogKK(QWidget* owner, Prompts& prompts);

    void clearBars();
    void showResult(const LogKKResult& result);

    QCPBars* Series3 = nullptr; // residuals
    QCPBars* Series5 = nullptr; // the marker

  private:
    std::optional<LogKKResult> m_result;
};

} // namespace ferinax::ui
