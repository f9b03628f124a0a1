/*
 * Copies the controls' record field by field into the settings a fit or a simulation takes. A fit
 * also draws on the Workspace, for the fragment and the decimal separator, and its weighting
 * number is mapped to an enumerator first.
 */
#include "core/ControlSettings.h"

namespace ferinax::core {

Weighting weightingOf(int FitFunction) {
    if (FitFunction == 1) return Weighting::Unweighted;
    if (FitFunction == 3) return Weighting::Parametric;
    return Weighting::Amplitude;
}

const char* weightingName(Weighting weighting) {
    switch (weighting) {
    case Weighting::Unweighted: return "Unweighted";
    case Weighting::Amplitude: return "Amplitude";
    case Weighting::Parametric: return "Parametric";
    }
    // Reached only by a value outside the three enumerators, which gets an empty name.
    return "";
}

std::optional<Weighting> weightingNamed(std::string_view name) {
    // Compares with weightingName's own texts, so both directions stay in step; the match is
    // exact, including case.
    for (Weighting w : {Weighting::Unweighted, Weighting::Amplitude, Weighting::Parametric})
        if (name == weightingName(w)) return w;
    return std::nullopt;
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
    // Outside fragmentary analysis the bounds still held in ws.fragment are not passed on, and
    // settings.fragment keeps its default.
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
