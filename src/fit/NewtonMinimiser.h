#pragma once
// "Newton": three stages on CurrentPoint. A coordinate stage searches along each parameter in
// turn with step halving, sweep after sweep until the point settles; a Newton stage takes at
// most 101 Newton steps with a finite-difference Hessian and gradient and the Gauss-Jordan
// inverse of GJrt; the simplex polish (PolishMode) then gives the result.

#include <vector>

namespace ferinax {

class CoordOptim;

// The counts shown after the fit as "sweeps+steps".
struct NewtonCounts {
    int sweeps = 0; // coordinate sweeps
    int steps = 0;  // Newton steps
};

// Fits from CurrentPoint, reading the limits, StopRequested, FormulaError and PreviousValues,
// and leaves the polish's last centroid in `result`. Stop in the coordinate stage returns the
// current point, Stop in the Newton stage PreviousValues, both unpolished. A formula error
// returns at once.
NewtonCounts Newton(CoordOptim& engine, int P, std::vector<double>& result);

} // namespace ferinax
