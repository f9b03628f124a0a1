#pragma once
// "PAM": Brent's principal-axis method (praxis) on OneBasedPoint[1..P], repeated in passes from
// the point the previous pass reached. A project file can name it; the algorithm box cannot.
//
// Every objective evaluation is followed by a checkpoint, and the absolute difference between
// it and the evaluation before it is kept (0 before the first). Passes are repeated until that
// difference divided by N is below the pass tolerance, or more than maxPasses passes have run,
// or Stop was pressed (read between passes only).

#include <string>

namespace ferinax {

class CoordOptim;

struct PrincipalAxisOptions {
    double t0 = 1e-7;            // praxis tolerance on x: |x - x0| < t0 + sqrt(eps) |x|
    double h0 = 1.0;             // praxis maximum step
    double passTolerance = 1e-7; // on |F_last - F_before| / N after a pass
    int maxPasses = 300;
    // A pass of more evaluations than this per free parameter ends where it is. Praxis needs
    // two free parameters to end on its own; with one it would search forever.
    int evaluationsPerParameter = 1000;
};

// Parameters fixed by equal limits keep their starting values: praxis moves only the others.
// Progress 10, 30, 60, 90 after passes 30, 90, 180, 270. A formula error ends the fit; a value
// that is not finite ends it at the best point found, with its message. Returns Memo1 line 6:
// "number of iterations =" and passes - 1.
std::string PrincipalAxisFit(CoordOptim& engine, const PrincipalAxisOptions& options = {});

} // namespace ferinax
