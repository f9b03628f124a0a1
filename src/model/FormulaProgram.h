#pragma once
// The compiled form of a prepared U-element formula: a straight list of operations on registers,
// read once per setFormulas and run at every frequency. The compiler reads the formula exactly
// as the text-rewriting evaluator does (same operations in the same order, the same operands
// rounded to 15 digits, the same intermediate numbering and limit), so both give the same value
// to the last bit; errors that do not depend on the values are found while compiling.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "model/FormulaArithmetic.h"

namespace ferinax::formula {

// The evaluation context in the form the program reads it: w and P1 ... P5, exact and with
// 15 significant digits. Only the rounded values a program `needs` have to be filled in.
struct FormulaInputs {
    Real w = 0;
    Real wRounded = 0;
    std::array<Real, MaxParameters> P{};
    std::array<Real, MaxParameters> PRounded{};

    // Every field filled, for callers that do not care about the cost.
    static FormulaInputs complete(Real w, std::span<const Real> P);
};

struct FormulaNeeds {
    bool roundedOmega = false;
    std::array<bool, MaxParameters> roundedParameter{};

    void add(const FormulaNeeds& other);
};

class FormulaProgram {
public:
    // nullopt when the formula fails whatever the values: a syntax error, a parameter outside
    // P1 ... P(parameterCount), more than MaxIntermediates results.
    static std::optional<FormulaProgram> compile(std::string_view prepared, int parameterCount,
                                                 char separator);

    const FormulaNeeds& needs() const { return m_needs; }

    // The value, or nullopt for an error met on the way (a domain error, an overflow).
    std::optional<Real> run(const FormulaInputs& inputs);

    int operationCount() const { return static_cast<int>(m_code.size()); }

private:
    friend class FormulaCompiler;

    // Register layout: the inputs first, then constants, then intermediate results.
    static constexpr std::uint32_t OmegaRegister = 0;
    static constexpr std::uint32_t OmegaRoundedRegister = 1;
    static constexpr std::uint32_t ParameterRegister = 2; // P1 ... P5
    static constexpr std::uint32_t ParameterRoundedRegister = ParameterRegister + MaxParameters;
    static constexpr std::uint32_t InputRegisters = ParameterRoundedRegister + MaxParameters;

    struct Source {
        std::uint32_t index = 0; // register
        bool round = false;      // an intermediate entering a binary operation
        bool negate = false;
    };
    struct Instruction {
        char code;   // operator, or function code
        bool binary;
        Source a;
        Source b;
        std::uint32_t result;
    };

    Real load(const Source& source) const;

    std::vector<Real> m_registers; // fixed inputs, then constants, then intermediates
    std::vector<Instruction> m_code;
    Source m_result;
    FormulaNeeds m_needs;
};

} // namespace ferinax::formula
