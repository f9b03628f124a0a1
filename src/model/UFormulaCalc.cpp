#include "model/UFormulaCalc.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "model/FormulaProgram.h"

namespace ferinax {

const char* const FormulaErrorMessage =
    "Error in calculations of U impedance. Possible syntax error in the definition of U1\n"
    "or initial values are far from optimum. Please, check syntax, number of parameters, "
    "initial values";

namespace {

using formula::FormulaInputs;
using formula::FormulaProgram;
using formula::Real;

// One prepared formula: a shortcut that never reaches the evaluator, or its compiled program
// (none when it cannot evaluate whatever the values).
struct CompiledFormula {
    enum class Form { Zero, One, FirstParameter, MinusFirstParameter, Program };
    Form form = Form::Program;
    std::optional<FormulaProgram> program;

    static CompiledFormula of(std::string_view prepared, int UParamCount, char separator) {
        if (prepared == "0") return {Form::Zero, std::nullopt};
        if (prepared == "1") return {Form::One, std::nullopt};
        if (prepared == "P1") return {Form::FirstParameter, std::nullopt};
        if (prepared == "-P1") return {Form::MinusFirstParameter, std::nullopt};
        return {Form::Program, FormulaProgram::compile(prepared, UParamCount, separator)};
    }

    bool value(const double* parameters, const FormulaInputs& inputs, double& out) {
        switch (form) {
        case Form::Zero: out = 0; return true;
        case Form::One: out = 1; return true;
        case Form::FirstParameter: out = parameters[0]; return true;
        case Form::MinusFirstParameter: out = -parameters[0]; return true;
        case Form::Program: break;
        }
        if (!program) return false;
        const std::optional<Real> result = program->run(inputs);
        if (!result) return false;
        // Inside a formula values may exceed double range (cosh 10000); the element's may not.
        const auto converted = static_cast<double>(*result);
        if (!std::isfinite(converted)) return false;
        out = converted;
        return true;
    }
};

} // namespace

struct UFormulaCalc::Compiled {
    CompiledFormula re;
    CompiledFormula im;
    formula::FormulaNeeds needs;
    FormulaInputs inputs;
    // Parameters stay the same over the points of one evaluation of the objective, so their
    // rounded values are kept until a parameter changes.
    std::array<std::uint64_t, formula::MaxParameters> cachedParameter{}; // bit patterns
    std::array<bool, formula::MaxParameters> cached{};

    void setInputs(const double* parameters, double w, int count) {
        inputs.w = w;
        if (needs.roundedOmega) inputs.wRounded = formula::roundSignificant(inputs.w);
        for (int k = 0; k < count; ++k) {
            const auto bits = std::bit_cast<std::uint64_t>(parameters[k]);
            if (cached[k] && cachedParameter[k] == bits) continue;
            inputs.P[k] = parameters[k];
            if (needs.roundedParameter[k])
                inputs.PRounded[k] = formula::roundSignificant(inputs.P[k]);
            cachedParameter[k] = bits;
            cached[k] = true;
        }
    }
};

UFormulaCalc::UFormulaCalc(char decimalSeparator) : m_separator(decimalSeparator) {}
UFormulaCalc::~UFormulaCalc() = default;

void UFormulaCalc::setFormulas(std::string_view ReFormula, std::string_view ImFormula,
                               int UParamCount) {
    assert(UParamCount >= 1 && UParamCount <= formula::MaxParameters);
    m_paramCount = std::clamp(UParamCount, 1, formula::MaxParameters);
    m_compiled = std::make_unique<Compiled>();
    m_compiled->re = CompiledFormula::of(PrepareFormula(ReFormula), m_paramCount, m_separator);
    m_compiled->im = CompiledFormula::of(PrepareFormula(ImFormula), m_paramCount, m_separator);
    for (const CompiledFormula* f : {&m_compiled->re, &m_compiled->im})
        if (f->program) m_compiled->needs.add(f->program->needs());
}

bool UFormulaCalc::evaluate(const double* parameters, double w, double& re, double& negIm) {
    if (m_formulaError) return false;
    if (!m_compiled) {
        // No formulas were set: the element has nothing to evaluate.
        m_formulaError = true;
        return false;
    }
    Compiled& compiled = *m_compiled;
    compiled.setInputs(parameters, w, m_paramCount);
    if (!compiled.re.value(parameters, compiled.inputs, re) ||
        !compiled.im.value(parameters, compiled.inputs, negIm)) {
        m_formulaError = true;
        return false;
    }
    return true;
}

} // namespace ferinax
