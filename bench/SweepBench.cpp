// One evaluation of R1 + (CPE1 || (R2 + W1)) over a 60-point spectrum, and one column of the
// five-point finite-difference Jacobian (four evaluations, one parameter shifted), over the sweep
// and point by point, the reference. The counter per_point divides by the points evaluated.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocationCounter.h"
#include "model/Circuit.h"
#include "model/CircuitSweep.h"
#include "model/Impedance.h"

namespace {

using namespace ferinax;

struct Randles {
    CircuitForm form;
    std::vector<double> omega;
    std::vector<double> parameters = {10, 100, 50, 2e-5, 0.85}; // R1, R2, Aw1, P1, n1

    Randles() {
        Circuit circuit;
        (void)ReplayCircuitCode("R*0-P-1-1*1-R-2-2*2-W-1-3*", circuit);
        form = *compileCircuit(circuit.CircuitExpression(), 1);
        for (int i = 0; i < 60; ++i) omega.push_back(2 * M_PI * std::pow(10.0, -2 + 7.0 * i / 59));
    }
};

void perPoint(benchmark::State& state, double evaluationsPerIteration) {
    const double points = static_cast<double>(state.iterations()) * 60 * evaluationsPerIteration;
    state.counters["per_point"] =
        benchmark::Counter(points, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The whole circuit: what a minimiser's step costs when every parameter moves.
void evaluation(benchmark::State& state) {
    const bool pointByPoint = state.range(0) != 0;
    Randles r;
    NodeValues nodes;
    nodes.size(r.form.elementCount);
    CircuitSweep sweep(CircuitSweep::Variant::Guarded);
    sweep.prepare(r.form, r.omega, nullptr);
    auto evaluate = [&] {
        if (pointByPoint) {
            for (double w : r.omega)
                benchmark::DoNotOptimize(evaluateGuarded(r.parameters, r.form, w, nodes, nullptr));
        } else {
            sweep.forget(); // no remembered element
            benchmark::DoNotOptimize(sweep.evaluateGuarded(r.parameters));
        }
    };
    for (auto _ : state) evaluate();
    perPoint(state, 1);
    const std::size_t allocationsBefore = bench::allocationCount;
    evaluate();
    state.counters["allocations"] = static_cast<double>(bench::allocationCount - allocationsBefore);
}
BENCHMARK(evaluation)->Arg(0)->Arg(1)->ArgName("pointByPoint");

// One Jacobian column in parameter `range(1)`: the four shifted vectors x_i -+ h, x_i -+ 2h.
void jacobianColumn(benchmark::State& state) {
    const bool pointByPoint = state.range(0) != 0;
    const auto i = static_cast<std::size_t>(state.range(1));
    Randles r;
    NodeValues nodes;
    nodes.size(r.form.elementCount);
    CircuitSweep sweep(CircuitSweep::Variant::Guarded);
    sweep.prepare(r.form, r.omega, nullptr);
    (void)sweep.evaluateGuarded(r.parameters);
    const double x = r.parameters[i], h = 1e-4 * x;
    for (auto _ : state) {
        for (double shift : {-1.0, -2.0, 1.0, 2.0}) {
            r.parameters[i] = x + shift * h;
            if (pointByPoint) {
                for (double w : r.omega)
                    benchmark::DoNotOptimize(
                        evaluateGuarded(r.parameters, r.form, w, nodes, nullptr));
            } else {
                benchmark::DoNotOptimize(sweep.evaluateGuarded(r.parameters));
            }
        }
        r.parameters[i] = x;
    }
    perPoint(state, 4);
}
BENCHMARK(jacobianColumn)
    ->ArgsProduct({{0, 1}, {0, 3, 4}}) // R1, P1, n1
    ->ArgNames({"pointByPoint", "parameter"});

} // namespace
