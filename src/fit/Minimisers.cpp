#include "fit/Minimisers.h"

#include <array>

#include "fit/CoordOptim.h"
#include "fit/FitPlan.h"
#include "fit/SimplexMinimiser.h"

namespace ferinax {
namespace {

std::optional<std::string> runSimplex(CoordOptim& engine, const FitPlan& plan) {
    SimplexMinimiser(engine, engine.ParamCount, plan.plusPoints, plan.triesLimit,
                     engine.ResultValues);
    return "number of iterations = " + std::to_string(engine.IterationCount);
}

const std::array<Minimiser, 6> Minimisers = {{
    {"NM Simp", false, false, runSimplex},
    {"Powell", true, false, nullptr},
    {"LevMarq", true, true, nullptr},
    {"Newton", true, false, nullptr},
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
