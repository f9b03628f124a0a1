#pragma once
// The formula evaluator of the user-defined element U: its two formulas give ReZ and -ImZ as
// functions of the angular frequency w and of the parameters P1 ... P5.
//
// setFormulas prepares and compiles both formulas once; evaluate runs the compiled forms, which
// agree bit for bit with the text-rewriting evaluator EvaluateFormula (FormulaRewriting.h).
// The evaluator shows nothing: callers test FormulaError and show FormulaErrorMessage.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ferinax {

// The one message of every formula error.
extern const char* const FormulaErrorMessage;

// Blanks removed and function names encoded (sin -> S, cosh -> H, pi -> i ...).
std::string PrepareFormula(std::string_view text);

// The parameter-count check on the raw edit texts: "P" + n or "p" + n must occur in one of them.
// Returns the parser message when it does not.
std::optional<std::string> checkUParamCount(std::string_view ReFormula, std::string_view ImFormula,
                                            int UParamCount);

class UFormulaCalc {
public:
    // Numbers inside formulas use the decimal separator of the system's regional settings.
    explicit UFormulaCalc(char decimalSeparator = '.');
    ~UFormulaCalc();
    UFormulaCalc(const UFormulaCalc&) = delete;
    UFormulaCalc& operator=(const UFormulaCalc&) = delete;

    char decimalSeparator() const { return m_separator; }

    // Prepares both formulas; done once per command, before any evaluation.
    void setFormulas(std::string_view ReFormula, std::string_view ImFormula, int UParamCount);

    // ReZ and -ImZ of the U element at w, parameters P1 ... P(UParamCount) from `parameters`.
    // Does nothing while FormulaError is set; on an error sets it and returns false. A value
    // beyond double range is an error too.
    bool evaluate(const double* parameters, double w, double& re, double& negIm);

    bool FormulaError() const { return m_formulaError; }
    // Counts the calls of setFormulas: values remembered under one count belong to its formulas.
    std::uint64_t generation() const { return m_generation; }
    void clearFormulaError() { m_formulaError = false; }

private:
    struct Compiled;
    char m_separator;
    bool m_formulaError = false;
    std::uint64_t m_generation = 0;
    int m_paramCount = 1;
    std::unique_ptr<Compiled> m_compiled;
};

} // namespace ferinax
