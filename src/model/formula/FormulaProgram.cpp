/*
 * Runs a compiled formula program as one pass over registers: inputs are copied in, each
 * instruction loads its operands and writes its result, and the result sources are read out at the
 * end. Instructions may read what earlier ones wrote, so their order matters. Two lists share the
 * registers, the complete one and the one for runs in which only w is new. The second relies on
 * values left by an earlier successful run, which a validity flag tracks.
 */
#include "model/formula/FormulaProgram.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace ferinax::formula {
namespace {

// NaN fails this comparison too, so NaN and both infinities are rejected.
bool finite(Real value) {
    return std::fabs(value) <= LDBL_MAX;
}

} // namespace

FormulaInputs FormulaInputs::complete(Real w, std::span<const Real> P) {
    FormulaInputs inputs;
    inputs.w = w;
    inputs.wRounded = roundSignificant(w);
    // Extra parameters are ignored, and absent ones stay zero in both arrays.
    const std::size_t count = std::min<std::size_t>(P.size(), MaxParameters);
    for (std::size_t k = 0; k < count; ++k) {
        inputs.P[k] = P[k];
        inputs.PRounded[k] = roundSignificant(P[k]);
    }
    return inputs;
}

std::optional<FormulaProgram> FormulaProgram::compile(std::string_view prepared, int parameterCount,
                                                      char separator) {
    const std::string formulas[] = {std::string(prepared)};
    return compile(formulas, parameterCount, separator);
}

// The four arithmetic operators inline, the rest through the shared arithmetic; the values are
// the same as applyBinary's.
[[gnu::always_inline]] inline bool FormulaProgram::execute(Instruction& instruction) {
    Real value = 0;
    const Real a = load(instruction.a);
    switch (instruction.operation) {
    case Operation::Function: {
        const std::optional<Real> result = applyFunction(instruction.code, a);
        if (!result) return false;
        value = *result;
        break;
    }
    case Operation::Binary: {
        const Real b = load(instruction.b);
        switch (instruction.code) {
        case '^':
            // x^2: the product power() forms for an exponent of 2.
            if (b == 2 && a != 0) {
                value = a * a;
                break;
            }
            [[fallthrough]];
        default: {
            const std::optional<Real> result = applyBinary(instruction.code, a, b);
            if (!result) return false;
            value = *result;
            break;
        }
        case '+':
            value = a + b;
            break;
        case '-':
            value = a - b;
            break;
        case '*':
            value = a * b;
            break;
        case '/':
            // A zero divisor is no error: the quotient becomes DivisionByZeroValue and goes on to
            // the finite check.
            value = b == 0 ? DivisionByZeroValue : a / b;
            break;
        }
        if (!finite(value)) return false;
        break;
    }
    }
    m_registers[instruction.result] = value;
    // The rounding updates scaleHint in the instruction itself, hence the mutable reference;
    // m_pointCode holds its own instructions with hints of their own.
    if (instruction.rounded != NoRegister)
        m_registers[instruction.rounded] = roundSignificant(value, instruction.scaleHint);
    return true;
}

bool FormulaProgram::execute(std::vector<Instruction>& code) {
    for (Instruction& instruction : code)
        if (!execute(instruction)) return false;
    return true;
}

bool FormulaProgram::run(const FormulaInputs& inputs, bool parametersChanged,
                         std::span<Real> results) {
    // After a failed run the registers may mix old and new values. The flag is then still false,
    // so the next run recomputes everything even if the caller reports unchanged parameters.
    const bool refresh = parametersChanged || !m_invariantsValid;
    m_invariantsValid = false; // until this run has passed every operation
    m_registers[OmegaRegister] = inputs.w;
    m_registers[OmegaRoundedRegister] = inputs.wRounded;
    if (refresh) {
        std::copy(inputs.P.begin(), inputs.P.end(), m_registers.begin() + ParameterRegister);
        std::copy(inputs.PRounded.begin(), inputs.PRounded.end(),
                  m_registers.begin() + ParameterRoundedRegister);
    }
    if (!execute(refresh ? m_code : m_pointCode)) return false;
    m_invariantsValid = true;
    // A failed run never gets here and leaves results untouched; a shorter span receives just the
    // first values.
    for (std::size_t i = 0; i < m_results.size() && i < results.size(); ++i)
        results[i] = load(m_results[i]);
    return true;
}

std::optional<Real> FormulaProgram::run(const FormulaInputs& inputs) {
    std::vector<Real> results(m_results.size());
    if (results.empty() || !run(inputs, true, results)) return std::nullopt;
    return results.front();
}

} // namespace ferinax::formula
