// "Fit from Many Starts": the minimiser from many points, the best result through the fit's steps.
#include <algorithm>

#include "fit/FitCommand.h"
#include "fit/FitSteps.h"
#include "fit/Minimisers.h"
#include "model/UFormulaCalc.h"

namespace ferinax {

Outcome<FitResult> runFitFromManyStarts(const FitSettings& settings, const FitPlan& plan,
                                        const FitContext& c, const ManyStartsOptions& options,
                                        ManyStartsControl* control) {
    CoordOptim& e = c.engine;
    if (auto prepared = prepareEngine(settings, plan, c); !prepared)
        return fail(prepared.message());
    // "NM Simp" reads no starting point; its runs differ by their random seeds alone.
    const std::vector<double>& tableStart =
        plan.minimiser->startsFromTable ? e.CurrentPoint : e.PreviousValues;
    // The limits as the engine holds them (read again after the starting point).
    FitPlan startPlan = plan;
    startPlan.UpperLimit = e.UpperLimit;
    startPlan.LowerLimit = e.LowerLimit;
    const auto starts =
        spreadStarts(tableStart, e.UpperLimit, e.LowerLimit, options.starts, options.seed);
    const StartProblem problem{c.circuit,          c.experimental,
                               startPlan,          settings.ReFormula,
                               settings.ImFormula, c.formulas.decimalSeparator()};
    if (control) control->reset();
    ManyStartsResult runs = runManyStarts(problem, starts, options, control);

    const StartRun* best = runs.bestRun();
    if (!best) {
        for (const StartRun& run : runs.runs)
            if (!run.messages.empty()) return fail(run.messages.front());
        return fail("No start reached a result");
    }
    for (const std::string& message : best->messages) e.showMessage(message);
    std::copy(best->result.begin(), best->result.end(), e.ResultValues.begin());
    if (plan.minimiser->usesOneBasedPoint)
        std::copy(best->result.begin(), best->result.end(), e.OneBasedPoint.begin() + 1);

    FitResult result;
    result.FitFragmentBounds = settings.fragment;
    result.iterationLine = best->iterationLine;
    result.manyStarts = std::move(runs);
    return finishFit(settings, c, std::move(result));
}

} // namespace ferinax
