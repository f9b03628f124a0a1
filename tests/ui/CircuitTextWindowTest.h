#pragma once
// The circuit as text in the window: "Enter Circuit as Text..." in each notation, a bad text
// shown with a caret, "Copy Circuit as Text", and impedance.py model files opened and saved.

#include <QObject>

namespace ferinax::ui {

class CircuitTextWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void anExtendedCdcReplacesTheBoardAndFillsTheTable();
    void aCopiedTextEntersTheSameCircuitAgain();
    void aBadTextIsShownWithACaretAndOfferedAgain();
    void aModelFileOpensAndSavesTheCircuit();
};

} // namespace ferinax::ui
