#pragma once
// The last fit of a workspace as JSON: the circuit in the three notations, every parameter in our
// table's order and in each peer notation's order, the correlations, the statistics and the
// settings of the fit. The schema, "ferinax-fit-result" version 1, is docs/fit-result-json.md.

#include <string>

#include "common/Outcome.h"
#include "core/Workspace.h"

namespace ferinax::core {

inline constexpr const char* FitResultSchema = "ferinax-fit-result";
inline constexpr int FitResultVersion = 1;

// Refused without a finished fit.
Outcome<std::string> fitResultJson(const Workspace& ws);
// Written atomically.
Status saveFitResultJson(const Workspace& ws, const std::string& path);

} // namespace ferinax::core
