#include "cli/ModelSetup.h"

#include <locale>

#include "common/NumberText.h"

namespace ferinax::cli {

Outcome<ModelSetup> buildModel(const std::string& code, int UParamCount, bool fittingMode) {
    ModelSetup setup;
    if (auto replayed = ReplayCircuitCode(code, setup.circuit); !replayed)
        return fail(replayed.message());
    if (setup.circuit.elementCount() < 2)
        return fail("the circuit code must place at least two elements");
    if (fittingMode) setup.table.setColumnCount(ParameterTable::FittingColumns);
    EnterModel(setup.circuit, UParamCount, fittingMode, setup.table, setup.form);
    return setup;
}

Outcome<int> parseUParamCount(const Arguments& args) {
    const auto count = parseInteger(args.get("uparams", "1"));
    if (!count) return fail("Invalid number of U-element parameters");
    if (*count < 1 || *count > 5) return fail("--uparams must be 1 to 5");
    return *count;
}

char localeDecimalSeparator() {
    try {
        return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
    } catch (const std::runtime_error&) {
        return '.'; // an unknown locale name in the environment
    }
}

} // namespace ferinax::cli
