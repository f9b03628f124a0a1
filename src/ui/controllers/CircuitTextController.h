#pragma once
// The circuit as text and as a Python tool's model file: "Enter Circuit as Text..." (any of the
// three notations, recognised by syntax), "Copy Circuit as Text" (each notation), "Open Model
// File..." and "Save Model File..." (impedance.py's model files) and "Save Fit Result (JSON)...".
// An entered or opened circuit replaces the board's as a library model does, with the values
// it carries in the table.

#include <QObject>
#include <QString>

#include "model/notation/CircuitText.h"

namespace ferinax::ui {

class TImpForm;

class CircuitTextController final : public QObject {
    Q_OBJECT
  public:
    explicit CircuitTextController(TImpForm& window);

  public slots:
    void EnterCircuitText1Click();
    void copyCircuitText(notation::CircuitNotation notation);
    void OpenModelFile1Click();
    void SaveModelFile1Click();
    void SaveFitJson1Click();

  private:
    // The board and the table after a reading: the circuit replayed, then its values.
    void showReading(const notation::CircuitReading& reading);

    TImpForm& m_window;
    QString m_lastText; // offered again by the next "Enter Circuit as Text..."
};

} // namespace ferinax::ui
