#pragma once
// The Edit menu's changes of the experimental spectrum with undo and redo, and the point tools,
// on the real window.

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
    void anEditLeavesTheFitMarkedStaleUntilUndoneOrFittedAgain();
    void pointToolsAndDeletingDownToTwoPoints();
};

} // namespace ferinax::ui
