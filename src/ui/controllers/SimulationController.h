#pragma once
// The window side of "Simulate Model": the settings checked, the circuit evaluated over the
// frequency grid by the core, the simulated curve drawn with its axis rule.

#include <QObject>

namespace ferinax::ui {

class TImpForm;

class SimulationController final : public QObject {
    Q_OBJECT
  public:
    explicit SimulationController(TImpForm& window);

  public slots:
    void SimulateModel1Click();

  private:
    TImpForm& m_window;
};

} // namespace ferinax::ui
