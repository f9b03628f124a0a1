#pragma once
// EvaluateFormula: a U-element formula evaluated by rewriting its text. Every result is kept in
// a store and written back into the text as the token "z" followed by its number, in this order:
// functions from right to left (each argument first), then the parenthesised groups from the
// innermost on the right, then the flat expression in passes "^", "/", "*", sign clean-up and
// the left-to-right sum. It is the definition of what a formula means; the compiled evaluator
// (FormulaProgram.h) must agree with it bit for bit, and the tests hold the two side by side.

#include <optional>
#include <span>
#include <string_view>

#include "model/formula/FormulaArithmetic.h"

namespace ferinax::formula {

struct FormulaContext {
    Real w = 0;
    std::span<const Real> P; // P1 ... P(UParamCount)
    char separator = '.';
};

// The value of a prepared formula, or nullopt for a formula error.
std::optional<Real> EvaluateFormula(std::string_view prepared, const FormulaContext& context);

} // namespace ferinax::formula
