#pragma once
// The evaluation form of the assembled circuit, derived by the "Enter Model" step.

#include "model/Circuit.h"
#include "model/CircuitExpression.h"
#include "model/ElementKind.h"
#include "model/ParameterTable.h"

namespace ferinax {

struct CircuitForm {
    KindCounts KindCount{};
    int elementCount = 0; // N, the sum of the KindCount values
    int ParamCount = 0;
    int UParamCount = 1;
    OperationTable operations; // N - 1 columns

    bool hasUElement() const { return KindCount[kindOrder(ElementKind::U)] > 0; }
};

// Derives the evaluation form of an expression: counts, parameter count, operation table.
Outcome<CircuitForm> compileCircuit(std::string_view CircuitExpression, int UParamCount);

// "Enter Model", everything but the widgets: with at least two elements on the board, rebuilds
// the table with its defaults and compiles the expression. Returns false and changes nothing
// when the board holds fewer than two elements.
bool EnterModel(const Circuit& circuit, int UParamCount, bool fittingMode, ParameterTable& table,
                CircuitForm& form);

} // namespace ferinax
