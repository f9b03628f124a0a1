#pragma once
// The window's handlers without a window, for the command line and for tests: the commands that a
// data file or a circuit code run there, applied to a Workspace in the window's order, and a
// project view that shows nothing.

#include <string>

#include "core/ProjectCommands.h"
#include "core/Workspace.h"

namespace ferinax::core {

// Places elements as the board's element handlers do: in the circuit, with "Enter Model", a U
// element taking its parameter count from the box's text.
class WorkspaceAssembler final : public CircuitAssembler {
  public:
    explicit WorkspaceAssembler(Workspace& ws) : m_ws(ws) {}

    void clearModel() override;
    void clickStartLine() override { m_ws.circuit.clickStartLine(); }
    bool clickElement(int creationIndex) override {
        return m_ws.circuit.clickElement(creationIndex);
    }
    void setConnectionKind(Connection kind) override { m_ws.circuit.setConnectionKind(kind); }
    Status place(ElementKind kind) override;
    const std::string& CircuitCode() const override { return m_ws.circuit.CircuitCode(); }
    void setCircuitCode(std::string code) override { m_ws.circuit.setCircuitCode(std::move(code)); }

  private:
    Workspace& m_ws;
};

class WorkspaceHost final : public ProjectView {
  public:
    explicit WorkspaceHost(Workspace& ws) : m_ws(ws), m_assembler(ws) {}
    WorkspaceHost(const WorkspaceHost&) = delete;
    WorkspaceHost& operator=(const WorkspaceHost&) = delete;

    CircuitAssembler& replayTarget() override { return m_assembler; }

    // "Open Data File" once the file is chosen: the whole file checked first, then the
    // experimental curve drawn and the fitted curve cleared.
    Status openDataFile(const std::string& path);
    // The same with a spectrum already read (the command line reads it in a chosen format).
    void showSpectrum(Spectrum spectrum);
    // A circuit code put on the board as the model library does: the model cleared, the code
    // replayed.
    Status replaceCircuit(const std::string& code);
    // The U parameter count chosen in its box.
    Status chooseUParamCount(const std::string& text);

  private:
    void dataFileRead();

    Workspace& m_ws;
    WorkspaceAssembler m_assembler;
};

} // namespace ferinax::core
