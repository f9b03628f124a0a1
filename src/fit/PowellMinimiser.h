#pragma once
// "Powell": a direction-set search on CurrentPoint. Every iteration starts from fresh
// directions along the coordinate axes, scaled by the current parameter values, searches along
// each with a bracketing line search of its own, searches once more along the iteration's net
// displacement and clips the point to the limits. The simplex polish (PolishMode) that follows
// gives the result.

#include <span>
#include <vector>

namespace ferinax {

class CoordOptim;

// Iterates from CurrentPoint at most MaxIterations times, then polishes; the polish's last
// centroid goes into `result`. Returns the number of iterations begun (also left in
// IterationCount). Stop returns the point at the start of the current iteration, unpolished; a
// formula error returns at once, `result` as it was.
int Powell(CoordOptim& engine, int P, std::vector<double>& result);

// The step t along `direction` from CurrentPoint (which it leaves as it is; trial points are
// built in TrialPoint): the better of t = +-0.1 (+0.1 on a tie) is extrapolated away from the
// worse one until the bracket is narrower than 0.001 or the extrapolation shrinks below 0.005.
// It never evaluates t = 0, so its step may lead to a worse point. Returns 0 at once on a
// formula error.
double LineSearch(CoordOptim& engine, std::span<const double> direction);

} // namespace ferinax
