#pragma once
// The steps of "Fit Model" that a fit from the table's values and a fit from many starts share.

#include <vector>

#include "common/Outcome.h"
#include "fit/FitCommand.h"

namespace ferinax {

struct Minimiser;

// A starting value of 0 would give the derivative steps of the minimisers no size.
inline constexpr double ZeroStart = 1e-8;

// The engine sized for the fit, with the plan's settings, the starting point read from the table
// (for the minimisers that start from it) and PreviousValues. Fails with "Invalid Initial Values".
Status prepareEngine(const FitSettings& settings, const FitPlan& plan, const FitContext& context);

// `start` into CurrentPoint, and into OneBasedPoint for the minimisers that start from it.
void loadStartingPoint(CoordOptim& engine, const Minimiser& minimiser,
                       const std::vector<double>& start);

// The minimiser's result into ResultValues.
void collectResult(CoordOptim& engine, const Minimiser& minimiser);

// The value the minimiser minimises at `point`, evaluated as it evaluates it; not finite after a
// formula error.
double minimisedObjective(CoordOptim& engine, const Minimiser& minimiser,
                          const std::vector<double>& point);

// After the minimiser: ResultValues into the table, the fitted spectrum, the statistics, the
// errors of column 4 and the covariance.
Outcome<FitResult> finishFit(const FitSettings& settings, const FitContext& context,
                             FitResult result);

} // namespace ferinax
