// Steps of "Fit Model" before the window enters its fitting state.
#include <cassert>
#include <cstdint>
#include <limits>

#include "common/NumberText.h"
#include "fit/FitCommand.h"
#include "fit/Minimisers.h"
#include "model/UFormulaCalc.h"

namespace ferinax {
namespace {

// The vertex count P + E of the simplex must stay within 2 ... 65535.
constexpr int MaxVertices = std::numeric_limits<std::uint16_t>::max();

// A weighting that divides by a measured value cannot use a point where that value is 0.
std::optional<std::string> zeroPointMessage(const Spectrum& data, Weighting weighting) {
    for (std::size_t k = 0; k < data.size(); ++k) {
        const double re = data.re[k], negIm = data.negIm[k];
        if (weighting == Weighting::Amplitude && re * re + negIm * negIm == 0)
            return "The data hold a point with |Z| = 0 (point " + std::to_string(k + 1) +
                   "): it cannot be fitted with the Amplitude weighting";
        if (weighting == Weighting::Parametric && (re * re == 0 || negIm * negIm == 0))
            return "The data hold a point with ReZ = 0 or -ImZ = 0 (point " +
                   std::to_string(k + 1) + "): it cannot be fitted with the Parametric weighting";
    }
    return std::nullopt;
}

Outcome<const Minimiser*> chooseMinimiser(const std::string& name) {
    const Minimiser* minimiser = findMinimiser(name);
    if (!minimiser) return fail("Unknown fitting algorithm \"" + name + "\"");
    if (!minimiser->run) return fail("The fitting algorithm \"" + name + "\" is not built yet");
    return minimiser;
}

} // namespace

void readLimits(const ParameterTable& table, int P, CoordOptim& engine, std::vector<double>& upper,
                std::vector<double>& lower) {
    upper.assign(static_cast<std::size_t>(P), 0.0);
    lower.assign(static_cast<std::size_t>(P), 0.0);
    for (int row = 1; row <= P; ++row) {
        const auto u = parseReal(table.cell(TableColumn::Upper, row));
        if (u) upper[row - 1] = *u;
        const auto l = u ? parseReal(table.cell(TableColumn::Lower, row)) : std::nullopt;
        if (!u || !l) {
            engine.showMessage(LimitsError);
            return;
        }
        lower[row - 1] = *l;
    }
}

Outcome<FitPlan> validateFit(const FitSettings& settings, const FitContext& context) {
    CoordOptim& engine = context.engine;
    context.formulas.clearFormulaError();
    engine.StopRequested = false;
    if (context.experimental.empty()) return fail("data to fit?");
    engine.ResidualMode = false;

    FitPlan plan;
    plan.ParamCount = context.circuit.ParamCount;
    plan.PointCount = static_cast<int>(context.experimental.size());
    // The table is rebuilt with the circuit: one row per parameter.
    assert(context.table.parameterRows() == plan.ParamCount);

    const bool powell = settings.FitAlgorithm == "Powell";
    const auto iterations = parseInteger(powell ? settings.powellIterations : settings.iterations);
    if (!iterations) return fail("Number of iterations error");
    plan.MaxIterations = *iterations;
    const auto plus = parseInteger(settings.plusPoints);
    const long long vertices = plus ? static_cast<long long>(plan.ParamCount) + *plus : 0;
    if (!plus || vertices < 2 || vertices > MaxVertices) return fail("Plus points error");
    plan.plusPoints = *plus;
    const auto tries = parseInteger(settings.triesLimit);
    if (!tries) return fail("Max. div. error");
    plan.triesLimit = *tries;

    const auto n = parseInteger(settings.UParamCount);
    if (!n) return fail("Invalid number of U-element parameters");
    plan.UParamCount = *n;
    if (context.circuit.hasUElement()) {
        if (auto message = checkUParamCount(settings.ReFormula, settings.ImFormula, *n))
            return fail(*message);
    }

    readLimits(context.table, plan.ParamCount, engine, plan.UpperLimit, plan.LowerLimit);
    if (!(plan.PointCount > plan.ParamCount + 1))
        return fail("Number of data points must be > than number of parameters");
    plan.FitFunction = settings.FitFunction;
    if (auto message = zeroPointMessage(context.experimental, plan.FitFunction))
        return fail(*message);

    auto minimiser = chooseMinimiser(settings.FitAlgorithm);
    if (!minimiser) return fail(minimiser.message());
    plan.minimiser = *minimiser;
    return plan;
}

} // namespace ferinax
