#pragma once
// The last stage of "Powell" and "Newton": the simplex in PolishMode, its first vertices within
// +-4 % of the point those minimisers reached.

#include <vector>

namespace ferinax {

class CoordOptim;

// Runs SimplexMinimiser(P, 3, 100) for at most 10000 iterations around `centre` and copies its
// last centroid into `result` (the centre itself when Stop comes before its first iteration).
// MaxIterations and IterationCount are left as the simplex leaves them.
void SimplexPolish(CoordOptim& engine, int P, const std::vector<double>& centre,
                   std::vector<double>& result);

} // namespace ferinax
