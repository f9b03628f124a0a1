#pragma once
// The arithmetic of the U-element formulas: extended-precision values, the 15-digit rounding of
// symbolic operands, the binary operators and the function table. Both evaluators (the
// text-rewriting one and the compiled one) compute through these functions, so that they differ
// only in how they read a formula, never in what an operation yields.

#include <numbers>
#include <optional>

#include "model/formula/FormulaRounding.h"

namespace ferinax::formula {

inline constexpr int MaxIntermediates = 1000;
inline constexpr int MaxParameters = 5;

inline constexpr Real PiValue = std::numbers::pi_v<Real>;
// cosh and sinh of |x| >= 10000; beyond double range, so it survives only inside a formula.
inline constexpr Real HyperbolicCeiling = 4.93070186906433e4329L;
// Any value divided by zero.
inline constexpr Real DivisionByZeroValue = 1e60L;

// "^", "/", "*", "+", "-" on finite operands; nullopt for an error (overflow, division by zero
// inside a power, a negative base with a fractional exponent ...). A result is always finite.
std::optional<Real> applyBinary(char op, Real a, Real b);

// The function of a code (A exp, B coth, C cos, ...); nullopt for a domain error or a result
// that is not finite.
std::optional<Real> applyFunction(char code, Real x);

} // namespace ferinax::formula
