// Opening large and hostile files through the entry point of "Open Data File": a spectrum of a
// million points, and files that are no spectrum at all (a 100 MB line, binary bytes, NUL
// bytes, a folder, a missing file). Each run's label is the message the user would see; the
// million points also report the process's peak resident memory against the data's own size.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "data/DataFile.h"

namespace {

namespace fs = std::filesystem;

const fs::path Folder = fs::temp_directory_path() / ("ferinax-large-" + std::to_string(::getpid()));

std::string writeOnce(const std::string& name, const std::function<void(std::ofstream&)>& fill) {
    const fs::path path = Folder / name;
    if (!fs::exists(path)) {
        fs::create_directories(Folder);
        std::ofstream out(path, std::ios::binary);
        fill(out);
    }
    return path.string();
}

// R + (R || C) at a million frequencies in the program's plain layout.
std::string millionPoints() {
    return writeOnce("million.txt", [](std::ofstream& out) {
        constexpr int N = 1'000'000;
        out << N << "\r\n";
        char line[96];
        for (int i = 0; i < N; ++i) {
            const double f = std::pow(10.0, 5.0 - 10.0 * i / (N - 1));
            const double wrc = 2 * M_PI * f * 1e-3;
            const double d = 1 + wrc * wrc;
            std::snprintf(line, sizeof line, "%.15E %.15E %.15E\r\n", 10 + 100 / d, 100 * wrc / d,
                          f);
            out << line;
        }
    });
}

void open(benchmark::State& state, const std::string& path) {
    std::string message = "opened";
    for (auto _ : state) {
        auto spectrum = ferinax::readDataFile(path);
        if (spectrum)
            state.counters["points"] = static_cast<double>(spectrum->size());
        else
            message = spectrum.message();
        benchmark::DoNotOptimize(spectrum);
    }
    state.SetLabel(message);
}

void millionPointSpectrum(benchmark::State& state) {
    const std::string path = millionPoints();
    open(state, path);
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
    state.counters["data_MB"] = 1e6 * 3 * sizeof(double) / (1024.0 * 1024.0);
    state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
}
BENCHMARK(millionPointSpectrum)->Unit(benchmark::kMillisecond)->Iterations(3);

void hundredMegabyteLine(benchmark::State& state) {
    open(state, writeOnce("line.txt", [](std::ofstream& out) {
             const std::string block(1 << 20, '7');
             for (int i = 0; i < 100; ++i) out << block;
         }));
}
BENCHMARK(hundredMegabyteLine)->Unit(benchmark::kMillisecond)->Iterations(3);

void binaryBytes(benchmark::State& state) {
    open(state, writeOnce("binary.bin", [](std::ofstream& out) {
             for (int i = 0; i < (1 << 20); ++i) out.put(static_cast<char>((i * 7919) & 0xff));
         }));
}
BENCHMARK(binaryBytes)->Unit(benchmark::kMillisecond);

void nulBytes(benchmark::State& state) {
    open(state,
         writeOnce("nul.txt", [](std::ofstream& out) { out << std::string(1 << 20, '\0'); }));
}
BENCHMARK(nulBytes)->Unit(benchmark::kMillisecond);

void folder(benchmark::State& state) {
    fs::create_directories(Folder / "folder.txt");
    open(state, (Folder / "folder.txt").string());
}
BENCHMARK(folder)->Unit(benchmark::kMicrosecond);

void missingFile(benchmark::State& state) {
    open(state, (Folder / "missing.txt").string());
}
BENCHMARK(missingFile)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(Folder, ignored);
    return 0;
}
