#include "core/WorkspaceHost.h"

#include "common/NumberText.h"
#include "core/FragmentCommands.h"
#include "core/ModelCommands.h"
#include "core/SpectrumCommands.h"

namespace ferinax::core {

void WorkspaceAssembler::clearModel() {
    core::clearModel(m_ws);
}

Status WorkspaceAssembler::place(ElementKind kind) {
    return placeElement(m_ws, kind, parseInteger(m_uParamCountBox).value_or(1));
}

WorkspaceHost::WorkspaceHost(Workspace& ws, ProjectSettings controls)
    : controls(std::move(controls)), m_ws(ws), m_assembler(ws, this->controls.UParamCount) {}

void WorkspaceHost::leaveFragment() {
    core::leaveFragment(m_ws);
}

void WorkspaceHost::clearModel() {
    if (!m_ws.commands.enabled(Command::ClearModel1)) return;
    selectMode(m_ws.present.experimental ? Mode::Fitting : Mode::Simulation);
    core::clearModel(m_ws);
}

void WorkspaceHost::clearGraph() {
    const CurvePresence& drawn = m_ws.present;
    if (!drawn.experimental && !drawn.fitted && !drawn.simulated) return;
    core::clearGraph(m_ws);
    m_ws.present = CurvePresence{};
    selectMode(Mode::Simulation);
}

void WorkspaceHost::spectraRead() {
    if (m_ws.present.experimental && experimentalCurveSelectsFitting(m_ws)) selectMode(Mode::Fitting);
}

void WorkspaceHost::settingsRead(const ProjectSettings& settings) {
    const int weighting = controls.FitFunction;
    controls = settings;
    if (settings.FitFunction < 1 || settings.FitFunction > 3) controls.FitFunction = weighting;
}

void WorkspaceHost::uParamCountChanged() {
    // A text the box cannot hold was refused when the file was read.
    (void)changeUParamCount(m_ws, controls.UParamCount);
}

void WorkspaceHost::selectMode(Mode mode) {
    if (m_ws.mode == mode) return;
    if (mode == Mode::Fitting)
        switchToFitting(m_ws);
    else
        switchToSimulation(m_ws);
}

Status WorkspaceHost::openDataFile(const std::string& path) {
    leaveFragment();
    if (auto opened = core::openDataFile(m_ws, path); !opened) return opened;
    dataFileRead();
    return {};
}

void WorkspaceHost::showSpectrum(Spectrum spectrum) {
    leaveFragment();
    m_ws.ExperimentalSpectrum = std::move(spectrum);
    m_ws.AutoScaleAxes = true;
    dataFileRead();
}

void WorkspaceHost::dataFileRead() {
    m_ws.present.fitted = false;
    m_ws.present.experimental = !m_ws.ExperimentalSpectrum.empty();
    spectraRead();
}

Status WorkspaceHost::replaceCircuit(const std::string& code) {
    clearModel();
    return replayCircuit(m_ws, code, m_assembler);
}

Status WorkspaceHost::chooseUParamCount(const std::string& text) {
    controls.UParamCount = text;
    auto changed = changeUParamCount(m_ws, text);
    if (!changed) return fail(changed.message());
    return {};
}

} // namespace ferinax::core
