// Steps of "Fit Model" inside the window's fitting state.
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/NumberText.h"
#include "fit/Covariance.h"
#include "fit/ErrorSearch.h"
#include "fit/FitLimits.h"
#include "fit/FitStatistics.h"
#include "fit/FitSteps.h"
#include "fit/FloatingPointWatch.h"
#include "fit/Minimisers.h"
#include "model/Impedance.h"
#include "model/UFormulaCalc.h"

namespace ferinax {
namespace {

// What Restore writes for a starting value of 0.
constexpr double ZeroPrevious = 1e-14;

// A row's parameter name without the label's leading spaces.
std::string rowName(const ParameterTable& table, int row) {
    const std::string& label = table.cell(TableColumn::Name, row);
    return label.substr(std::min(label.find_first_not_of(' '), label.size()));
}

std::vector<std::string> tableNames(const ParameterTable& table, int P) {
    std::vector<std::string> names;
    for (int row = 1; row <= P; ++row) names.push_back(rowName(table, row));
    return names;
}

// Column 3 with 0 read as `zero`. The first cell that is not a number fails the read with
// "Invalid Initial Values" and, on a line of its own, that cell.
Outcome<std::vector<double>> readValueColumn(const ParameterTable& table, int P, double zero) {
    std::vector<double> values(static_cast<std::size_t>(P));
    for (int row = 1; row <= P; ++row) {
        const std::string& text = table.cell(TableColumn::Result, row);
        const auto value = parseReal(text);
        if (!value)
            return fail(std::string(InvalidInitialValues) + "\n" + rowName(table, row) + ": '" +
                        text + "' in the column \"" + table.cell(TableColumn::Result, 0) +
                        "\" is not a number");
        values[static_cast<std::size_t>(row - 1)] = *value == 0 ? zero : *value;
    }
    return values;
}

// Replaced only when the whole column reads, so Restore never writes a half-read column.
Status readPreviousValues(const ParameterTable& table, CoordOptim& e) {
    auto values = readValueColumn(table, e.ParamCount, ZeroPrevious);
    if (!values) return fail(values.message());
    e.PreviousValues = std::move(values).value();
    return {};
}

// Column 3 always holds "." as decimal separator, whatever the locale.
void writeValues(const std::vector<double>& values, ParameterTable& table) {
    const int rows = std::min(static_cast<int>(values.size()), table.parameterRows());
    for (int i = 0; i < rows; ++i)
        // As typed: a fixed row's limits keep showing its value, in the value's new text.
        table.editCell(TableColumn::Result, i + 1, shortNumber(values[i], '.'));
}

// A result that is not finite never reaches the table: the fit ends with the message of the
// floating-point failure.
Status checkFinite(const std::vector<double>& values) {
    FloatingPointWatch watch;
    if (!watch.check(values)) return fail(watch.message());
    return {};
}

// The fitted spectrum with the plain evaluation, and the statistics sums over it.
Status computeFittedSpectrum(const FitContext& c, FitResult& result) {
    CoordOptim& e = c.engine;
    const Spectrum& data = c.experimental;
    e.Sums = FitSums{};
    result.FittedSpectrum.resize(data.size());
    for (std::size_t k = 0; k < data.size(); ++k) {
        ImpedancePair z{};
        const Evaluation status = evaluatePlain(e.ResultValues, e.circuit, data.frequency[k],
                                                e.plainNodes, e.formulas, z);
        if (status != Evaluation::Ok) return fail(evaluationMessage(status));
        result.FittedSpectrum.frequency[k] = data.frequency[k];
        result.FittedSpectrum.re[k] = z.re;
        result.FittedSpectrum.negIm[k] = z.negIm;
        Accumulate(e.Sums, data.re[k], data.negIm[k], z.re, z.negIm);
    }
    // Squared residuals beyond the range of a double would show as INF or NAN statistics.
    const FitSums& s = e.Sums;
    return checkFinite({s.complex, s.imaginary, s.real, s.parametric, s.amplitude});
}

void finishStatistics(const FitSettings& settings, const FitContext& c, FitResult& result) {
    CoordOptim& e = c.engine;
    e.Sums = dividedSums(e.Sums, e.PointCount, e.ParamCount);
    result.sums = e.Sums;
    result.statistics[0] = StatisticsHeading;
    const auto lines = statisticsLines(e.Sums, settings.decimalSeparator);
    std::copy(lines.begin(), lines.end(), result.statistics.begin() + 1);
    result.deviationWarning = deviationExceeds2Percent(e.Sums, e.FitFunction);
}

// With an evaluator of its own, so that a formula failure here leaves the fit's evaluator (and
// what the window reads from it) untouched.
void computeCovariance(const FitSettings& settings, const FitContext& c, FitResult& result) {
    CoordOptim& e = c.engine;
    UFormulaCalc formulas(c.formulas.decimalSeparator());
    if (c.circuit.hasUElement())
        formulas.setFormulas(settings.ReFormula, settings.ImFormula, c.circuit.UParamCount);
    const std::vector<std::string> names = tableNames(c.table, e.ParamCount);
    auto covariance = parameterCovariance({c.circuit, c.experimental, e.FitFunction, e.ResultValues,
                                           e.UpperLimit, e.LowerLimit, names, &formulas,
                                           e.evaluationPath()});
    if (covariance)
        result.covariance = std::move(covariance).value();
    else
        result.covarianceMessage = covariance.message();
}

} // namespace

Status prepareEngine(const FitSettings& settings, const FitPlan& plan, const FitContext& c) {
    CoordOptim& e = c.engine;
    e.prepare(c.circuit, c.experimental, &c.formulas);
    e.UpperLimit = plan.UpperLimit;
    e.LowerLimit = plan.LowerLimit;
    e.FitFunction = plan.FitFunction;
    e.MaxIterations = plan.MaxIterations;
    if (c.circuit.hasUElement())
        c.formulas.setFormulas(settings.ReFormula, settings.ImFormula, c.circuit.UParamCount);
    e.StartNotes.clear();
    if (plan.minimiser->startsFromTable) {
        // Column 3 as starting point: CurrentPoint, and OneBasedPoint for the minimisers
        // that use it.
        auto start = readValueColumn(c.table, e.ParamCount, ZeroStart);
        if (!start) return fail(start.message());
        readLimits(c.table, e.ParamCount, e, e.UpperLimit, e.LowerLimit);
        if (plan.minimiser->startsInsideLimits)
            e.StartNotes = bringStartInsideLimits(*start, e.UpperLimit, e.LowerLimit,
                                                  tableNames(c.table, e.ParamCount),
                                                  plan.minimiser->name);
        loadStartingPoint(e, *plan.minimiser, *start);
    }
    if (auto read = readPreviousValues(c.table, e); !read) return read;
    // A run that ends before its first step reports the starting values.
    e.ResultValues = e.PreviousValues;
    return {};
}

void loadStartingPoint(CoordOptim& e, const Minimiser& minimiser,
                       const std::vector<double>& start) {
    std::copy(start.begin(), start.end(), e.CurrentPoint.begin());
    if (minimiser.usesOneBasedPoint)
        std::copy(start.begin(), start.end(), e.OneBasedPoint.begin() + 1);
}

void collectResult(CoordOptim& e, const Minimiser& minimiser) {
    if (minimiser.usesOneBasedPoint)
        std::copy(e.OneBasedPoint.begin() + 1, e.OneBasedPoint.end(), e.ResultValues.begin());
}

double minimisedObjective(CoordOptim& e, const Minimiser& minimiser,
                          const std::vector<double>& point) {
    constexpr double NoValue = std::numeric_limits<double>::quiet_NaN();
    std::copy(point.begin(), point.end(), e.CurrentPoint.begin());
    e.ResidualMode = minimiser.sumsSquaredTerms;
    e.Objective(Evaluated::CurrentPoint, e.ObjectiveValue);
    e.ResidualMode = false;
    if (e.FormulaError()) return NoValue;
    if (!minimiser.sumsSquaredTerms) return e.ObjectiveValue;
    double sum = 0;
    for (int j = 1; j <= e.PointCount; ++j) sum += e.ResidualVector[j] * e.ResidualVector[j];
    return sum;
}

Outcome<FitResult> finishFit(const FitSettings& settings, const FitContext& c, FitResult result) {
    CoordOptim& e = c.engine;
    if (auto finite = checkFinite(e.ResultValues); !finite) return fail(finite.message());
    // A point the penalty should have kept out of is no fit: it never reaches the table.
    const auto outside = rowsOutsideLimits(e.ResultValues, e.UpperLimit, e.LowerLimit,
                                           tableNames(c.table, e.ParamCount));
    if (!outside.empty()) return fail(endedOutsideLimitsMessage(outside));
    result.startNotes = e.StartNotes;
    writeValues(e.ResultValues, c.table);

    if (auto fitted = computeFittedSpectrum(c, result); !fitted) return fail(fitted.message());
    finishStatistics(settings, c, result);
    const ParameterErrors errors = ErrorSearch(e, c.table);
    for (const auto& error : errors.relative)
        result.errorPercent.push_back(error ? std::optional(100 * *error) : std::nullopt);
    // The search ends a parameter whose circuit fails; a U formula error is shown once.
    if (errors.formulaFailed) e.showMessage(FormulaErrorMessage);
    computeCovariance(settings, c, result);
    return result;
}

Outcome<FitResult> runFit(const FitSettings& settings, const FitPlan& plan, const FitContext& c) {
    CoordOptim& e = c.engine;
    if (auto prepared = prepareEngine(settings, plan, c); !prepared)
        return fail(prepared.message());

    FitResult result;
    result.FitFragmentBounds = settings.fragment;
    result.iterationLine = plan.minimiser->run(e, plan);
    if (e.FormulaError()) return fail(FormulaErrorMessage);
    collectResult(e, *plan.minimiser);
    return finishFit(settings, c, std::move(result));
}

Outcome<FitResult> fitModel(const FitSettings& settings, const FitContext& context) {
    auto plan = validateFit(settings, context);
    if (!plan) return fail(plan.message());
    return runFit(settings, *plan, context);
}

std::optional<int> invalidInitialValueRow(const ParameterTable& table, int P) {
    for (int row = 1; row <= P; ++row)
        if (!parseReal(table.cell(TableColumn::Result, row))) return row;
    return std::nullopt;
}

void RestorePreviousValues(const CoordOptim& engine, ParameterTable& table) {
    writeValues(engine.PreviousValues, table);
}

} // namespace ferinax
