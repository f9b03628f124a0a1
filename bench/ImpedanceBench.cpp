// The guarded evaluation inside the objective: a Randles-type circuit over 100 frequencies.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocationCounter.h"
#include "model/Circuit.h"
#include "model/Impedance.h"

namespace {

using namespace ferinax;

void GuardedRandlesCircuit(benchmark::State& state) {
    Circuit circuit;
    if (!ReplayCircuitCode("R*0-P-1-1*1-R-2-2*2-W-1-3*", circuit)) return;
    const CircuitForm form = *compileCircuit(circuit.CircuitExpression(), 1);
    NodeValues nodes;
    nodes.size(form.elementCount);
    std::vector<double> omega(100);
    for (int i = 0; i < 100; ++i) omega[i] = 2 * M_PI * std::pow(10.0, -2 + 7.0 * i / 99);
    std::vector<double> parameters = {10, 100, 50, 2e-5, 0.85}; // R1, R2, W1, P1, n1

    auto sweep = [&] {
        for (double w : omega) {
            const ImpedancePair z = evaluateGuarded(parameters, form, w, nodes, nullptr);
            benchmark::DoNotOptimize(z);
        }
    };
    for (auto _ : state) sweep();

    const double points = static_cast<double>(state.iterations()) * omega.size();
    state.counters["per_point"] =
        benchmark::Counter(points, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    const std::size_t allocationsBefore = bench::allocationCount;
    sweep();
    state.counters["allocations_per_sweep"] =
        static_cast<double>(bench::allocationCount - allocationsBefore);
}
BENCHMARK(GuardedRandlesCircuit);

} // namespace
