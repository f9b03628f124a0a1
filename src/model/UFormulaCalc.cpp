/*
 * Evaluates the two formulas of the U element, doing the text work once and the arithmetic per
 * point. setFormulas prepares each text, recognises four trivial forms and compiles what remains
 * into one shared program; evaluate then feeds parameters and w to that program and converts its
 * results to double. Parameter inputs are cached between calls, so successive points with the same
 * parameters reload only w. An error is latched in the object and blocks evaluation until
 * clearFormulaError.
 */
#include "model/UFormulaCalc.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/formula/FormulaProgram.h"

namespace ferinax {

const char* const FormulaErrorMessage =
    "Error in calculations of U impedance. Possible syntax error in the definition of U1\n"
    "or initial values are far from optimum. Please, check syntax, number of parameters, "
    "initial values";

namespace {

using formula::FormulaInputs;
using formula::FormulaProgram;
using formula::Real;

// A prepared formula that never reaches the evaluator, or the index of its result in the
// program that holds both formulas.
struct FormulaForm {
    enum class Kind { Zero, One, FirstParameter, MinusFirstParameter, Program };
    Kind kind = Kind::Program;
    // Meaningful for Kind::Program only.
    std::size_t result = 0;

    // Matches the exact prepared text, so "0" takes the shortcut while "0.0" goes to the compiler.
    static FormulaForm of(std::string_view prepared) {
        if (prepared == "0") return {Kind::Zero};
        if (prepared == "1") return {Kind::One};
        if (prepared == "P1") return {Kind::FirstParameter};
        if (prepared == "-P1") return {Kind::MinusFirstParameter};
        return {Kind::Program};
    }

    // False when the value lies beyond double range: inside a formula values may exceed it
    // (cosh 10000), the element's may not.
    bool value(const double* parameters, const std::array<Real, 2>& results, double& out) const {
        switch (kind) {
        case Kind::Zero:
            out = 0;
            return true;
        case Kind::One:
            out = 1;
            return true;
        case Kind::FirstParameter:
            // The parameter is handed over as it came, without 15-digit rounding.
            out = parameters[0];
            return true;
        case Kind::MinusFirstParameter:
            out = -parameters[0];
            return true;
        case Kind::Program:
            break;
        }
        // The conversion turns a value too large for double into infinity, which the next test
        // reports as an error.
        const auto converted = static_cast<double>(results[result]);
        if (!std::isfinite(converted)) return false;
        out = converted;
        return true;
    }
};

} // namespace

// The state built for one pair of formulas. setFormulas replaces it as a whole, so cached
// parameters never outlive the program they were loaded for.
struct UFormulaCalc::Compiled {
    FormulaForm re;
    FormulaForm im;
    // Tells a missing program that is not needed, as with "P1" and "0", from one that failed to
    // compile.
    bool needsProgram = false;
    std::optional<FormulaProgram> program; // none: a formula fails whatever the values
    FormulaInputs inputs;
    // Parameters stay the same over the points of one evaluation of the objective, so their
    // rounded values, and the program's results that depend on them alone, are kept until a
    // parameter changes.
    std::array<std::uint64_t, formula::MaxParameters> cachedParameter{}; // bit patterns
    bool cached = false;
    int omegaScale = formula::NoScaleHint;

    // Loads the program's inputs and returns whether a parameter changed since the last call; a
    // new w alone does not count. Requires a compiled program and a count within MaxParameters.
    bool setInputs(const double* parameters, double w, int count) {
        const formula::FormulaNeeds& needs = program->needs();
        inputs.w = w;
        if (needs.roundedOmega) inputs.wRounded = formula::roundSignificant(inputs.w, omegaScale);
        bool changed = !cached;
        for (int k = 0; k < count; ++k) {
            // Bits are compared rather than values: 0.0 and -0.0 are equal as numbers but count as
            // a change here, and a NaN with unchanged bits does not.
            const auto bits = std::bit_cast<std::uint64_t>(parameters[k]);
            if (cached && cachedParameter[k] == bits) continue;
            changed = true;
            cachedParameter[k] = bits;
            inputs.P[k] = parameters[k];
            if (needs.roundedParameter[k])
                inputs.PRounded[k] = formula::roundSignificant(inputs.P[k]);
        }
        cached = true;
        return changed;
    }

    // Leaves results untouched when both formulas are trivial, since FormulaForm::value does not
    // read them then.
    bool run(const double* parameters, double w, int count, std::array<Real, 2>& results) {
        if (!needsProgram) return true;
        if (!program) return false;
        const bool changed = setInputs(parameters, w, count);
        return program->run(inputs, changed, results);
    }
};

UFormulaCalc::UFormulaCalc(char decimalSeparator) : m_separator(decimalSeparator) {}
// Defined here because the unique_ptr can delete Compiled only where that type is complete.
UFormulaCalc::~UFormulaCalc() = default;

void UFormulaCalc::setFormulas(std::string_view ReFormula, std::string_view ImFormula,
                               int UParamCount) {
    assert(UParamCount >= 1 && UParamCount <= formula::MaxParameters);
    // Keeps the count within the fixed parameter arrays in builds where the assert is disabled.
    m_paramCount = std::clamp(UParamCount, 1, formula::MaxParameters);
    // Makes values remembered by callers under the previous count recognisable as stale. The error
    // flag is not reset here.
    ++m_generation;
    m_compiled = std::make_unique<Compiled>();
    Compiled& compiled = *m_compiled;
    std::vector<std::string> programFormulas;
    for (auto [text, form] : {std::pair{ReFormula, &compiled.re}, {ImFormula, &compiled.im}}) {
        std::string prepared = PrepareFormula(text);
        *form = FormulaForm::of(prepared);
        if (form->kind != FormulaForm::Kind::Program) continue;
        // The index is taken before the push and counts compiled formulas only: with "P1" for re
        // and "w" for im, the im formula gets result 0.
        form->result = programFormulas.size();
        programFormulas.push_back(std::move(prepared));
    }
    // A failed compilation is not reported here; it leaves program empty, and the next evaluate
    // returns the error.
    compiled.needsProgram = !programFormulas.empty();
    if (compiled.needsProgram)
        compiled.program = FormulaProgram::compile(programFormulas, m_paramCount, m_separator);
}

bool UFormulaCalc::evaluate(const double* parameters, double w, double& re, double& negIm) {
    if (m_formulaError) return false;
    if (!m_compiled) {
        // No formulas were set: the element has nothing to evaluate.
        m_formulaError = true;
        return false;
    }
    Compiled& compiled = *m_compiled;
    std::array<Real, 2> results{};
    // The order matters: the program must run before either form reads its results. If only the
    // second form fails, re has already been written, so callers must rely on the return value.
    if (!compiled.run(parameters, w, m_paramCount, results) ||
        !compiled.re.value(parameters, results, re) ||
        !compiled.im.value(parameters, results, negIm)) {
        m_formulaError = true;
        return false;
    }
    return true;
}

} // namespace ferinax
