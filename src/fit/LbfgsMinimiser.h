#pragma once
// "LBFG": ALGLIB's limited-memory BFGS minimiser on OneBasedPoint[1..P], one call of at most ten
// iterations with a forward-difference gradient. A project file can name it; the algorithm box
// cannot. It leaves Memo1's iteration line as it was.

namespace ferinax {

class CoordOptim;

struct LbfgsOptions {
    double epsg = 1e-11; // scaled gradient norm
    double epsf = 0.001; // |F(k+1) - F(k)| <= epsf * max(|F(k)|, |F(k+1)|, 1)
    double epsx = 1e-11; // scaled step norm
    int maxIts = 10;
    // Forward-difference step h = relativeStep * x_i; zeroStep where x_i is 0.
    double relativeStep = 1e-4;
    double zeroStep = 1e-8;
};

// Corrections kept: P - 1, at least the one the library needs.
int lbfgsCorrections(int P);

// The gradient g_i = (F(x + h e_i) - F(x)) / h for every parameter not fixed by equal limits; 0
// for a fixed one, so the method never moves it. The checkpoint runs once per
// iteration, where Stop ends the run at the point reached. A formula error ends the fit; a value
// that is not finite ends it at the last iteration's point, with its message.
void LbfgsFit(CoordOptim& engine, const LbfgsOptions& options = {});

} // namespace ferinax
