#pragma once
// The texts of the window's controls, as the one record a project file keeps, turned into the
// settings of the commands that read them. The window, the command line and the report convert
// here and nowhere else.

#include <optional>
#include <string_view>

#include "core/Workspace.h"
#include "data/ProjectFile.h"
#include "fit/FitCommand.h"
#include "model/Simulation.h"

namespace ferinax::core {

// The weighting the radio buttons select: 1 "Unweighted", 3 "Parametric", otherwise (2, or no
// button checked after a project with another value) "Amplitude".
Weighting weightingOf(int FitFunction);

// The radio buttons' captions: "Unweighted", "Amplitude", "Parametric"; and back, nullopt for
// any other text.
const char* weightingName(Weighting weighting);
std::optional<Weighting> weightingNamed(std::string_view name);

// "Fit Model"'s settings: the controls' texts, the fragment while fragmentary analysis is on and
// the locale's decimal separator.
FitSettings fitSettingsOf(const ProjectSettings& controls, const Workspace& ws);

// "Simulate Model"'s settings.
SimulationSettings simulationSettingsOf(const ProjectSettings& controls);

} // namespace ferinax::core
