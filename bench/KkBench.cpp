// The Kramers-Kronig tests on a 1000-point spectrum of R + (C || R) + (C || R), and the automatic
// Linear KK test on the 57-point measured battery spectrum.
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <string>

#include "analysis/AutoLinearKK.h"
#include "analysis/LinearKK.h"
#include "analysis/LogKK.h"
#include "data/DataFile.h"

namespace {

using ferinax::Spectrum;

// 0.01 Hz to 100 kHz, stored from low to high frequency.
Spectrum twoArcSpectrum(int points) {
    Spectrum spectrum;
    for (int i = 0; i < points; ++i) {
        const double omega = ferinax::angularFrequency(std::pow(10.0, -2 + 7.0 * i / (points - 1)));
        const std::complex<double> jw(0, omega);
        const std::complex<double> z =
            10.0 + 100.0 / (1.0 + jw * 100.0 * 1e-5) + 1000.0 / (1.0 + jw * 1000.0 * 1e-3);
        spectrum.frequency.push_back(omega);
        spectrum.re.push_back(z.real());
        spectrum.negIm.push_back(-z.imag());
    }
    return spectrum;
}

void linearKK(benchmark::State& state, const char* ratio) {
    const Spectrum spectrum = twoArcSpectrum(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto result = ferinax::linearKKTest(spectrum, ratio);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK_CAPTURE(linearKK, ratio_0_3, "0.3")->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(linearKK, ratio_0_5, "0.5")->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(linearKK, ratio_1, "1")->Arg(1000)->Unit(benchmark::kMillisecond);

void logKK(benchmark::State& state) {
    const Spectrum spectrum = twoArcSpectrum(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto result = ferinax::logKKTest(spectrum);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(logKK)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The whole search for M, from 1 up to the stop, with the default maximum of 50.
void autoLinearKK(benchmark::State& state, ferinax::AutoLinearKKOptions options) {
    const auto spectrum = ferinax::readDataFile(std::string(FERINAX_BENCH_DATA_DIR) +
                                                "/impedancepy_exampleData_57pt_negImZ.txt");
    if (!spectrum) {
        state.SkipWithError(spectrum.message().c_str());
        return;
    }
    int M = 0;
    for (auto _ : state) {
        auto result = ferinax::autoLinearKKTest(*spectrum, options);
        M = result->M;
        benchmark::DoNotOptimize(result);
    }
    state.counters["M"] = M;
}
BENCHMARK_CAPTURE(autoLinearKK, battery57, ferinax::AutoLinearKKOptions{})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(autoLinearKK, battery57_capacitance, ferinax::AutoLinearKKOptions{0.85, 50, true})
    ->Unit(benchmark::kMicrosecond);
// A c that mu never reaches: every M from 1 to 50 is fitted.
BENCHMARK_CAPTURE(autoLinearKK, battery57_all50, ferinax::AutoLinearKKOptions{1e-300, 50, false})
    ->Unit(benchmark::kMicrosecond);

} // namespace
