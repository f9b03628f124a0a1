#pragma once
// The compiled form of prepared U-element formulas: a straight list of operations on registers,
// built once per setFormulas and run at every frequency. The compiler reads a formula exactly
// as the text-rewriting evaluator does (same operations in the same order, the same operands
// rounded to 15 digits, the same intermediate numbering and limit), so both give the same value
// to the last bit; errors that do not depend on the values are found while compiling.
//
// Two things make a run cheaper without changing any value: an operation that repeats one met
// before (same operator, same operands) is not emitted again, within a formula and between the
// formulas of one program; and operations that depend on constants and parameters only keep
// their results while the parameters stay the same.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/formula/FormulaArithmetic.h"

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
};

class FormulaProgram {
public:
    // One program for several formulas, one result each. nullopt when a formula fails whatever
    // the values: a syntax error, a parameter outside P1 ... P(parameterCount), more than
    // MaxIntermediates results.
    static std::optional<FormulaProgram> compile(std::span<const std::string> prepared,
                                                 int parameterCount, char separator);
    static std::optional<FormulaProgram> compile(std::string_view prepared, int parameterCount,
                                                 char separator);

    const FormulaNeeds& needs() const { return m_needs; }
    std::size_t resultCount() const { return m_results.size(); }
    int operationCount() const { return static_cast<int>(m_code.size()); }

    // Fills `results` (resultCount() values) and returns true, or returns false for an error met
    // on the way (a domain error, an overflow). With `parametersChanged` false the inputs' P
    // must be those of the previous run; what depends on them alone is not computed again.
    bool run(const FormulaInputs& inputs, bool parametersChanged, std::span<Real> results);
    // The first result, everything computed afresh.
    std::optional<Real> run(const FormulaInputs& inputs);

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
        bool negate = false;
    };
    static constexpr std::uint32_t NoRegister = ~std::uint32_t(0);

    enum class Operation : std::uint8_t { Binary, Function };
    struct Instruction {
        Operation operation;
        char code;      // operator or function code
        bool invariant; // depends on constants and parameters only
        Source a;
        Source b;
        std::uint32_t result;
        // An intermediate that enters a binary operation does so with 15 digits: that value is
        // rounded as soon as the result is known, into this register.
        std::uint32_t rounded = NoRegister;
        int scaleHint = NoScaleHint; // the scale of the previous rounding
    };

    Real load(const Source& source) const {
        const Real value = m_registers[source.index];
        return source.negate ? -value : value;
    }
    bool execute(Instruction& instruction);
    bool execute(std::vector<Instruction>& code);

    std::vector<Real> m_registers;
    std::vector<Instruction> m_code;
    std::vector<Instruction> m_pointCode; // the instructions of m_code that depend on w
    std::vector<Source> m_results;
    FormulaNeeds m_needs;
    bool m_invariantsValid = false;
};

} // namespace ferinax::formula
