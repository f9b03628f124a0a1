#pragma once
// Standard errors and correlations of fitted parameters: the covariance of the complex nonlinear
// least-squares estimate at the fit's result.
//
// The 2N residuals are the real and the imaginary misfit of every point, each divided by its
// weight (1 for "Unweighted"; the measured |Z| for "Amplitude"; the measured |ReZ| and |ImZ| for
// "Parametric"), so that their sum of squares is the fit's objective. With J their Jacobian over
// the free parameters (P of them; a parameter with equal limits is fixed and left out),
//   s^2 = sum r^2 / (2N - P),   covariance = s^2 (J^T J)^-1.
// The inverse goes through the singular value decomposition of J with its columns scaled to unit
// length. A direction whose singular value is below RankTolerance times the largest is one the
// data do not determine; a parameter with a share in such a direction gets no standard error
// ("not determined") instead of an infinite or meaningless one.

#include <optional>
#include <string>
#include <vector>

#include "common/Outcome.h"
#include "data/Spectrum.h"
#include "fit/FitEngine.h"
#include "model/CircuitForm.h"

namespace ferinax {

class UFormulaCalc;

inline constexpr const char* NotDeterminedText = "not determined";
inline constexpr const char* FixedText = "fixed";

struct ParameterUncertainty {
    std::string name; // the table's name without its leading blanks: "R1", "P1", "n1"
    double value = 0;
    bool fixed = false; // equal limits: held, not estimated
    // None for a fixed parameter and for one the data do not determine.
    std::optional<double> standardError;
    // 100 * standardError / |value|; none also when the value is 0.
    std::optional<double> relativePercent;

    bool determined() const { return standardError.has_value(); }
};

struct CovarianceResult {
    std::vector<ParameterUncertainty> parameters; // every row of the table, in table order
    // Table indices (0-based) of the free parameters: the rows and columns of `correlation`.
    std::vector<int> free;
    // Correlation coefficients between free parameters; none where either is not determined.
    std::vector<std::vector<std::optional<double>>> correlation;
    double residualVariance = 0; // s^2
    int degreesOfFreedom = 0;    // 2N - P
    int rank = 0;                // directions the data determine

    // The correlation of two table indices, none unless both are free and determined.
    std::optional<double> correlationOf(int i, int j) const;
};

// What the covariance is taken of: the fitted circuit, its data and its result.
struct CovarianceProblem {
    const CircuitForm& circuit;
    const Spectrum& measured; // angular frequencies
    Weighting weighting;
    const std::vector<double>& values; // the fitted parameters, table order
    const std::vector<double>& upper;  // limits: equal limits mark a fixed parameter
    const std::vector<double>& lower;
    const std::vector<std::string>& names; // table names, one per parameter
    UFormulaCalc* formulas;                // with the U element's formulas set; may be null
    EvaluationPath path = EvaluationPath::Sweep;
};

// Singular values below this fraction of the largest count as zero.
inline constexpr double RankTolerance = 1e-8;
// A parameter whose squared share in the undetermined directions exceeds this is undetermined.
inline constexpr double UndeterminedShare = 1e-6;

// Fails with the evaluation's message when the circuit cannot be evaluated at the result or near
// it, or when no degree of freedom is left.
Outcome<CovarianceResult> parameterCovariance(const CovarianceProblem& problem);

} // namespace ferinax
