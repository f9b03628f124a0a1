#pragma once
// The lexical rules of a prepared U-element formula, shared by both evaluators: which characters
// are function codes and operators, where an operand ends, what an operand denotes, and the
// layout rules checked before anything is evaluated.

#include <cstddef>
#include <optional>
#include <string_view>

#include "model/formula/FormulaArithmetic.h"

namespace ferinax::formula {

// A B C D F G H J L M N O S T.
bool isFunctionCode(char c);
// ^ / * + -
inline bool isOperator(char c) {
    return c == '^' || c == '/' || c == '*' || c == '+' || c == '-';
}

// Operands are the runs between operators and parentheses; a "-" directly after "E" belongs to
// the number's exponent. `operandEnd` scans right from `start`, `operandBegin` left from `end`.
std::size_t operandEnd(std::string_view text, std::size_t start);
std::size_t operandBegin(std::string_view text, std::size_t end);

struct Operand {
    enum class Kind { Number, Omega, Parameter, Pi, Intermediate };
    Kind kind = Kind::Number;
    Real number = 0; // Number
    int index = 0;   // Parameter 1 ... UParamCount, Intermediate 1 ... intermediateCount

    bool symbolic() const { return kind != Kind::Number; }
};

// A number (digits with the given decimal separator, "E" digits, "E-" digits or "e" digits),
// w or W, P1 ... P(parameterCount), i, or z1 ... z(intermediateCount). Anything else is nullopt.
std::optional<Operand> parseOperand(std::string_view text, char separator, int parameterCount,
                                    int intermediateCount);

// Rules that keep the text-rewriting sound, checked on the whole prepared text: no "z" (the
// intermediate tokens are the evaluator's own); a group is set off by operators, so that
// replacing it by a token or an operand never fuses neighbouring texts ("(2)(3)", "P(1)");
// every "E" is followed by a digit or by "-" and a digit, every "e" by a digit.
bool layoutValid(std::string_view prepared);

} // namespace ferinax::formula
