#pragma once
// "Linear KK (automatic)": the residual bars of the Lin-KK test whose number of RC elements is
// chosen by the mu criterion, the chosen M, mu and the pseudo chi-square above the chart, and a
// settings row (c, the largest M, a series capacitance) whose "Check" runs the test again.

#include "analysis/AutoLinearKK.h"
#include "ui/BarChartWindow.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ferinax::ui {

class AutoLinearKKWindow : public BarChartWindow {
    Q_OBJECT
  public:
    AutoLinearKKWindow(QWidget* owner, Prompts& prompts);

    // The settings row as typed, checked as the test checks them.
    Outcome<AutoLinearKKOptions> options() const;
    void showResult(const AutoLinearKKResult& result);
    void clearBars();

    QLabel* summary = nullptr;           // "M = 7    mu = 0.81    chi2 = 1.2E-5"
    QLineEdit* cEdit = nullptr;          // the mu threshold c
    QLineEdit* maxMEdit = nullptr;       // the largest M tried
    QCheckBox* capacitanceBox = nullptr; // fit a series capacitance too
    QPushButton* checkButton = nullptr;  // "Check"
    QCPBars* reBars = nullptr;           // dRe, right axis
    QCPBars* imBars = nullptr;           // dIm, left axis

  signals:
    void checkRequested();

  private:
    AutoLinearKKResult m_result;
};

} // namespace ferinax::ui
