#pragma once
// "Z-HIT": the measured modulus and the one rebuilt from the phase over a logarithmic frequency
// axis, the measured and the smoothed phase on a second axis, the window that sets the offset
// shaded; the residual bars below as the KK windows show theirs; a settings row whose every
// change runs the analysis again; and "Use Reconstructed Modulus" over a frequency range.

#include <QWidget>

#include "analysis/zhit/Zhit.h"
#include "ui/AnalysisWindowParts.h"
#include "ui/ChartMenu.h"

class QCheckBox;
class QComboBox;
class QCPGraph;
class QCPItemRect;
class QCustomPlot;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ferinax::ui {

class Prompts;

class ZhitWindow final : public QWidget {
    Q_OBJECT
  public:
    ZhitWindow(QWidget* owner, Prompts& prompts);

    // The settings row as chosen and typed; the reason for a value that is not a number.
    Outcome<zhit::ZhitSettings> settings() const;
    // The range "Use Reconstructed Modulus" changes, in Hz.
    Outcome<std::pair<double, double>> range() const;

    // The measured modulus and phase, and those rebuilt, as `result` holds them.
    void showResult(const zhit::ZhitResult& result);
    void clearResult();
    bool hasResult() const { return m_hasResult; }
    const zhit::ZhitResult& result() const { return m_result; }
    void showWindow();

    QLabel* summary = nullptr; // the pair used, C and chi-square
    QCustomPlot* modulusChart = nullptr;
    QCustomPlot* residualChart = nullptr;
    ChartMenu* popupMenu = nullptr; // of the modulus chart
    QComboBox* smoothingBox = nullptr;
    QLineEdit* pointsEdit = nullptr;
    QLineEdit* degreeEdit = nullptr;
    QLineEdit* fractionEdit = nullptr;
    QLineEdit* iterationsEdit = nullptr;
    QLineEdit* lambdaEdit = nullptr;
    QComboBox* interpolationBox = nullptr;
    QLineEdit* centreEdit = nullptr;
    QLineEdit* widthEdit = nullptr;
    QCheckBox* hannBox = nullptr;
    QCheckBox* admittanceBox = nullptr;
    QCheckBox* automaticBox = nullptr;
    QLineEdit* fromEdit = nullptr;
    QLineEdit* toEdit = nullptr;
    QPushButton* useButton = nullptr; // "Use Reconstructed Modulus"

  signals:
    void settingsChanged();
    void useModulusRequested();

  private:
    QLayout* makeSettingsRows();
    void showSmoothingFields();
    void plot();
    void proposeRange();

    zhit::ZhitResult m_result;
    bool m_hasResult = false;
    QCPGraph* m_measured = nullptr;
    QCPGraph* m_rebuilt = nullptr;
    QCPGraph* m_phase = nullptr;
    QCPGraph* m_smoothedPhase = nullptr;
    QCPItemRect* m_window = nullptr;
    ResidualChart m_residuals{};
    // The fields each smoothing reads, with their labels, by zhit::Smoothing.
    static constexpr int SmoothingCount = static_cast<int>(zhit::Smoothing::ModifiedSinc) + 1;
    QList<QWidget*> m_smoothingFields[SmoothingCount];
};

} // namespace ferinax::ui
