#include "core/WorkspaceHost.h"

#include "common/NumberText.h"
#include "core/CurveCommands.h"
#include "core/ModelCommands.h"
#include "core/SpectrumCommands.h"

namespace ferinax::core {

void WorkspaceAssembler::clearModel() {
    core::clearModel(m_ws);
}

Status WorkspaceAssembler::place(ElementKind kind) {
    return placeElement(m_ws, kind, parseInteger(m_ws.controls.UParamCount).value_or(1));
}

Status WorkspaceHost::openDataFile(const std::string& path) {
    endFragmentaryAnalysis(m_ws);
    if (auto opened = core::openDataFile(m_ws, path); !opened) return opened;
    dataFileRead();
    return {};
}

void WorkspaceHost::showSpectrum(Spectrum spectrum) {
    endFragmentaryAnalysis(m_ws);
    m_ws.ExperimentalSpectrum = std::move(spectrum);
    m_ws.AutoScaleAxes = true;
    dataFileRead();
}

// The curves as the window redraws them after a data file: emptied, then the spectrum drawn.
void WorkspaceHost::dataFileRead() {
    curveEmptied(m_ws, Curve::Experimental);
    curveEmptied(m_ws, Curve::Fitted);
    if (!m_ws.ExperimentalSpectrum.empty()) curveDrawn(m_ws, Curve::Experimental);
    applyCommandEvent(m_ws, CommandEvent::DataFileOpened);
}

Status WorkspaceHost::replaceCircuit(const std::string& code) {
    if (m_ws.circuit.elementCount() > 0) clearModelAndCurves(m_ws);
    return replayCircuit(m_ws, code, m_assembler);
}

Status WorkspaceHost::chooseUParamCount(const std::string& text) {
    m_ws.controls.UParamCount = text;
    auto changed = changeUParamCount(m_ws, text);
    if (!changed) return fail(changed.message());
    return {};
}

} // namespace ferinax::core
