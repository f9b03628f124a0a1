// The cost of the objective and of a simplex fit on R1 + (C1 || R2) with 50 points.
#include <benchmark/benchmark.h>

#include <cmath>

#include "fit/FitEngine.h"
#include "fit/SimplexMinimiser.h"
#include "model/Circuit.h"
#include "model/CircuitForm.h"
#include "model/Impedance.h"

namespace {

using namespace ferinax;

struct Problem {
    CircuitForm form;
    Spectrum data;

    explicit Problem(int points) {
        Circuit circuit;
        (void)ReplayCircuitCode("R*0-C-1-1*1-R-2-2*", circuit);
        ParameterTable table;
        EnterModel(circuit, 1, true, table, form);
        data.resize(static_cast<std::size_t>(points));
        NodeValues nodes;
        nodes.size(form.elementCount);
        const std::vector<double> truth = {1e-5, 100, 1000};
        for (int k = 0; k < points; ++k) {
            const double omega = std::pow(10.0, 5.0 * k / (points - 1));
            ImpedancePair z{};
            (void)evaluatePlain(truth, form, omega, nodes, nullptr, z);
            data.frequency[k] = omega;
            data.re[k] = z.re;
            data.negIm[k] = z.negIm;
        }
    }
    void prepare(CoordOptim& e) const {
        e.prepare(form, data, nullptr);
        e.UpperLimit = {1e-4, 1000, 10000};
        e.LowerLimit = {1e-6, 10, 100};
        e.FitFunction = Weighting::Amplitude;
    }
};

void objective(benchmark::State& state) {
    const Problem problem(static_cast<int>(state.range(0)));
    CoordOptim e;
    problem.prepare(e);
    e.CurrentPoint = {2e-5, 150, 900};
    for (auto _ : state) {
        e.Objective(Evaluated::CurrentPoint, e.ObjectiveValue);
        benchmark::DoNotOptimize(e.ObjectiveValue);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(objective)->Arg(50)->Arg(200);

void simplexFit(benchmark::State& state) {
    const Problem problem(50);
    CoordOptim e;
    std::vector<double> result(3);
    for (auto _ : state) {
        problem.prepare(e);
        e.MaxIterations = static_cast<int>(state.range(0));
        e.randomSeed = 1;
        SimplexMinimiser(e, 3, 3, 100, result);
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["evaluations"] = static_cast<double>(e.objectiveCalls);
}
BENCHMARK(simplexFit)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
