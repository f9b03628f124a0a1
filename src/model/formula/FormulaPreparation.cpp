// The preparation of the two U-element formulas and the parameter-count check, both run once
// per command before anything is evaluated.
#include <string>

#include "model/UFormulaCalc.h"

namespace ferinax {
namespace {

struct FunctionName {
    std::string_view name;
    char code;
    bool notBeforeH; // "cos" in "cosh" is not the cosine
};

// Tested in this order at every position.
constexpr FunctionName FunctionNames[] = {
    {"cos", 'C', true},    {"sin", 'S', true},    {"tan", 'T', true},   {"cotn", 'N', true},
    {"cosh", 'H', false},  {"sinh", 'M', false},  {"tanh", 'G', false}, {"cotnh", 'B', false},
    {"ln", 'L', false},    {"log", 'D', false},   {"exp", 'A', false},  {"arctn", 'O', false},
    {"arcsn", 'F', false}, {"arccn", 'J', false}, {"pi", 'i', false},
};

bool encodeAt(std::string& text, std::size_t position) {
    for (const FunctionName& f : FunctionNames) {
        if (text.compare(position, f.name.size(), f.name) != 0) continue;
        const std::size_t after = position + f.name.size();
        if (f.notBeforeH && after < text.size() && text[after] == 'h') continue;
        text.replace(position, f.name.size(), 1, f.code);
        return true;
    }
    return false;
}

} // namespace

std::string PrepareFormula(std::string_view text) {
    std::string prepared;
    for (char c : text)
        if (c != ' ') prepared += c;
    // From the last character to the first: a replacement only shortens what lies to the right.
    for (std::size_t position = prepared.size(); position-- > 0;) encodeAt(prepared, position);
    return prepared;
}

std::optional<std::string> checkUParamCount(std::string_view ReFormula, std::string_view ImFormula,
                                            int UParamCount) {
    const std::string upper = "P" + std::to_string(UParamCount);
    const std::string lower = "p" + std::to_string(UParamCount);
    for (std::string_view text : {ReFormula, ImFormula})
        if (text.find(upper) != std::string_view::npos ||
            text.find(lower) != std::string_view::npos)
            return std::nullopt;
    return "Parser error: number of parameters misfit in U[" + std::to_string(UParamCount) + "]";
}

} // namespace ferinax
