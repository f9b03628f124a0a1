#pragma once
// Fragmentary analysis with its scroll bars, markers and fits, and the graph menu's clearing
// commands, on the real window.

#include <QObject>

namespace ferinax::ui {

class FragmentWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void fragmentOfASixtyPointSpectrum();
    void fitOnAFragmentAndLeavingIt();
    void clearingTheExperimentalCurveKeepsTheSimulation();
    void clearedCurvesStayClearedInEveryView();
};

} // namespace ferinax::ui
