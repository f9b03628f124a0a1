// Batch throughput on 1 and 2 workers: 200 noisy spectra of R1 + (CPE1 || R2) + (CPE2 || R3)
// (43 points each, 1 % Gaussian noise, written once as data files), each fitted with "LevMarq"
// from the same template, as ferinax-cli batch fits them. The counter "files/s" is the
// throughput; the ratio of the two is the speed-up of the second worker. The second argument
// chooses the evaluation: 0 the sweep, 1 point by point (the reference).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <unistd.h>

#include "core/BatchFitting.h"
#include "data/DataFile.h"
#include "model/Circuit.h"
#include "model/Impedance.h"

namespace {

using namespace ferinax;
namespace fs = std::filesystem;

constexpr const char* TwoArcs = "R*0-P-1-1*1-P-1-2*1-R-2-3*2-R-2-4*";
constexpr int Files = 200;

core::FitTemplate twoArcTemplate() {
    core::FitTemplate t;
    Circuit circuit;
    (void)ReplayCircuitCode(TwoArcs, circuit);
    t.table.setColumnCount(ParameterTable::FittingColumns);
    EnterModel(circuit, 1, true, t.table, t.form);
    const char* start[] = {"20", "150", "1500", "1e-5", "0.8", "2e-4", "0.7"};
    for (int row = 1; row <= 7; ++row) t.table.setCell(TableColumn::Result, row, start[row - 1]);
    return t;
}

// The spectra on disk, written once per process and removed at its end.
struct SpectrumFiles {
    fs::path dir;
    std::vector<std::string> paths;
    ~SpectrumFiles() { fs::remove_all(dir); }
};

const std::vector<std::string>& spectrumFiles() {
    static const SpectrumFiles files = [] {
        const fs::path dir =
            fs::temp_directory_path() / ("ferinax-batch-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const core::FitTemplate t = twoArcTemplate();
        const std::vector<double> truth = {10, 200, 2000, 5e-6, 0.9, 1e-4, 0.75};
        NodeValues nodes;
        nodes.size(t.form.elementCount);
        std::mt19937_64 random(42);
        std::normal_distribution<double> normal;
        std::vector<std::string> paths;
        for (int k = 0; k < Files; ++k) {
            std::vector<double> re, negIm, hertz;
            for (int j = 0; j < 43; ++j) {
                const double f = std::pow(10.0, -2 + 7.0 * j / 42);
                ImpedancePair z{};
                (void)evaluatePlain(truth, t.form, 2 * std::numbers::pi * f, nodes, nullptr, z);
                const double sigma = 0.01 * std::hypot(z.re, z.negIm);
                re.push_back(z.re + sigma * normal(random));
                negIm.push_back(z.negIm + sigma * normal(random));
                hertz.push_back(f);
            }
            paths.push_back((dir / ("spectrum" + std::to_string(k) + ".txt")).string());
            std::ofstream out(paths.back(), std::ios::binary);
            writePlainLayout(out, re, negIm, hertz);
        }
        return SpectrumFiles{dir, paths};
    }();
    return files.paths;
}

void batchThroughput(benchmark::State& state) {
    core::FitTemplate t = twoArcTemplate();
    t.path = static_cast<EvaluationPath>(state.range(1));
    const auto& files = spectrumFiles();
    const int workers = static_cast<int>(state.range(0));
    int fitted = 0;
    for (auto _ : state) {
        const auto rows = core::fitFiles(t, files, {workers, false, std::nullopt});
        for (const auto& row : rows) fitted += row.ok();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["files/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * Files,
                                                   benchmark::Counter::kIsRate);
    state.counters["fitted"] = fitted / static_cast<double>(state.iterations());
}
BENCHMARK(batchThroughput)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->ArgNames({"workers", "pointByPoint"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
