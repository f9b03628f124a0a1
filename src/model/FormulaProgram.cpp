/*
 * Runs a compiled formula over one register array: `run` copies the inputs into the low registers,
 * then each instruction loads its operands and writes its result register for later ones to read.
 * The registers belong to the program and change on each run, so one program object must not run
 * on two threads at once.
 */
#include "model/FormulaProgram.h"

#include <algorithm>

namespace ferinax::formula {

FormulaInputs FormulaInputs::complete(Real w, std::span<const Real> P) {
    FormulaInputs inputs;
    inputs.w = w;
    inputs.wRounded = roundSignificant(w);
    // Parameters past MaxParameters are dropped; missing ones stay 0 in both arrays.
    const std::size_t count = std::min<std::size_t>(P.size(), MaxParameters);
    for (std::size_t k = 0; k < count; ++k) {
        inputs.P[k] = P[k];
        inputs.PRounded[k] = roundSignificant(P[k]);
    }
    return inputs;
}

void FormulaNeeds::add(const FormulaNeeds& other) {
    roundedOmega = roundedOmega || other.roundedOmega;
    for (int k = 0; k < MaxParameters; ++k)
        roundedParameter[k] = roundedParameter[k] || other.roundedParameter[k];
}

Real FormulaProgram::load(const Source& source) const {
    Real value = m_registers[source.index];
    if (source.round) value = roundSignificant(value);
    return source.negate ? -value : value;
}

std::optional<Real> FormulaProgram::run(const FormulaInputs& inputs) {
    m_registers[OmegaRegister] = inputs.w;
    m_registers[OmegaRoundedRegister] = inputs.wRounded;
    std::copy(inputs.P.begin(), inputs.P.end(), m_registers.begin() + ParameterRegister);
    std::copy(inputs.PRounded.begin(), inputs.PRounded.end(),
              m_registers.begin() + ParameterRoundedRegister);
    for (const Instruction& instruction : m_code) {
        const Real a = load(instruction.a);
        const std::optional<Real> value = instruction.binary
                                              ? applyBinary(instruction.code, a, load(instruction.b))
                                              : applyFunction(instruction.code, a);
        // A division by zero does not end the run: applyBinary answers it with
        // DivisionByZeroValue, and the next instructions go on from there.
        if (!value) return std::nullopt;
        m_registers[instruction.result] = *value;
    }
    return load(m_result);
}

} // namespace ferinax::formula
