// The U element written as R || C against the built-in circuit "C*0-R-2-1*" (C1 parallel R1),
// both through the guarded evaluation the objective uses, per frequency point.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "model/Circuit.h"
#include "model/CircuitForm.h"
#include "model/formula/FormulaRewriting.h"
#include "model/Impedance.h"
#include "model/UFormulaCalc.h"

namespace {

using namespace ferinax;

const char* const ReRC = "P1/(1+(w*P1*P2)^2)";
const char* const ImRC = "w*P1^2*P2/(1+(w*P1*P2)^2)";

// 100 angular frequencies from 0.1 Hz to 100 kHz, logarithmically spaced.
std::vector<double> omegaGrid() {
    std::vector<double> omegas;
    for (int i = 0; i < 100; ++i) omegas.push_back(2 * M_PI * std::pow(10.0, -1 + 6.0 * i / 99));
    return omegas;
}

CircuitForm builtInParallelRC() {
    Circuit circuit;
    ParameterTable table;
    CircuitForm form;
    if (!ReplayCircuitCode("C*0-R-2-1*", circuit) || !EnterModel(circuit, 1, true, table, form))
        std::abort();
    return form;
}

template <class Evaluate> void perPoint(benchmark::State& state, Evaluate evaluate) {
    const std::vector<double> omegas = omegaGrid();
    for (auto _ : state)
        for (double w : omegas) benchmark::DoNotOptimize(evaluate(w));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(omegas.size()));
}

void BuiltInParallelRC(benchmark::State& state) {
    const CircuitForm form = builtInParallelRC();
    NodeValues nodes;
    nodes.size(form.elementCount);
    std::vector<double> parameters = {1e-5, 100}; // C1, R1
    perPoint(state, [&](double w) { return evaluateGuarded(parameters, form, w, nodes, nullptr); });
}

void UElementParallelRC(benchmark::State& state) {
    auto form = compileCircuit("U1", 2);
    if (!form) std::abort();
    NodeValues nodes;
    nodes.size(form->elementCount);
    UFormulaCalc calc;
    calc.setFormulas(ReRC, ImRC, 2);
    std::vector<double> parameters = {100, 1e-5}; // UP1 = R, UP2 = C
    perPoint(state, [&](double w) { return evaluateGuarded(parameters, *form, w, nodes, &calc); });
    if (calc.FormulaError()) state.SkipWithError("formula error");
}

// For scale: the same two formulas through the text-rewriting evaluator.
void TextRewritingParallelRC(benchmark::State& state) {
    const std::string re = PrepareFormula(ReRC), im = PrepareFormula(ImRC);
    const std::vector<formula::Real> P = {100, 1e-5};
    perPoint(state, [&](double w) {
        const formula::FormulaContext context{w, P, '.'};
        return *formula::EvaluateFormula(re, context) + *formula::EvaluateFormula(im, context);
    });
}

BENCHMARK(BuiltInParallelRC);
BENCHMARK(UElementParallelRC);
BENCHMARK(TextRewritingParallelRC);

} // namespace
