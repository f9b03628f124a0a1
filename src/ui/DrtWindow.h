#pragma once
// "Distribution of Relaxation Times": gamma against tau (or against f), its peaks marked and,
// when asked, its credible band; R_inf, L, lambda, R_pol and the peaks listed above the chart;
// the residuals of the DRT's model below it, as the KK windows show theirs; and a settings row
// whose every change runs the analysis again.

#include <QWidget>

#include "analysis/drt/DrtAnalysis.h"
#include "ui/AnalysisWindowParts.h"
#include "ui/ChartMenu.h"

class QCheckBox;
class QComboBox;
class QCPGraph;
class QCustomPlot;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace ferinax::ui {

class Prompts;

class DrtWindow final : public QWidget {
    Q_OBJECT
  public:
    DrtWindow(QWidget* owner, Prompts& prompts);

    // The settings row as chosen and typed; the reason for a value the analysis cannot take.
    Outcome<drt::DrtSettings> settings() const;

    void showRunning();
    void setProgress(int percent);
    void showResult(const drt::DrtAnalysis& analysis);
    // No result: refused, stopped or not yet run; `why` in the summary line.
    void clearResult(const QString& why);
    // Shows the window without taking the main window's focus.
    void showWindow();

    QLabel* summary = nullptr;     // R_inf, L, lambda, R_pol
    QTableWidget* peaks = nullptr; // tau, f, R of each peak
    QCustomPlot* gammaChart = nullptr;
    QCustomPlot* residualChart = nullptr;
    ChartMenu* popupMenu = nullptr; // of the gamma chart
    QRadioButton* againstTau = nullptr;
    QRadioButton* againstFrequency = nullptr;
    QComboBox* lambdaBox = nullptr; // automatic by a method, or "value"
    QLineEdit* lambdaEdit = nullptr;
    QComboBox* orderBox = nullptr;
    QLineEdit* shapeEdit = nullptr;
    QComboBox* partBox = nullptr;
    QComboBox* basisBox = nullptr;
    QCheckBox* inductanceBox = nullptr;
    QCheckBox* signedBox = nullptr;
    QCheckBox* bandBox = nullptr;
    QProgressBar* progress = nullptr;
    QPushButton* stopButton = nullptr;

  signals:
    void settingsChanged();
    void stopRequested();

  private:
    QLayout* makeSettingsRows();
    void plotGamma();
    void listPeaks();

    drt::DrtAnalysis m_analysis;
    bool m_hasResult = false;
    QCPGraph* m_gamma = nullptr;
    QCPGraph* m_bandLow = nullptr;
    QCPGraph* m_bandHigh = nullptr;
    QCPGraph* m_peakMarks = nullptr;
    ResidualChart m_residuals{};
};

} // namespace ferinax::ui
