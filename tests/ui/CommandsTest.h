#pragma once
// The window's commands: data files, simulation, the modes and the parameter table.

#include <QObject>

namespace ferinax::ui {

class CommandsTest : public QObject {
    Q_OBJECT
  private slots:
    void openDataFileDrawsAndSwitchesToFitting();
    void badDataFileLosesNothing();
    void cancelledDialogChangesNothing();
    void simulationOfTwoElements();
    void simulationMessages_data();
    void simulationMessages();
    void resistiveSimulationFixesTheAxes();
    void modeSwitchesCarryResults();
    void oneElementChangesNothing();
    void fixRulesWhileTyping();
    void resultColumnStaysGreyWhenSelected();
    void clearModelSelectsModeByData();
    void clearGraphReturnsToSimulation();
    void uParamCountRebuildsTheTable();
};

} // namespace ferinax::ui
