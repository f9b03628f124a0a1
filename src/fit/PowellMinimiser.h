#pragma once
// "Powell": a direction-set search on CurrentPoint. Every iteration starts from fresh
// directions along the coordinate axes, scaled by the current parameter values, searches along
// each with a bracketing line search of its own, searches once more along the iteration's net
// displacement and clips the point to the limits. The simplex polish (PolishMode) that follows
// gives the result.

#include <vector>

namespace ferinax {

class CoordOptim;

// Iterates from CurrentPoint at most MaxIterations times, then polishes; the polish's last
// centroid goes into `result`. Returns the number of iterations begun (also left in
// IterationCount). Stop returns the point at the start of the current iteration, unpolished; a
// formula error returns at once, `result` as it was.
int Powell(CoordOptim& engine, int P, std::vector<double>& result);

} // namespace ferinax
