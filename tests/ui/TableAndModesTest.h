#pragma once
// The parameter table, the two modes and the circuit's model commands in the window.

#include <QObject>

namespace ferinax::ui {

class TableAndModesTest : public QObject {
    Q_OBJECT
  private slots:
    void modeSwitchesCarryResults();
    void oneElementChangesNothing();
    void fixRulesWhileTyping();
    void resultColumnStaysGreyWhenSelected();
    void clearModelSelectsModeByData();
    void uParamCountRebuildsTheTable();
    void tableMaximizeAndMinimize();
    void tableClearsTheStatusLine();
};

} // namespace ferinax::ui
