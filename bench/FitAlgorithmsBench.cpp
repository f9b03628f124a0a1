// Full fits through the fit command ("LevMarq", "Powell", "Newton", polish included) of the
// Randles circuit R1 + (CPE1 || (R2 + W1)) to a 60-point spectrum from 0.01 Hz to 100 kHz with
// 1 % Gaussian noise on both components (fixed seed). Reports the objective evaluations and the
// iteration line of each fit.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "fit/FitCommand.h"
#include "model/Circuit.h"
#include "model/Impedance.h"
#include "model/UFormulaCalc.h"

namespace {

using namespace ferinax;

constexpr const char* Randles = "R*0-P-1-1*1-R-2-2*2-W-1-3*"; // R1, R2, Aw1, P1, n1
const std::vector<double> Truth = {100, 1000, 500, 2e-5, 0.85};
// Within a factor of 2 of the truth. From the table's defaults "Powell" ends on a far worse
// point on this noisy spectrum (its first iteration drives R2 and P1 to 1e-12).
const char* const Start[] = {"150", "600", "1000", "0.00004", "0.75"};

struct NoisyRandles {
    Circuit circuit;
    Spectrum data;

    NoisyRandles() {
        (void)ReplayCircuitCode(Randles, circuit);
        const CircuitForm form = *compileCircuit(circuit.CircuitExpression(), 1);
        constexpr int Points = 60;
        data.resize(Points);
        NodeValues nodes;
        nodes.size(form.elementCount);
        std::mt19937_64 random(42);
        std::normal_distribution<double> noise(0.0, 0.01);
        for (int k = 0; k < Points; ++k) {
            const double omega = 2 * Pi * std::pow(10.0, -2 + 7.0 * k / (Points - 1));
            ImpedancePair z{};
            (void)evaluatePlain(Truth, form, omega, nodes, nullptr, z);
            data.frequency[k] = omega;
            data.re[k] = z.re * (1 + noise(random));
            data.negIm[k] = z.negIm * (1 + noise(random));
        }
    }
};

void fit(benchmark::State& state, const char* algorithm) {
    const NoisyRandles problem;
    FitSettings settings;
    settings.FitAlgorithm = algorithm;
    std::int64_t evaluations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ParameterTable table;
        table.setColumnCount(ParameterTable::FittingColumns);
        CircuitForm form;
        EnterModel(problem.circuit, 1, true, table, form);
        for (int row = 1; row <= 5; ++row) table.setCell(TableColumn::Result, row, Start[row - 1]);
        CoordOptim engine;
        engine.randomSeed = 1;
        UFormulaCalc formulas;
        state.ResumeTiming();
        const auto result =
            fitModel(settings, FitContext{engine, form, table, problem.data, formulas});
        if (!result) state.SkipWithError(result.message().c_str());
        evaluations = engine.objectiveCalls;
        benchmark::DoNotOptimize(engine.ResultValues.data());
    }
    state.counters["evaluations"] = static_cast<double>(evaluations);
}
BENCHMARK_CAPTURE(fit, LevMarq, "LevMarq")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fit, Powell, "Powell")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fit, Newton, "Newton")->Unit(benchmark::kMillisecond);

} // namespace
