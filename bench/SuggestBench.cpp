// "Suggest Circuit" on a 60-point spectrum (0.01 Hz to 100 kHz, 0.5 % Gaussian noise) of
// R1 + (CPE1 || (R2 + W1)) + (C1 || R3): the whole search, exhaustive up to five elements of
// R, C, CPE, W and L, on 1 and 2 workers. The counters give the candidates fitted, the fits
// (starts) run and their rate; the time per iteration is the search's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "core/suggest/CircuitSearch.h"
#include "model/Impedance.h"
#include "model/ParameterTable.h"
#include "model/notation/CircuitText.h"

namespace {

using namespace ferinax;
using namespace ferinax::core::suggest;

Spectrum benchSpectrum() {
    const auto reading = notation::readCircuitText(
        "[R{R=10}(Q{Y=2e-5,n=0.85}[R{R=100}W{Y=0.01}])(R{R=40}C{C=1e-2})]");
    Circuit circuit;
    (void)ReplayCircuitCode(reading->code, circuit);
    ParameterTable table;
    CircuitForm form;
    EnterModel(circuit, 1, true, table, form);
    std::vector<double> values;
    for (const auto& setting : reading->settings) values.push_back(*setting.value);
    Spectrum s;
    s.resize(60);
    NodeValues nodes;
    nodes.size(form.elementCount);
    std::mt19937_64 random(7);
    std::normal_distribution<double> normal;
    for (int i = 0; i < 60; ++i) {
        const double omega = angularFrequency(1e5 * std::pow(1e-7, i / 59.0));
        ImpedancePair z{};
        (void)evaluatePlain(values, form, omega, nodes, nullptr, z);
        const double modulus = std::hypot(z.re, z.negIm);
        s.frequency[i] = omega;
        s.re[i] = z.re + 0.005 * modulus * normal(random);
        s.negIm[i] = z.negIm + 0.005 * modulus * normal(random);
    }
    return s;
}

void BM_SuggestExhaustive(benchmark::State& state) {
    const Spectrum spectrum = benchSpectrum();
    SuggestOptions options;
    options.workers = static_cast<int>(state.range(0));
    SuggestResult last;
    for (auto _ : state) {
        auto result = suggestCircuits(spectrum, options);
        if (!result) state.SkipWithError(result.message().c_str());
        else last = std::move(*result);
    }
    state.counters["candidates"] = last.enumerated;
    state.counters["fitted"] = last.fitted;
    state.counters["fits"] = last.starts;
    state.counters["fits/s"] = benchmark::Counter(static_cast<double>(last.starts) *
                                                      static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
    if (!last.ranked.empty()) state.SetLabel("top " + last.ranked.front().candidate.cdc);
}
BENCHMARK(BM_SuggestExhaustive)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace
