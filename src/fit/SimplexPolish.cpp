#include "fit/SimplexPolish.h"

#include "fit/FitEngine.h"
#include "fit/SimplexMinimiser.h"

namespace ferinax {
namespace {

constexpr int PolishPlusPoints = 3;
constexpr int PolishTries = 100;
constexpr int PolishIterations = 10000;

} // namespace

void SimplexPolish(CoordOptim& engine, int P, const std::vector<double>& centre,
                   std::vector<double>& result) {
    engine.PolishCenter = centre;
    engine.MaxIterations = PolishIterations;
    // The simplex leaves its result vector untouched until its first iteration.
    std::vector<double> scratch = centre;
    engine.PolishMode = true;
    SimplexMinimiser(engine, P, PolishPlusPoints, PolishTries, scratch);
    engine.PolishMode = false;
    result = scratch;
}

} // namespace ferinax
