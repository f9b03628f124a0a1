#pragma once
// "Fit Model" without widgets. The window and the command line call the same code:
//
//   1. validateFit: the settings in the program's order; a failure is a message and nothing has
//      changed ("Limits error" is only shown, through the callbacks, and the fit goes on).
//   2. the window enters its fitting state (controls disabled, Stop shown).
//   3. runFit: minimiser, results into the table, fitted spectrum, statistics, errors. A failure
//      here ("Invalid Initial Values" with the cell named, a U formula error, a failed evaluation
//      of the fitted spectrum, a result outside the limits) is a message after which the window
//      returns to its normal state; the table keeps what it held.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/Outcome.h"
#include "data/FragmentBounds.h"
#include "data/Spectrum.h"
#include "fit/FitEngine.h"
#include "fit/Covariance.h"
#include "fit/FitPlan.h"
#include "fit/ManyStarts.h"
#include "model/CircuitForm.h"
#include "model/ParameterTable.h"

namespace ferinax {

class UFormulaCalc;

// The texts of the controls the command reads.
struct FitSettings {
    std::string FitAlgorithm = "LevMarq";         // ComboBox2
    Weighting FitFunction = Weighting::Amplitude; // RadioButton1, 2, 3
    std::string iterations = "10000";             // Edit3
    std::string powellIterations = "300";         // Edit6
    std::string plusPoints = "3";                 // Edit4
    std::string triesLimit = "100";               // Edit5
    std::string UParamCount = "1";                // ComboBox1
    std::string ReFormula = "P1";                 // Edit1
    std::string ImFormula = "0";                  // Edit2
    // Set while fragmentary analysis is on (Button5 visible).
    std::optional<FragmentBounds> fragment;
    // The locale's decimal separator: the statistics lines use it, the table never does.
    char decimalSeparator = '.';
};

// What the command works on. The engine's callbacks are the window's.
struct FitContext {
    CoordOptim& engine;
    const CircuitForm& circuit; // after "Enter Model"
    ParameterTable& table;      // columns 1 to 3 read, columns 3 and 4 written
    const Spectrum& experimental;
    UFormulaCalc& formulas;
};

struct FitResult {
    // ReZ and -ImZ of the circuit at every experimental point (frequency: the point's omega).
    Spectrum FittedSpectrum;
    // Memo1 lines 0 to 5: the heading and the five statistics.
    std::array<std::string, 6> statistics;
    // Memo1 line 6; none leaves the line as it was.
    std::optional<std::string> iterationLine;
    // Label36 and Label37.
    bool deviationWarning = false;
    // The five sums divided by N - P (also kept in the engine for the exports).
    FitSums sums;
    std::optional<FragmentBounds> FitFragmentBounds;
    // Column 4 as numbers: 100 * the relative error of every parameter; none for "###".
    std::vector<std::optional<double>> errorPercent;
    // Standard errors and correlations, or none with the reason in covarianceMessage.
    std::optional<CovarianceResult> covariance;
    std::string covarianceMessage;
    // The runs of a fit from many starts.
    std::optional<ManyStartsResult> manyStarts;
    // The starting values moved onto their limits before the run, one line each.
    std::vector<std::string> startNotes;
};

inline constexpr const char* InvalidInitialValues = "Invalid Initial Values";
inline constexpr const char* LimitsError = "Limits error";

Outcome<FitPlan> validateFit(const FitSettings& settings, const FitContext& context);
Outcome<FitResult> runFit(const FitSettings& settings, const FitPlan& plan,
                          const FitContext& context);

// "Fit from Many Starts" in place of runFit: the plan's minimiser from `options.starts` points
// spread over the limits (the table's values the first of them), each in an engine of its own on
// a worker thread; the best run's result then goes through the steps of runFit. Fails when no
// start reached a result. `control` (may be null) reports finished starts and stops them all.
Outcome<FitResult> runFitFromManyStarts(const FitSettings& settings, const FitPlan& plan,
                                        const FitContext& context, const ManyStartsOptions& options,
                                        ManyStartsControl* control = nullptr);

// The same in three steps, for a caller that keeps its own thread responsive: the engine
// prepared and the starting points drawn (reads the table), the starts run (touches nothing
// but the circuit and the spectrum, read only: any thread), and the best run through the fit's
// steps (writes the table).
struct ManyStartsJob {
    FitPlan plan; // with the limits the engine read
    std::vector<std::vector<double>> starts;
    std::string ReFormula, ImFormula;
    char formulaSeparator = '.';
    EvaluationPath path = EvaluationPath::Sweep; // the engine's
};
Outcome<ManyStartsJob> prepareManyStarts(const FitSettings& settings, const FitPlan& plan,
                                         const FitContext& context,
                                         const ManyStartsOptions& options);
ManyStartsResult runManyStartsJob(const ManyStartsJob& job, const CircuitForm& circuit,
                                  const Spectrum& measured, const ManyStartsOptions& options,
                                  ManyStartsControl* control);
Outcome<FitResult> finishManyStarts(const FitSettings& settings, const FitPlan& plan,
                                    const FitContext& context, ManyStartsResult runs);

// Both steps, for callers without a fitting state of their own.
Outcome<FitResult> fitModel(const FitSettings& settings, const FitContext& context);

// "Restore Previous Parameter Values": PreviousValues into column 3, formatted as the results.
void RestorePreviousValues(const CoordOptim& engine, ParameterTable& table);

// The first of rows 1..P whose column 3 ("Result/In.Val.") is not a number, if any.
std::optional<int> invalidInitialValueRow(const ParameterTable& table, int P);

// Reads columns 1 and 2 of rows 1..P. At the first cell that is not a number "Limits error" is
// shown and reading stops; the limits not read stay 0.
void readLimits(const ParameterTable& table, int P, CoordOptim& engine, std::vector<double>& upper,
                std::vector<double>& lower);

} // namespace ferinax
