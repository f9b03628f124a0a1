#pragma once
// A fit from many starting points: the same minimiser run from K points spread over the limits,
// each start in an engine of its own on a pool of worker threads, keeping the best result.
//
// The starting points are drawn before any thread runs, and every start owns its engine, its
// formula evaluator and its random seed, so the results do not depend on how many workers ran
// them or in which order they finished.

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "data/Spectrum.h"
#include "fit/FitPlan.h"
#include "model/CircuitForm.h"

namespace ferinax {

struct ManyStartsOptions {
    int starts = 20;
    std::uint64_t seed = 1; // of the starting points and of each start's own random generator
    int workers = 0;        // 0: one per core
};

// Watches and stops a running set of starts from another thread (a window's, say). One control
// serves one run: a Stop asked for before the run begins is kept.
class ManyStartsControl {
  public:
    // Every start still running ends at its minimiser's next check; no further start begins.
    void requestStop() { m_stop = true; }
    bool stopRequested() const { return m_stop; }
    // Starts finished so far, for a progress bar polled by a timer.
    int finished() const { return m_finished; }

    // Called after every finished start with (finished, total), on the worker thread that ran
    // it; calls never overlap. A window passes the numbers on to its own thread.
    std::function<void(int finished, int total)> onStartFinished;

    // Used by the runner.
    void startFinished(int total);

  private:
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_finished{0};
    std::mutex m_report;
};

// One start and where it ended.
struct StartRun {
    std::vector<double> start;  // table order
    std::vector<double> result; // the point reached
    // The objective the minimiser minimises at `result`: the sum of the squared per-point terms
    // for "LevMarq", the sum of the terms for the others.
    double objective = std::numeric_limits<double>::infinity();
    bool ran = false; // false for a start that a Stop kept from beginning
    bool ok = false;  // ran and reached a finite objective
    std::optional<std::string> iterationLine;
    std::vector<std::string> messages; // what the minimiser would have shown
};

struct ManyStartsResult {
    std::vector<StartRun> runs; // in start order; start 0 is the table's own values
    int best = -1;              // index of the best run; -1 when no run succeeded
    // Runs whose objective is within SameValueTolerance (relative) of the best one.
    int reachedBest = 0;
    int finished = 0;
    bool stopped = false;

    const StartRun* bestRun() const { return best < 0 ? nullptr : &runs[best]; }
};

inline constexpr double SameValueTolerance = 1e-6;

// `count` starting points: first `tableStart` itself, then points whose free parameters are drawn
// log-uniformly between the limits where both are positive and uniformly otherwise; a fixed
// parameter (equal limits) keeps its value. A drawn 0 becomes 1e-8, as a table value of 0 does.
std::vector<std::vector<double>> spreadStarts(const std::vector<double>& tableStart,
                                              const std::vector<double>& upper,
                                              const std::vector<double>& lower, int count,
                                              std::uint64_t seed);

// What every start fits: the circuit, the data, the validated plan (its limits included) and the
// U element's formulas.
struct StartProblem {
    const CircuitForm& circuit;
    const Spectrum& measured;
    const FitPlan& plan;
    std::string ReFormula = "P1";
    std::string ImFormula = "0";
    char formulaSeparator = '.';
    EvaluationPath path = EvaluationPath::Sweep;
};

// Runs the plan's minimiser from every point on `options.workers` threads (the calling thread
// waits) and ranks the runs. `control` may be null.
ManyStartsResult runManyStarts(const StartProblem& problem,
                               const std::vector<std::vector<double>>& starts,
                               const ManyStartsOptions& options, ManyStartsControl* control);

} // namespace ferinax
