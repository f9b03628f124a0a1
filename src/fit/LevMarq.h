#pragma once
// "LevMarq", the default algorithm: nonlinear least squares over the data points with MINPACK's
// LMDER (Levenberg-Marquardt with a bound on the scaled step, QR with column pivoting, the
// damped least-squares solve and the search for the Levenberg-Marquardt parameter), run on
// OneBasedPoint[1..P]. A parameter fixed by equal limits is left out of the solver and keeps its
// starting value exactly.
//
// The solver is driven one outer iteration at a time, so that every iteration first counts
// itself in IterationCount and lets the window process its messages (where Stop is pressed).
// The fit repeats the solver from the point reached for as long as a call ends by its limit of
// accepted steps.

#include <string>

#include "model/Impedance.h"

namespace ferinax {

class CoordOptim;

struct LevMarqOptions {
    double gtol = 1e-9;  // cosine between the residuals and each Jacobian column
    double ftol = 1e-5;  // relative reduction of the sum of squares, actual and predicted
    double xtol = 1e-14; // step bound relative to the scaled norm of x
    int maxIts = 250;    // accepted steps per call; 0: no limit
    double factor = 100; // initial step bound: factor * scaled norm of x (factor itself for 0)
};

// MINPACK's info values.
enum class LevMarqInfo : int {
    InvalidArguments = -1, // n <= 0, m < n or a tolerance below 0
    Ended = 0,             // by Stop, a formula error or a value that is not finite
    Reduction = 1,         // ftol
    Step = 2,              // xtol
    ReductionAndStep = 3,  // both
    Gradient = 4,          // gtol
    IterationLimit = 5,
    FtolTooSmall = 6,
    XtolTooSmall = 7,
    GtolTooSmall = 8,
};

struct LevMarqSummary {
    LevMarqInfo info = LevMarqInfo::Ended;
    // Ok, or why the call ended at a value that is not finite.
    Evaluation floatingPoint = Evaluation::Ok;
};

// One call of the solver on OneBasedPoint[1..P], which afterwards holds the last accepted point.
// IterationCount grows by one at the start of every outer iteration (before the Jacobian), where
// the checkpoint runs too. The outer loop runs only while StopRequested and the
// formula error are both clear.
LevMarqSummary LevMarqSolve(CoordOptim& engine, const LevMarqOptions& options = {});

// "LevMarq" as the fit command runs it: progress 10, 30, 60, 90 before calls 1 to 4 and 95 at the
// end; a call whose count reaches maxIts - 1 (249 outer iterations give the 250th accepted step)
// is followed by another from the point reached, unless Stop was pressed. A value that is not
// finite ends the fit at the last accepted point with its message. Returns Memo1 line 6:
// "number of iterations =" and (calls - 1) * maxIts + the count of the last call.
std::string LevMarqFit(CoordOptim& engine, const LevMarqOptions& options = {});

} // namespace ferinax
