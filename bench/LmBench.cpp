// A full "LevMarq" fit of the Randles circuit R1 + (CPE1 || (R2 + W1)) to a 60-point spectrum
// with 1 % Gaussian noise on both components (fixed seed), from starting values within a factor
// of 2.5 of the truth.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>

#include "fit/CoordOptim.h"
#include "fit/LevMarq.h"
#include "model/Circuit.h"
#include "model/CircuitForm.h"
#include "model/Impedance.h"

namespace {

using namespace ferinax;

struct NoisyRandles {
    CircuitForm form;
    Spectrum data;
    // Table order R1, R2, Aw1, P1, n1.
    const std::vector<double> truth = {20, 500, 300, 2e-5, 0.85};
    const std::vector<double> start = {40, 250, 600, 5e-5, 0.7};

    NoisyRandles() {
        Circuit circuit;
        (void)ReplayCircuitCode("R*0-P-1-1*1-R-2-2*2-W-1-3*", circuit);
        ParameterTable table;
        EnterModel(circuit, 1, true, table, form);
        constexpr int Points = 60;
        data.resize(Points);
        NodeValues nodes;
        nodes.size(form.elementCount);
        std::mt19937_64 random(42);
        std::normal_distribution<double> noise(0.0, 0.01);
        for (int k = 0; k < Points; ++k) {
            // 0.01 Hz to 100 kHz
            const double omega = 2 * Pi * std::pow(10.0, -2 + 7.0 * k / (Points - 1));
            ImpedancePair z{};
            (void)evaluatePlain(truth, form, omega, nodes, nullptr, z);
            data.frequency[k] = omega;
            data.re[k] = z.re * (1 + noise(random));
            data.negIm[k] = z.negIm * (1 + noise(random));
        }
    }
    void prepare(CoordOptim& e) const {
        e.prepare(form, data, nullptr);
        e.UpperLimit = {1e6, 1e6, 1e7, 5e-4, 1};
        e.LowerLimit = {0, 0, 0, 0, 0};
        e.FitFunction = Weighting::Amplitude;
        std::copy(start.begin(), start.end(), e.OneBasedPoint.begin() + 1);
    }
};

void levMarqFit(benchmark::State& state) {
    const NoisyRandles problem;
    CoordOptim e;
    std::string line;
    for (auto _ : state) {
        problem.prepare(e);
        line = LevMarqFit(e);
        benchmark::DoNotOptimize(e.OneBasedPoint.data());
    }
    state.counters["evaluations"] = static_cast<double>(e.objectiveCalls);
    state.counters["iterations"] = std::stod(line.substr(line.find('=') + 1));
    e.CurrentPoint.assign(e.OneBasedPoint.begin() + 1, e.OneBasedPoint.end());
    e.Objective(Evaluated::CurrentPoint, e.ObjectiveValue);
    state.counters["objective"] = e.ObjectiveValue;
}
BENCHMARK(levMarqFit)->Unit(benchmark::kMillisecond);

} // namespace
