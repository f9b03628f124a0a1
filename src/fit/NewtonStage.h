#pragma once
// The Newton stage of "Newton": Newton steps from CurrentPoint with a Hessian and gradient from
// forward differences of the objective.

#include <vector>

namespace ferinax {

class CoordOptim;

enum class NewtonStageEnd {
    Converged, // the relative change fell below 1e-4 per parameter, or 101 steps were taken
    Fallback,  // a floating-point failure or too many limit hits: PreviousValues in the result
    Stopped,   // PreviousValues in the result; no polish follows
    FormulaError,
};

// Counts the steps taken in `steps`. CurrentPoint is left where the stage ended; the polish
// starts from there unless the stage was stopped.
NewtonStageEnd NewtonStage(CoordOptim& engine, int P, std::vector<double>& result, int& steps);

// The value x of a parameter after a Newton step from `old`, with the stage's limit rules: a
// step above the upper limit is taken back to it only when `old` was already above it (0
// becomes 1e-12), a step below the lower limit only when `old` was under the upper limit (0
// becomes 1e-13). Each of these counts a hit in `hits`.
double NewtonLimits(double old, double x, double upper, double lower, int& hits);

// The difference step of parameter value x: 1e-4 x (signed), or 1e-8 when x is 0.
inline double differenceStep(double x) {
    return x != 0 ? 1e-4 * x : 1e-8;
}

} // namespace ferinax
