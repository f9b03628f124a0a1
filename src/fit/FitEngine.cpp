/*
 * Evaluates the objective that the minimisers lower. prepare sizes the vectors and copies the
 * data, and has to run before Objective, which picks a vector, tries the sweep over all
 * frequencies and falls back to the point-by-point path when the sweep declines. Both paths share
 * the limits, FitFunction and ResidualMode, and leave either a sum in the result or one term per
 * point in ResidualVector.
 */
#include "fit/FitEngine.h"

#include "fit/FitLimits.h"
#include "model/UFormulaCalc.h"

namespace ferinax {
namespace {

FitCallbacks& silentCallbacks() {
    static SilentFitCallbacks callbacks;
    return callbacks;
}

} // namespace

CoordOptim::CoordOptim(FitCallbacks* callbacks) {
    setCallbacks(callbacks);
}

void CoordOptim::setCallbacks(FitCallbacks* callbacks) {
    // A null pointer selects the shared silent object, so m_callbacks is never null and the
    // forwarding methods can use it unchecked.
    m_callbacks = callbacks ? callbacks : &silentCallbacks();
}

void CoordOptim::prepare(const CircuitForm& form, const Spectrum& measured,
                         UFormulaCalc* evaluator) {
    circuit = form;
    formulas = evaluator;
    ParamCount = form.ParamCount;
    PointCount = static_cast<int>(measured.size());
    const auto P = static_cast<std::size_t>(ParamCount);
    const auto N = static_cast<std::size_t>(PointCount);

    for (auto* vector :
         {&UpperLimit, &LowerLimit, &CurrentPoint, &TrialPoint, &ResultValues, &PolishCenter})
        vector->assign(P, 0.0);
    // One slot more than the count because indices start at 1: with P = 4 the vector has five
    // elements, and index 0 stays unused.
    OneBasedPoint.assign(P + 1, 0.0);
    ResidualVector.assign(N + 1, 0.0);

    omega.assign(measured.frequency.begin(), measured.frequency.end());
    measuredRe.assign(measured.re.begin(), measured.re.end());
    measuredNegIm.assign(measured.negIm.begin(), measured.negIm.end());
    guardedNodes.size(form.elementCount);
    plainNodes.size(form.elementCount);
    guardedSweep.prepare(form, omega, evaluator);
    plainSweep.prepare(form, omega, evaluator);
    ObjectiveValue = 0;
    objectiveCalls = 0;
    IterationCount = 0;
    PolishMode = false;
}

bool CoordOptim::FormulaError() const {
    return formulas && formulas->FormulaError();
}

bool CoordOptim::outsideLimits() const {
    for (int k = 0; k < ParamCount; ++k) {
        const double x = CurrentPoint[k];
        if (aboveUpperLimit(x, UpperLimit[k]) || belowLowerLimit(x, LowerLimit[k])) return true;
    }
    return false;
}

void CoordOptim::Objective(Evaluated which, double& result) {
    if (FormulaError()) return;
    // Counted after the formula check, so a call that returns at once adds nothing to the cost
    // measure.
    ++objectiveCalls;
    std::vector<double>& point = which == Evaluated::CurrentPoint ? CurrentPoint : TrialPoint;
    if (!sweptObjective(point, result)) pointByPointObjective(point, result);
}

void CoordOptim::setEvaluationPath(EvaluationPath path) {
    // Both sweeps get the same path, since evaluationPath reads guardedSweep alone and has to
    // speak for both.
    guardedSweep.path = path;
    plainSweep.path = path;
}

double CoordOptim::penalty() const {
    // The residuals get squared in minimisedObjective: 1e150 becomes 1e300, which still fits in a
    // double.
    return FitFunction == Weighting::Unweighted ? UnweightedPenalty : WeightedPenalty;
}

bool CoordOptim::sweptObjective(std::vector<double>& point, double& result) {
    // Declining before anything is written to the result or ResidualVector lets
    // pointByPointObjective start afresh.
    if (!guardedSweep.evaluateGuarded(point)) return false;
    const std::span<const double> re = guardedSweep.re(), negIm = guardedSweep.negIm();
    result = 0;
    if (!ResidualMode) {
        for (int j = 0; j < PointCount; ++j)
            result += weightedTerm(FitFunction, measuredRe[j], measuredNegIm[j], {re[j], negIm[j]});
        return true;
    }
    // The guards act at the first point, so the vector is the same after every point.
    const bool outside = outsideLimits();
    for (int j = 0; j < PointCount; ++j)
        ResidualVector[j + 1] =
            outside ? penalty()
                    : weightedTerm(FitFunction, measuredRe[j], measuredNegIm[j], {re[j], negIm[j]});
    return true;
}

void CoordOptim::pointByPointObjective(std::vector<double>& point, double& result) {
    result = 0;
    for (int j = 0; j < PointCount; ++j) {
        const ImpedancePair z = evaluateGuarded(point, circuit, omega[j], guardedNodes, formulas);
        const double t = weightedTerm(FitFunction, measuredRe[j], measuredNegIm[j], z);
        if (!ResidualMode) {
            result += t;
        } else {
            // The guards of this point's evaluation may have moved CurrentPoint back inside.
            ResidualVector[j + 1] = outsideLimits() ? penalty() : t;
        }
    }
}

} // namespace ferinax
