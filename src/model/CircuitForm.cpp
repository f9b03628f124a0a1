/*
 * Turns a circuit expression into the form that evaluation runs on, counting the element kinds
 * first because name translation, the element total and the parameter total all rest on those
 * counts.
 */
#include "model/CircuitForm.h"

#include <cassert>

namespace ferinax {

Outcome<CircuitForm> compileCircuit(std::string_view CircuitExpression, int UParamCount) {
    CircuitForm form;
    form.KindCount = countKinds(CircuitExpression);
    form.elementCount = elementTotal(form.KindCount);
    // For one R and one CPE this is 1 + 2 = 3 parameters.
    form.ParamCount = ParamCount(form.KindCount, UParamCount);
    form.UParamCount = UParamCount;
    auto operations =
        CompileExpression(TranslateNames(CircuitExpression, form.KindCount), form.elementCount);
    if (!operations) return fail(operations.message());
    form.operations = std::move(operations).value();
    return form;
}

bool EnterModel(const Circuit& circuit, int UParamCount, bool fittingMode, ParameterTable& table,
                CircuitForm& form) {
    if (circuit.elementCount() < 2) return false;
    BuildParameterTable(table, circuit.CircuitExpression(), UParamCount, fittingMode);
    auto compiled = compileCircuit(circuit.CircuitExpression(), UParamCount);
    // An expression built by placing elements always compiles.
    assert(compiled.ok());
    if (!compiled) return false;
    // The caller's form is replaced only once compiling has succeeded.
    form = std::move(compiled).value();
    return true;
}

} // namespace ferinax
