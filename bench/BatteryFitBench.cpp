// Fits of R1 + (CPE1 || (R2 + W1)) to the measured 57-point battery spectrum from the starting
// values a Python EIS library's example uses (R 0.01, R 0.005, W 0.001, CPE 1 and 0.8), in
// process, through the fit command with its error search and covariance. The argument chooses
// the evaluation: 0 the sweep, 1 point by point (the reference). Also: a fit from 32 starts on
// one worker.
#include <benchmark/benchmark.h>

#include <string>

#include "data/DataFile.h"
#include "fit/FitCommand.h"
#include "model/Circuit.h"
#include "model/UFormulaCalc.h"

namespace {

using namespace ferinax;

constexpr const char* BatteryFile =
    FERINAX_BENCH_DATA_DIR "/impedancepy_exampleData_57pt_negImZ.txt";

struct BatteryProblem {
    Spectrum data;
    Circuit circuit;

    BatteryProblem() {
        auto read = readDataFile(BatteryFile);
        if (read) data = std::move(read).value();
        (void)ReplayCircuitCode("R*0-P-1-1*1-R-2-2*2-W-1-3*", circuit); // R1, R2, Aw1, P1, n1
    }

    // The table with the peer's start and limits wide enough to hold it.
    void enter(ParameterTable& table, CircuitForm& form) const {
        table.setColumnCount(ParameterTable::FittingColumns);
        EnterModel(circuit, 1, true, table, form);
        const char* upper[] = {"1000", "1000", "1000", "1000", "1"};
        const char* start[] = {"0.01", "0.005", "0.001", "1", "0.8"};
        for (int row = 1; row <= 5; ++row) {
            table.setCell(TableColumn::Upper, row, upper[row - 1]);
            table.setCell(TableColumn::Lower, row, "0");
            table.setCell(TableColumn::Result, row, start[row - 1]);
        }
    }
};

// What one fit works on, made outside the timed part. The argument 1 chooses point by point.
struct FitState {
    ParameterTable table;
    CircuitForm form;
    CoordOptim engine;
    UFormulaCalc formulas;
    FitContext context;

    FitState(const BatteryProblem& problem, const benchmark::State& state)
        : context{engine, form, table, problem.data, formulas} {
        problem.enter(table, form);
        engine.randomSeed = 1;
        engine.setEvaluationPath(static_cast<EvaluationPath>(state.range(0)));
    }
};

void fit(benchmark::State& state, const char* algorithm) {
    static const BatteryProblem problem;
    if (problem.data.size() != 57) return state.SkipWithError("battery spectrum not read");
    FitSettings settings;
    settings.FitAlgorithm = algorithm;
    std::int64_t evaluations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FitState s(problem, state);
        state.ResumeTiming();
        const auto result = fitModel(settings, s.context);
        if (!result) state.SkipWithError(result.message().c_str());
        evaluations = s.engine.objectiveCalls;
    }
    state.counters["evaluations"] = static_cast<double>(evaluations);
}
BENCHMARK_CAPTURE(fit, LevMarq, "LevMarq")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fit, Simplex, "NM Simp")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fit, Powell, "Powell")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void manyStarts(benchmark::State& state) {
    static const BatteryProblem problem;
    if (problem.data.size() != 57) return state.SkipWithError("battery spectrum not read");
    FitSettings settings;
    for (auto _ : state) {
        state.PauseTiming();
        FitState s(problem, state);
        const auto plan = validateFit(settings, s.context);
        if (!plan) return state.SkipWithError(plan.message().c_str());
        state.ResumeTiming();
        const auto result = runFitFromManyStarts(settings, *plan, s.context, {32, 1, 1});
        if (!result) state.SkipWithError(result.message().c_str());
    }
    state.counters["starts/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 32, benchmark::Counter::kIsRate);
}
BENCHMARK(manyStarts)->Arg(0)->Arg(1)->ArgName("pointByPoint")->Unit(benchmark::kMillisecond);

} // namespace
