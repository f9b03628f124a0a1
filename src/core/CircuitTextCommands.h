#pragma once
// The circuit as text for the window and the command line: a circuit entered in any of the three
// notations or opened from an impedance.py model file replaces the board's, as a library model
// does, with the values it carries in the table; the current model leaves as text in each
// notation or as a model file.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/Outcome.h"
#include "core/Workspace.h"
#include "data/ImpedancePyModelFile.h"
#include "model/notation/CircuitText.h"

namespace ferinax::core {

// Settings in our vector order into the table as typed texts ("%.17g"): values into
// "Result/In.Val." (Fitting) or "Values" (Simulation); limits into the limit columns (Fitting);
// Fix marks (Fitting). What a setting leaves empty keeps the table's default.
void applyParameterSettings(ParameterTable& table, bool fittingMode,
                            const std::vector<notation::ParameterSetting>& settings);

// The table's rows as settings: the value of "Result/In.Val." or "Values", the limits and the
// Fix marks of the Fitting layout; a text that is no number gives no value.
std::vector<notation::ParameterSetting> tableSettings(const ParameterTable& table,
                                                      bool fittingMode);

// "Enter Circuit as Text...": the text in the notation its syntax shows; the circuit replaces the
// board's through `target` (the board, which places into ws), then an extended CDC's values go
// into the table. Bad text changes nothing; its message names the position and faultOffset (from
// 0) receives it.
Status enterCircuitText(Workspace& ws, CircuitAssembler& target, std::string_view text,
                        std::size_t* faultOffset = nullptr);

// "Open Model File...": the circuit of an impedance.py model file, its fitted values (else its
// initial guess) in the table, its constants fixed. A file that cannot be used changes nothing.
Status openModelFile(Workspace& ws, CircuitAssembler& target, const std::string& path);

// "Copy Circuit as Text": the board's circuit in a notation; the CDC in its extended form with
// the table's values (and limits and Fix marks in Fitting mode) when every value reads.
Outcome<std::string> circuitText(const Workspace& ws, notation::CircuitNotation notation);

// "Save Model File...": the current model as an impedance.py model file; after a fit its values
// and standard errors are the file's fit, the starting values its initial guess.
Outcome<ImpedancePyModel> modelFileOfWorkspace(const Workspace& ws);
Status saveModelFile(const Workspace& ws, const std::string& path);

} // namespace ferinax::core
