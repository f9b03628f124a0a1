#include "core/ControlSettings.h"

namespace ferinax::core {

Weighting weightingOf(int FitFunction) {
    if (FitFunction == 1) return Weighting::Unweighted;
    if (FitFunction == 3) return Weighting::Parametric;
    return Weighting::Amplitude;
}

FitSettings fitSettingsOf(const ProjectSettings& controls, const Workspace& ws) {
    FitSettings settings;
    settings.FitAlgorithm = controls.FitAlgorithm;
    settings.FitFunction = weightingOf(controls.FitFunction);
    settings.iterations = controls.iterations;
    settings.powellIterations = controls.powellIterations;
    settings.plusPoints = controls.plusPoints;
    settings.triesLimit = controls.triesLimit;
    settings.UParamCount = controls.UParamCount;
    settings.ReFormula = controls.ReFormula;
    settings.ImFormula = controls.ImFormula;
    settings.decimalSeparator = ws.decimalSeparator();
    if (ws.fragmentMode) settings.fragment = ws.fragment;
    return settings;
}

SimulationSettings simulationSettingsOf(const ProjectSettings& controls) {
    SimulationSettings settings;
    settings.points = controls.points;
    settings.from = controls.from;
    settings.to = controls.to;
    settings.uParamCount = controls.UParamCount;
    settings.ReFormula = controls.ReFormula;
    settings.ImFormula = controls.ImFormula;
    return settings;
}

} // namespace ferinax::core
