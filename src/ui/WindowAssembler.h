#pragma once
// What a board drives in the window: the circuit's clicks, "Clear Model", and placements that
// run the window's own step for a new element (Enter Model, the table, the command states).

#include "model/Circuit.h"
#include "ui/ImpForm.h"

namespace ferinax::ui {

class WindowAssembler : public CircuitAssembler {
  public:
    explicit WindowAssembler(TImpForm& form) : m_form(form), m_circuit(form.workspace().circuit) {}

    void clearModel() override { m_form.board().Clearall1Click(); }
    void clickStartLine() override { m_circuit.clickStartLine(); }
    bool clickElement(int creationIndex) override { return m_circuit.clickElement(creationIndex); }
    void setConnectionKind(Connection kind) override { m_circuit.setConnectionKind(kind); }
    Status place(ElementKind kind) override { return m_form.board().addElement(kind); }
    const std::string& CircuitCode() const override { return m_circuit.CircuitCode(); }
    void setCircuitCode(std::string code) override { m_circuit.setCircuitCode(std::move(code)); }

  private:
    TImpForm& m_form;
    Circuit& m_circuit;
};

} // namespace ferinax::ui
