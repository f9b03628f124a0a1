/*
 * Gives minimisers with different signatures one common call and finds them by name. A caller
 * looks up an entry, prepares the engine as its flags ask, then calls `run`, which works on that
 * engine in place and hands back only the iteration text.
 */
#include "fit/Minimisers.h"

#include <array>

#include "fit/FitEngine.h"
#include "fit/FitPlan.h"
#include "fit/LbfgsMinimiser.h"
#include "fit/LevMarq.h"
#include "fit/NewtonMinimiser.h"
#include "fit/PowellMinimiser.h"
#include "fit/PrincipalAxis.h"
#include "fit/SimplexMinimiser.h"

namespace ferinax {
namespace {

std::optional<std::string> runSimplex(CoordOptim& engine, const FitPlan& plan) {
    SimplexMinimiser(engine, engine.ParamCount, plan.plusPoints, plan.triesLimit,
                     engine.ResultValues);
    // Read from the engine, so only valid once the search has run.
    return "number of iterations = " + std::to_string(engine.IterationCount);
}

std::optional<std::string> runPowell(CoordOptim& engine, const FitPlan&) {
    // Counts iterations begun: a Stop seen on entering the third gives 3, though two were
    // completed.
    const int iterations = Powell(engine, engine.ParamCount, engine.ResultValues);
    return "number of iterations = " + std::to_string(iterations);
}

// "sweeps+steps"
std::optional<std::string> runNewton(CoordOptim& engine, const FitPlan&) {
    const NewtonCounts counts = Newton(engine, engine.ParamCount, engine.ResultValues);
    // Four sweeps and seven Newton steps read "4+7"; a sweep cut short by Stop is not counted.
    return "number of iterations = " + std::to_string(counts.sweeps) + "+" +
           std::to_string(counts.steps);
}

std::optional<std::string> runLevMarq(CoordOptim& engine, const FitPlan&) {
    return LevMarqFit(engine);
}

std::optional<std::string> runPrincipalAxis(CoordOptim& engine, const FitPlan&) {
    // A formula error gives an empty string, which still counts as a value, unlike `nullopt`.
    return PrincipalAxisFit(engine);
}

// "LBFG" leaves Memo1's iteration line as it was.
std::optional<std::string> runLbfgs(CoordOptim& engine, const FitPlan&) {
    LbfgsFit(engine);
    return std::nullopt;
}

// Fields are positional; entries that omit the last two flags get false for both.
const std::array<Minimiser, 6> Minimisers = {{
    {"NM Simp", false, false, runSimplex},
    {"Powell", true, false, runPowell},
    {"LevMarq", true, true, runLevMarq, true, true},
    {"Newton", true, false, runNewton},
    {"PAM", true, true, runPrincipalAxis},
    {"LBFG", true, true, runLbfgs},
}};

} // namespace

// The pointer refers to the static table, so callers never free it. Case matters: "powell" gives
// null.
const Minimiser* findMinimiser(std::string_view FitAlgorithm) {
    for (const Minimiser& m : Minimisers)
        if (FitAlgorithm == m.name) return &m;
    return nullptr;
}

} // namespace ferinax
