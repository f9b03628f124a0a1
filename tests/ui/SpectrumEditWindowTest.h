#pragma once
// The Edit menu's changes of the experimental spectrum with undo and redo, fragmentary analysis,
// the point tools and the graph menu's clearing commands, on the real window.

#include <QObject>

namespace ferinax::ui {

class SpectrumEditWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void multipliesAndNormalises();
    void refusals_data();
    void refusals();
    void subtractionDialogShowsTheBoxesOfEachKind();
    void subtractsTheEquivalentCircuit();
    void undoAndRedoOfASubtraction();
    void fragmentOfASixtyPointSpectrum();
    void fitOnAFragmentAndLeavingIt();
    void pointToolsAndDeletingDownToTwoPoints();
    void clearingTheExperimentalCurveKeepsTheSimulation();
    void clearedCurvesStayClearedInEveryView();
};

} // namespace ferinax::ui
