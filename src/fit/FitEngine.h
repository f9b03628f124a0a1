#pragma once
// The fitting engine: the state of one fit and the objective every minimiser calls.
//
// Every fit sizes the vectors afresh (prepare); the objective then runs thousands of times
// without allocating. Minimisers are free functions working on this state, each in its own file.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/Spectrum.h"
#include "fit/FitCallbacks.h"
#include "model/CircuitForm.h"
#include "model/CircuitSweep.h"
#include "model/Impedance.h"

namespace ferinax {

class UFormulaCalc;

// The radio buttons "Unweighted", "Amplitude" and "Parametric".
enum class Weighting : std::uint8_t { Unweighted = 1, Amplitude = 2, Parametric = 3 };

// The vector the objective evaluates.
enum class Evaluated : int { CurrentPoint = 1, TrialPoint = 2 };

// Penalty residual of a point whose parameters lie outside the limits (ResidualMode only).
inline constexpr double UnweightedPenalty = 1e150;
inline constexpr double WeightedPenalty = 1e100;

// The per-point term of the objective: the squared deviation of the computed impedance z from
// the measured (re, negIm) under the weighting, measured values in the denominators.
inline double weightedTerm(Weighting weighting, double re, double negIm, const ImpedancePair& z) {
    const double dRe = re - z.re;
    const double dIm = negIm - z.negIm;
    switch (weighting) {
    case Weighting::Unweighted:
        return dRe * dRe + dIm * dIm;
    case Weighting::Amplitude:
        return (dRe * dRe + dIm * dIm) / (negIm * negIm + re * re);
    case Weighting::Parametric:
        return dRe * dRe / (re * re) + dIm * dIm / (negIm * negIm);
    }
    return 0;
}

// The five sums of squared deviations between the measured and the fitted spectrum. After a fit
// each holds its value divided by N - P: what the statistics lines show and the exports read.
struct FitSums {
    double complex = 0;    // S_c: dRe^2 + dIm^2
    double imaginary = 0;  // S_im: dIm^2
    double real = 0;       // S_re: dRe^2
    double parametric = 0; // S_par: dRe^2 / Re^2 + dIm^2 / Im^2
    double amplitude = 0;  // S_amp: (dRe^2 + dIm^2) / (Re^2 + Im^2)
};

class CoordOptim {
  public:
    explicit CoordOptim(FitCallbacks* callbacks = nullptr);

    // Sizes the vectors for a fit of `circuit` to `measured` and copies the data the objective
    // reads. `formulas` is the evaluator of the U element; its FormulaError is the fit's formula
    // flag. The limits and points are left for the caller to fill. PreviousValues and Sums keep
    // the last fit's values until the fit command replaces them.
    void prepare(const CircuitForm& circuit, const Spectrum& measured, UFormulaCalc* formulas);

    // Sum of the weighted squared deviations at CurrentPoint (which = 1) or TrialPoint (which = 2)
    // into `result`; in ResidualMode one term per point into ResidualVector[1..PointCount] and 0
    // into `result`. Returns at once, result untouched, while FormulaError is set. The guards of
    // the evaluation may change the evaluated vector.
    void Objective(Evaluated which, double& result);

    bool FormulaError() const;

    // The objective and the error search over sweeps (the default) or point by point.
    void setEvaluationPath(EvaluationPath path);
    EvaluationPath evaluationPath() const { return guardedSweep.path; }

    // The window's side of a running fit.
    FitCallbacks& callbacks() { return *m_callbacks; }
    void setCallbacks(FitCallbacks* callbacks);
    void setProgress(int position) { m_callbacks->setProgress(position); }
    void checkpoint() { m_callbacks->checkpoint(); }
    void showMessage(const std::string& text) { m_callbacks->showMessage(text); }

    // The state of the fit, read and written directly by the minimisers.
    int ParamCount = 0; // P, fixed parameters included
    int PointCount = 0; // N
    std::vector<double> UpperLimit, LowerLimit;
    std::vector<double> CurrentPoint, TrialPoint;
    std::vector<double> OneBasedPoint;  // indices 1..P used
    std::vector<double> ResidualVector; // indices 1..N used
    std::vector<double> PreviousValues; // the starting values, 0 stored as 1e-14
    // The starting values moved onto their limits before the run, one line each.
    std::vector<std::string> StartNotes;
    std::vector<double> ResultValues;
    std::vector<double> PolishCenter;
    double ObjectiveValue = 0;
    bool ResidualMode = false;
    Weighting FitFunction = Weighting::Amplitude;
    int MaxIterations = 0;
    // Read by other threads while a fit runs (a window's progress, its Stop).
    std::atomic<int> IterationCount = 0;
    std::atomic<bool> StopRequested = false;
    bool PolishMode = false;
    FitSums Sums;
    // Objective calls since prepare, the cost measure of a minimiser.
    std::int64_t objectiveCalls = 0;

    // Seed of the minimisers' random generator; unset, each call seeds from the clock.
    std::optional<std::uint64_t> randomSeed;

    // The objective's copies of the data.
    std::vector<double> omega, measuredRe, measuredNegIm;
    CircuitForm circuit;
    NodeValues guardedNodes; // the objective's evaluation
    NodeValues plainNodes;   // fitted spectrum
    CircuitSweep guardedSweep{CircuitSweep::Variant::Guarded}; // the objective's evaluation
    CircuitSweep plainSweep{CircuitSweep::Variant::Plain};     // error search
    UFormulaCalc* formulas = nullptr;

  private:
    bool outsideLimits() const;
    double penalty() const;
    // The objective over the sweep; false when the guards ask for the point-by-point one.
    bool sweptObjective(std::vector<double>& point, double& result);
    void pointByPointObjective(std::vector<double>& point, double& result);

    FitCallbacks* m_callbacks;
};

} // namespace ferinax
