#pragma once
// --circuit STRING and --model-json FILE wherever --code is accepted. The circuit becomes its
// code; with a peer notation the value lists (--values, --initial, --upper, --lower) and --fix
// follow that notation's own parameter order and are carried into the table's order and units
// before the command reads them, so every command works on the code as before.

#include <set>
#include <string>

#include "cli/Arguments.h"
#include "common/Outcome.h"

namespace ferinax::cli {

// The usage lines of the two options.
extern const char* const CircuitInputHelp;

// Does nothing without either option. `accepted` are the command's valued options: a model
// file's values go into --initial where the command has it, else into --values; its constants
// into --fix where the command has it.
Status applyCircuitInput(Arguments& args, const std::set<std::string>& accepted);

} // namespace ferinax::cli
