#include "fit/LevMarq.h"

#include <algorithm>
#include <array>
#include <limits>

#include <unsupported/Eigen/NonLinearOptimization>

#include "fit/FitEngine.h"
#include "fit/LevMarqResiduals.h"

namespace ferinax {
namespace {

using Solver = Eigen::LevenbergMarquardt<LevMarqResiduals>;
namespace LmStatus = Eigen::LevenbergMarquardtSpace;

LevMarqInfo infoOf(LmStatus::Status status) {
    switch (status) {
    case LmStatus::ImproperInputParameters:
        return LevMarqInfo::InvalidArguments;
    case LmStatus::RelativeReductionTooSmall:
        return LevMarqInfo::Reduction;
    case LmStatus::RelativeErrorTooSmall:
        return LevMarqInfo::Step;
    case LmStatus::RelativeErrorAndReductionTooSmall:
        return LevMarqInfo::ReductionAndStep;
    case LmStatus::CosinusTooSmall:
        return LevMarqInfo::Gradient;
    case LmStatus::TooManyFunctionEvaluation:
        return LevMarqInfo::IterationLimit;
    case LmStatus::FtolTooSmall:
        return LevMarqInfo::FtolTooSmall;
    case LmStatus::XtolTooSmall:
        return LevMarqInfo::XtolTooSmall;
    case LmStatus::GtolTooSmall:
        return LevMarqInfo::GtolTooSmall;
    default:
        return LevMarqInfo::Ended;
    }
}

void configure(Solver& solver, const LevMarqOptions& options) {
    solver.parameters.gtol = options.gtol;
    solver.parameters.ftol = options.ftol;
    solver.parameters.xtol = options.xtol;
    solver.parameters.factor = options.factor;
    // The limit counts accepted steps (below), not function evaluations.
    solver.parameters.maxfev = std::numeric_limits<Eigen::Index>::max();
    solver.useExternalScaling = false; // scaled by the Jacobian's column norms
}

LevMarqInfo iterate(Solver& solver, const LevMarqResiduals& residuals, Eigen::VectorXd& x,
                    CoordOptim& e, int maxIts) {
    while (!e.StopRequested && !e.FormulaError()) {
        // The iteration hook: once per outer iteration, before its Jacobian.
        ++e.IterationCount;
        e.checkpoint();
        const LmStatus::Status status = solver.minimizeOneStep(x);
        residuals.store(x);
        if (status != LmStatus::Running) return infoOf(status);
        // solver.iter starts at 1 and grows with every accepted step.
        if (maxIts > 0 && solver.iter >= maxIts) return LevMarqInfo::IterationLimit;
    }
    return LevMarqInfo::Ended;
}

} // namespace

LevMarqSummary LevMarqSolve(CoordOptim& e, const LevMarqOptions& options) {
    LevMarqResiduals residuals(e);
    Eigen::VectorXd x = residuals.freePoint();
    Solver solver(residuals);
    configure(solver, options);

    LevMarqSummary summary;
    const LmStatus::Status start = solver.minimizeInit(x);
    if (start == LmStatus::NotStarted)
        summary.info = iterate(solver, residuals, x, e, options.maxIts);
    else
        summary.info = infoOf(start);
    summary.floatingPoint = residuals.floatingPoint().failure();
    return summary;
}

std::string LevMarqFit(CoordOptim& e, const LevMarqOptions& options) {
    constexpr std::array<int, 4> ProgressBeforeCall = {10, 30, 60, 90};
    int calls = 0;
    while (true) {
        if (e.FormulaError()) return {}; // the fit command ends
        e.checkpoint();
        if (calls < static_cast<int>(ProgressBeforeCall.size()))
            e.setProgress(ProgressBeforeCall[calls]);
        e.IterationCount = 0;
        ++calls;
        const LevMarqSummary summary = LevMarqSolve(e, options);
        if (e.FormulaError()) return {};
        if (summary.floatingPoint != Evaluation::Ok) {
            e.showMessage(evaluationMessage(summary.floatingPoint));
            break;
        }
        // A count of maxIts - 1 outer iterations means the call ended by its limit.
        const bool limitReached = e.IterationCount >= options.maxIts - 1;
        if (options.maxIts <= 0 || !limitReached || e.StopRequested) break;
    }
    e.setProgress(95);
    return "number of iterations =" +
           std::to_string((calls - 1) * options.maxIts + e.IterationCount);
}

} // namespace ferinax
