#include "fit/NewtonMinimiser.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "fit/FitEngine.h"
#include "fit/NewtonStage.h"
#include "fit/SimplexPolish.h"

namespace ferinax {
namespace {

constexpr double FirstFraction = 0.6;    // halved before the first try: 30 % of the value
constexpr double LastFraction = 0.00015; // 12 halvings: the last try moves 0.0146 %
constexpr double ZeroAfterSweep = 1e-11; // what a value of exactly 0 becomes after a sweep
constexpr double SettledChange = 0.001;  // mean relative change of a settled sweep
constexpr int StartProgress = 10;
constexpr int NewtonProgress = 80;

enum class SweepEnd { Continue, Settled, Stopped, FormulaError };

// One parameter's search; false when Stop was seen (x is then the result).
//   sigma = sign(F(x) - F(x + h e_i)), and x_i = x0 + |x0| s sigma for s = 0.3, 0.15, ... until
//   F improves on F(x) or s < 0.00015. The last try stays, improved or not.
bool searchCoordinate(CoordOptim& e, int i, std::vector<double>& result) {
    std::vector<double>& x = e.CurrentPoint;
    e.checkpoint();
    if (e.StopRequested) {
        result = x;
        return false;
    }
    const double x0 = x[i];
    e.Objective(Evaluated::CurrentPoint, e.ObjectiveValue);
    const double f0 = e.ObjectiveValue;
    x[i] = x0 + differenceStep(x0);
    e.Objective(Evaluated::CurrentPoint, e.ObjectiveValue);
    const double f1 = e.ObjectiveValue;
    // Values that are not numbers compare neither way: the parameter does not move.
    const double sigma = f0 > f1 ? 1 : (f0 < f1 ? -1 : 0);
    x[i] = x0;

    double s = FirstFraction, f = 0;
    do {
        if (e.StopRequested) {
            result = x;
            return false;
        }
        e.checkpoint();
        s /= 2;
        x[i] = x0 + std::fabs(x0) * s * sigma;
        e.Objective(Evaluated::CurrentPoint, e.ObjectiveValue);
        f = e.ObjectiveValue;
    } while (!(f < f0) && s >= LastFraction);
    return true;
}

// Limits, then 0 -> 1e-11. Infinities left by an overflowed try come back on the limits.
void clipSweep(CoordOptim& e, int P) {
    std::vector<double>& x = e.CurrentPoint;
    for (int i = 0; i < P; ++i) {
        if (x[i] > e.UpperLimit[i]) x[i] = e.UpperLimit[i];
        if (x[i] < e.LowerLimit[i]) x[i] = e.LowerLimit[i];
        if (x[i] == 0) x[i] = ZeroAfterSweep;
    }
}

// The sweep's start is kept in TrialPoint, which this minimiser evaluates never.
//   m = (1/P) sum_i |(x_i - start_i) / start_i| < 0.001 settles the stage.
SweepEnd sweep(CoordOptim& e, int P, std::vector<double>& result) {
    if (e.FormulaError()) return SweepEnd::FormulaError;
    std::vector<double>& start = e.TrialPoint;
    start = e.CurrentPoint;
    for (int i = 0; i < P; ++i)
        if (!searchCoordinate(e, i, result)) return SweepEnd::Stopped;
    clipSweep(e, P);
    double m = 0;
    for (int i = 0; i < P; ++i) m += std::fabs((e.CurrentPoint[i] - start[i]) / start[i]);
    return m / P < SettledChange ? SweepEnd::Settled : SweepEnd::Continue;
}

} // namespace

NewtonCounts Newton(CoordOptim& e, int P, std::vector<double>& result) {
    assert(std::all_of(e.CurrentPoint.begin(), e.CurrentPoint.end(),
                       [](double v) { return std::isfinite(v); }));
    NewtonCounts counts;
    e.setProgress(StartProgress);
    // No limit on the sweeps: a settled point ends them. An objective without a value moves
    // no parameter (sigma = 0), so its sweep settles at once.
    SweepEnd end = SweepEnd::Continue;
    while (end == SweepEnd::Continue) {
        end = sweep(e, P, result);
        if (end == SweepEnd::Continue || end == SweepEnd::Settled) ++counts.sweeps;
    }
    if (end != SweepEnd::Settled) return counts;

    e.setProgress(NewtonProgress);
    e.checkpoint();
    if (e.FormulaError()) return counts;
    const NewtonStageEnd stage = NewtonStage(e, P, result, counts.steps);
    if (stage == NewtonStageEnd::Stopped || stage == NewtonStageEnd::FormulaError) return counts;
    SimplexPolish(e, P, e.CurrentPoint, result);
    return counts;
}

} // namespace ferinax
