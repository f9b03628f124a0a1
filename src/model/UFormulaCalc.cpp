// Interim evaluator: only the shortcut formulas "0", "1", "P1" and "-P1" are understood.
#include "model/UFormulaCalc.h"

namespace ferinax {

const char* const FormulaErrorMessage =
    "Error in calculations of U impedance. Possible syntax error in the definition of U1\n"
    "or initial values are far from optimum. Please, check syntax, number of parameters, "
    "initial values";

struct UFormulaCalc::Compiled {
    std::string re;
    std::string im;
};

std::string PrepareFormula(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

std::optional<std::string> checkUParamCount(std::string_view ReFormula, std::string_view ImFormula,
                                            int UParamCount) {
    const std::string upper = "P" + std::to_string(UParamCount);
    const std::string lower = "p" + std::to_string(UParamCount);
    for (std::string_view text : {ReFormula, ImFormula})
        if (text.find(upper) != std::string_view::npos || text.find(lower) != std::string_view::npos)
            return std::nullopt;
    return "Parser error: number of parameters misfit in U[" + std::to_string(UParamCount) + "]";
}

UFormulaCalc::UFormulaCalc(char decimalSeparator) : m_separator(decimalSeparator) {}
UFormulaCalc::~UFormulaCalc() { delete m_compiled; }

void UFormulaCalc::setFormulas(std::string_view ReFormula, std::string_view ImFormula,
                               int UParamCount) {
    delete m_compiled;
    m_compiled = new Compiled{PrepareFormula(ReFormula), PrepareFormula(ImFormula)};
    m_paramCount = UParamCount;
}

namespace {
bool shortcut(const std::string& text, const double* p, double& value) {
    if (text == "0") value = 0;
    else if (text == "1") value = 1;
    else if (text == "P1") value = p[0];
    else if (text == "-P1") value = -p[0];
    else return false;
    return true;
}
} // namespace

bool UFormulaCalc::evaluate(const double* parameters, double, double& re, double& negIm) {
    if (m_formulaError || !m_compiled) return false;
    if (!shortcut(m_compiled->re, parameters, re) || !shortcut(m_compiled->im, parameters, negIm)) {
        m_formulaError = true;
        return false;
    }
    return true;
}

} // namespace ferinax
