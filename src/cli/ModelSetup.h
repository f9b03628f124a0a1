#pragma once
// The circuit of a --code option, replayed as the window's board would assemble it.

#include <string>
#include <vector>

#include "cli/Arguments.h"
#include "common/Outcome.h"
#include "model/Circuit.h"
#include "model/CircuitForm.h"
#include "model/ParameterTable.h"

namespace ferinax::cli {

struct ModelSetup {
    Circuit circuit;
    ParameterTable table;
    CircuitForm form;
};

// Replays the code, requires two elements or more and runs "Enter Model" in the given layout.
Outcome<ModelSetup> buildModel(const std::string& code, int UParamCount, bool fittingMode);

// --uparams: "1" to "5", default "1".
Outcome<int> parseUParamCount(const Arguments& args);

// The decimal separator of the system locale, for numbers inside U formulas.
char localeDecimalSeparator();

} // namespace ferinax::cli
