#include "fit/ManyStarts.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <random>
#include <thread>

#include "fit/FitEngine.h"
#include "fit/FitSteps.h"
#include "fit/Minimisers.h"
#include "model/UFormulaCalc.h"

namespace ferinax {
namespace {

double uniform(std::mt19937_64& random) {
    return static_cast<double>(random() >> 11) * 0x1.0p-53; // [0, 1)
}

double draw(double lower, double upper, std::mt19937_64& random) {
    const double r = uniform(random);
    if (lower > 0 && upper > 0)
        return std::exp(std::log(lower) + (std::log(upper) - std::log(lower)) * r);
    return lower + (upper - lower) * r;
}

// Distinct, well-mixed seeds for the starts' own generators (SplitMix64).
std::uint64_t startSeed(std::uint64_t seed, std::size_t start) {
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL * (start + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// A start's side of the window: Stop comes from the shared flag, messages are kept.
class StartCallbacks final : public FitCallbacks {
  public:
    StartCallbacks(const ManyStartsControl* control, StartRun& run)
        : m_control(control), m_run(run) {}
    void attach(CoordOptim& engine) { m_engine = &engine; }

    void setProgress(int) override {}
    void checkpoint() override {
        if (m_control && m_control->stopRequested()) m_engine->StopRequested = true;
    }
    void showMessage(const std::string& text) override { m_run.messages.push_back(text); }

  private:
    const ManyStartsControl* m_control;
    StartRun& m_run;
    CoordOptim* m_engine = nullptr;
};

void runStart(const StartProblem& problem, std::uint64_t seed, const ManyStartsControl* control,
              StartRun& run) {
    const FitPlan& plan = problem.plan;
    const Minimiser& minimiser = *plan.minimiser;
    StartCallbacks callbacks(control, run);
    CoordOptim e(&callbacks);
    callbacks.attach(e);
    UFormulaCalc formulas(problem.formulaSeparator);
    e.prepare(problem.circuit, problem.measured, &formulas);
    e.setEvaluationPath(problem.path);
    e.UpperLimit = plan.UpperLimit;
    e.LowerLimit = plan.LowerLimit;
    e.FitFunction = plan.FitFunction;
    e.MaxIterations = plan.MaxIterations;
    e.randomSeed = seed;
    if (problem.circuit.hasUElement())
        formulas.setFormulas(problem.ReFormula, problem.ImFormula, problem.circuit.UParamCount);
    loadStartingPoint(e, minimiser, run.start);
    e.PreviousValues = e.ResultValues = run.start;

    run.ran = true;
    run.iterationLine = minimiser.run(e, plan);
    if (e.FormulaError()) {
        run.messages.push_back(FormulaErrorMessage);
        return;
    }
    collectResult(e, minimiser);
    run.result = e.ResultValues;
    run.objective = minimisedObjective(e, minimiser, run.result);
    run.ok = std::isfinite(run.objective) && std::all_of(run.result.begin(), run.result.end(),
                                                         [](double x) { return std::isfinite(x); });
}

void rank(ManyStartsResult& result) {
    for (std::size_t k = 0; k < result.runs.size(); ++k) {
        const StartRun& run = result.runs[k];
        if (run.ran) ++result.finished;
        if (!run.ok) continue;
        // Strictly smaller replaces: of equal values the earliest start wins.
        if (result.best < 0 || run.objective < result.runs[result.best].objective)
            result.best = static_cast<int>(k);
    }
    if (result.best < 0) return;
    const double best = result.runs[result.best].objective;
    for (const StartRun& run : result.runs)
        if (run.ok && std::fabs(run.objective - best) <= SameValueTolerance * std::fabs(best))
            ++result.reachedBest;
}

int workerCount(const ManyStartsOptions& options, std::size_t starts) {
    int workers = options.workers > 0 ? options.workers
                                      : static_cast<int>(std::thread::hardware_concurrency());
    workers = std::max(workers, 1);
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(workers), starts));
}

} // namespace

void ManyStartsControl::startFinished(int total) {
    const int finished = ++m_finished;
    if (!onStartFinished) return;
    std::lock_guard lock(m_report);
    onStartFinished(finished, total);
}

std::vector<std::vector<double>> spreadStarts(const std::vector<double>& tableStart,
                                              const std::vector<double>& upper,
                                              const std::vector<double>& lower, int count,
                                              std::uint64_t seed) {
    std::vector<std::vector<double>> starts;
    if (count <= 0) return starts;
    starts.push_back(tableStart);
    std::mt19937_64 random(seed);
    for (int k = 1; k < count; ++k) {
        std::vector<double> start = tableStart;
        for (std::size_t i = 0; i < start.size(); ++i) {
            if (upper[i] == lower[i]) continue;
            const double value = draw(lower[i], upper[i], random);
            start[i] = value == 0 ? ZeroStart : value;
        }
        starts.push_back(std::move(start));
    }
    return starts;
}

ManyStartsResult runManyStarts(const StartProblem& problem,
                               const std::vector<std::vector<double>>& starts,
                               const ManyStartsOptions& options, ManyStartsControl* control) {
    ManyStartsResult result;
    result.runs.resize(starts.size());
    for (std::size_t k = 0; k < starts.size(); ++k) result.runs[k].start = starts[k];
    const int total = static_cast<int>(starts.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t k = next++; k < starts.size(); k = next++) {
            if (control && control->stopRequested()) return;
            StartRun& run = result.runs[k];
            try {
                runStart(problem, startSeed(options.seed, k), control, run);
            } catch (const std::exception& failure) {
                run.ok = false;
                run.messages.push_back(failure.what());
            }
            if (control) control->startFinished(total);
        }
    };
    {
        std::vector<std::jthread> workers;
        const int count = workerCount(options, starts.size());
        for (int w = 1; w < count; ++w) workers.emplace_back(work);
        work(); // the calling thread is one of the workers
    }
    result.stopped = control && control->stopRequested();
    rank(result);
    return result;
}

} // namespace ferinax
