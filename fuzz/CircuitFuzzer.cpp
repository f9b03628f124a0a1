// The circuit code: a code replayed as the board's clicks, an element's kind changed, the
// expression compiled and the circuit evaluated, plain and guarded, on parameter vectors drawn
// from the input; then a raw expression compiled and evaluated the same way. Out-of-range reads
// are AddressSanitizer's to find; the checks here are the promises of the evaluation: a placed
// circuit always compiles, and the plain evaluation never hands out inf or NaN as a value.
//
// Input: the circuit code, a line feed, a raw circuit expression, then the number tail: a flags
// byte (bits 0 to 2 the U parameter count, bit 3 the Fitting layout, bits 4 to 7 the kind for
// the change), the angular frequency, the element to change and twelve parameter values that
// fill the vector in turn.
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "FuzzChecks.h"
#include "FuzzNumbers.h"
#include "model/Circuit.h"
#include "model/CircuitForm.h"
#include "model/Impedance.h"
#include "model/ParameterTable.h"
#include "model/UFormulaCalc.h"

namespace {

using namespace ferinax;

constexpr std::size_t ParameterValues = 12;

struct Inputs {
    std::string code;
    std::string expression;
    int UParamCount = 1;
    bool fittingMode = false;
    ElementKind changedKind = ElementKind::R;
    double omega = 1;
    int changedElement = 0;
    std::vector<double> values;
};

Inputs inputsOf(std::string_view input) {
    const fuzz::NumberTail tail(input, 2 + ParameterValues);
    Inputs in;
    in.UParamCount = 1 + (tail.flags() & 7) % 5;
    in.fittingMode = (tail.flags() & 8) != 0;
    in.changedKind = AllKinds[(tail.flags() >> 4) % KindTotal];
    in.omega = tail.number(0);
    in.changedElement = static_cast<int>(std::fmod(std::fabs(tail.number(1)), 64.0));
    for (std::size_t k = 0; k < ParameterValues; ++k) in.values.push_back(tail.number(2 + k));
    const std::size_t newline = input.find('\n');
    in.code = std::string(input.substr(0, newline));
    if (newline != std::string_view::npos) in.expression = std::string(input.substr(newline + 1));
    return in;
}

// The formulas of a U element, by the parameter count: each uses every parameter it may.
void setUFormulas(UFormulaCalc& u, int UParamCount) {
    static const char* const re[] = {"P1", "P1+P2/w", "P1*exp(-P2*w)+P3", "P1/(1+(P2*w)^P3)+P4",
                                     "P1+P2*cos(P3*w)+P4*sin(P5)"};
    static const char* const im[] = {"0", "P2*w", "P3*ln(w)", "P4/w", "P5*w^0.5"};
    u.setFormulas(re[UParamCount - 1], im[UParamCount - 1], UParamCount);
}

void evaluate(const CircuitForm& form, const Inputs& in) {
    std::vector<double> parameters(static_cast<std::size_t>(form.ParamCount));
    for (std::size_t k = 0; k < parameters.size(); ++k)
        parameters[k] = in.values[k % in.values.size()];
    UFormulaCalc u;
    setUFormulas(u, form.UParamCount);
    NodeValues nodes;
    nodes.size(form.elementCount);

    ImpedancePair z{};
    const Evaluation status =
        evaluatePlain(parameters, form, in.omega, nodes, form.hasUElement() ? &u : nullptr, z);
    if (status == Evaluation::Ok)
        fuzz::require(std::isfinite(z.re) && std::isfinite(z.negIm),
                      "the plain evaluation gives inf or NaN as a value");
    else
        fuzz::require(*evaluationMessage(status) != '\0', "a failed evaluation without a message");

    u.clearFormulaError();
    nodes.size(form.elementCount);
    (void)evaluateGuarded(parameters, form, in.omega, nodes, form.hasUElement() ? &u : nullptr);
}

void checkCircuit(const Circuit& circuit, const Inputs& in) {
    int counted = 0;
    for (ElementKind kind : AllKinds) counted += circuit.ElementCounter(kind);
    fuzz::require(counted == circuit.elementCount(), "element counters that miss elements");
    if (circuit.elementCount() < 2) return;

    ParameterTable table;
    CircuitForm form;
    fuzz::require(EnterModel(circuit, in.UParamCount, in.fittingMode, table, form),
                  "a placed circuit that does not compile", circuit.CircuitExpression());
    fuzz::require(table.parameterRows() == form.ParamCount,
                  "a table whose rows are not the parameters", circuit.CircuitExpression());
    evaluate(form, in);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Inputs in = inputsOf(fuzz::textOf(data, size));

    Circuit circuit;
    const Status replayed = ReplayCircuitCode(in.code, circuit);
    fuzz::require(replayed || !replayed.message().empty(), "a failed replay without a message");
    checkCircuit(circuit, in);

    if (replayed) {
        fuzz::require(circuit.CircuitCode() == in.code, "a replay that keeps another code");
        (void)ChangeElementKind(circuit, in.changedElement, in.changedKind);
        checkCircuit(circuit, in);
    }

    if (!in.expression.empty()) {
        const auto form = compileCircuit(in.expression, in.UParamCount);
        if (form && form->elementCount >= 2) evaluate(*form, in);
    }
    return 0;
}
