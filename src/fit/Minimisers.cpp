#include "fit/Minimisers.h"

#include <array>

#include "fit/CoordOptim.h"
#include "fit/FitPlan.h"
#include "fit/NewtonMinimiser.h"
#include "fit/PowellMinimiser.h"
#include "fit/SimplexMinimiser.h"

namespace ferinax {
namespace {

std::optional<std::string> runSimplex(CoordOptim& engine, const FitPlan& plan) {
    SimplexMinimiser(engine, engine.ParamCount, plan.plusPoints, plan.triesLimit,
                     engine.ResultValues);
    return "number of iterations = " + std::to_string(engine.IterationCount);
}

std::optional<std::string> runPowell(CoordOptim& engine, const FitPlan&) {
    const int iterations = Powell(engine, engine.ParamCount, engine.ResultValues);
    return "number of iterations = " + std::to_string(iterations);
}

// "sweeps+steps"
std::optional<std::string> runNewton(CoordOptim& engine, const FitPlan&) {
    const NewtonCounts counts = Newton(engine, engine.ParamCount, engine.ResultValues);
    return "number of iterations = " + std::to_string(counts.sweeps) + "+" +
           std::to_string(counts.steps);
}

const std::array<Minimiser, 6> Minimisers = {{
    {"NM Simp", false, false, runSimplex},
    {"Powell", true, false, runPowell},
    {"LevMarq", true, true, nullptr},
    {"Newton", true, false, runNewton},
    {"PAM", true, true, nullptr},
    {"LBFG", true, true, nullptr},
}};

} // namespace

const Minimiser* findMinimiser(std::string_view FitAlgorithm) {
    for (const Minimiser& m : Minimisers)
        if (FitAlgorithm == m.name) return &m;
    return nullptr;
}

} // namespace ferinax
