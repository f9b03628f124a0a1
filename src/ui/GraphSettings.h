#pragma once
// PageControl2, the main chart's settings panel ("Graph Settings"): the looks of the three curves
// and the axes, lying over the chart until one of its "OK" buttons hides it.

#include <QTabWidget>
#include <array>

#include "ui/ChartCurve.h"
#include "ui/MainChart.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ferinax::core {
class Workspace;
}

namespace ferinax::ui {

class Prompts;
class UpDownField;

class GraphSettings : public QTabWidget {
    Q_OBJECT
  public:
    GraphSettings(MainChart& chart, Prompts& prompts, const core::Workspace& ws, QWidget* parent);

    // "Experimental"
    QPushButton *Button14, *Button7;
    QComboBox* ComboBox3;
    UpDownField *MaskEdit1, *MaskEdit6;
    // "Calculated"
    QPushButton *Button8, *Button15;
    QCheckBox* CheckBox4;
    QComboBox* ComboBox4;
    UpDownField* MaskEdit2;
    // "Simulated"
    QPushButton *Button17, *Button18;
    QComboBox* ComboBox5;
    UpDownField* MaskEdit3;
    // "Plot"
    QCheckBox *CheckBox2, *CheckBox3;
    QLineEdit *Edit8, *Edit9;
    QLabel *Label8, *Label9; // "Inc."
    QPushButton *Button9, *Button10, *Button24, *Button11, *Button6;
    UpDownField *MaskEdit4, *MaskEdit5;
    std::array<QPushButton*, 4> OKButtons{};

    // The shapes offered, in their order.
    static const QStringList Shapes;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildExperimentalPage();
    QWidget* buildCalculatedPage();
    QWidget* buildSimulatedPage();
    QWidget* buildPlotPage();
    QPushButton* okButton(QWidget* page);
    void nameControls();

    void pickColour(ChartCurve* curve, bool border);
    void setShape(ChartCurve* curve, int index);
    void setSize(ChartCurve* curve, const QString& text, bool border);
    void showFittedPoints(bool on);
    void setAxisAuto(ChartAxis axis, bool on);
    void readIncrement(ChartAxis axis);
    void pickLabelFont(ChartAxis axis);
    void pickTitleFont();
    void setAngle(ChartAxis axis, const QString& text);

    MainChart& m_chart;
    Prompts& m_prompts;
    const core::Workspace& m_ws;
};

} // namespace ferinax::ui
