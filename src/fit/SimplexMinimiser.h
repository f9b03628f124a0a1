#pragma once
// "NM Simp": a random-start, box-constrained simplex search of the "complex" kind. It keeps
// P + E vertices, reflects the worst through the centroid of the others (coefficient 1.3, halved
// until the trial lies inside the limits and is no worse than the worst vertex) and shrinks the
// set towards the best vertex when halving fails too often. It never expands or contracts.
//
// The same routine polishes the results of other minimisers: with PolishMode set, the vertices
// start within +-4 % of PolishCenter and no progress is shown.

#include <span>
#include <vector>

namespace ferinax {

class CoordOptim;

inline constexpr const char* StoppedByUserMessage = "Fitting is stopped by user";

// P parameters, E extra vertices, at most T halvings per iteration. The caller sets
// MaxIterations, the limits and, for a polish, PolishCenter and PolishMode. `result` receives the
// centroid of every iteration; before the first it keeps what the caller put there.
// IterationCount receives the number of completed iterations. Returns early, silently, on a
// formula error, and with the message "Fitting is stopped by user" when StopRequested is set.
void SimplexMinimiser(CoordOptim& engine, int P, int E, int T, std::vector<double>& result);

// The mean relative spread of the vertices around the centroid c:
// (1/P) * sum_i [ sum_k |x_ki - c_i| / (V * c_i) ], the division by the signed c_i. A coordinate
// whose centroid is 0 counts 0 when every vertex agrees with it and +infinity otherwise.
double ConvergenceSpread(std::span<const double> vertices, int V, int P, std::span<const double> c);

} // namespace ferinax
