// ferinax-cli fit: "Fit Model" on a data file, printed as "Save data in *.txt" writes the table,
// followed by the statistics lines.
#include <iostream>
#include <sstream>

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/DataInput.h"
#include "cli/FitOptions.h"
#include "cli/FitReport.h"
#include "common/NumberText.h"
#include "data/TextExports.h"
#include "fit/FitCommand.h"
#include "model/UFormulaCalc.h"

namespace ferinax::cli {
namespace {

const std::string Usage =
    std::string(
        "usage: ferinax-cli fit DATA --code CODE [--algorithm NAME] [--format NAME]\n"
        "                       [--weighting Unweighted|Amplitude|Parametric]\n"
        "                       [--upper U1,U2,...] [--lower L1,L2,...] [--initial V1,V2,...]\n"
        "                       [--fix I,J,...] [--iterations N] [--plus-points N] [--tries N]\n"
        "                       [--uparams N --re FORMULA --im FORMULA] [--fitted FILE] [--seed "
        "N]\n"
        "                       [--starts K] [--covariance]\n"
        "Fits the circuit's parameters to the data file and prints the parameter table (name, "
        "upper\n"
        "limit, lower limit, result, error %) and the statistics of the fit.\n") +
    FitOptionsHelp +
    "  --fitted       also write the fitted spectrum to FILE\n"
    "  --seed         seed of the simplex's random starts and of PAM's random steps\n"
    "                 (default: the clock; with --starts, 1)\n"
    "  --starts       fit from K starting points spread over the limits (log-uniform where both\n"
    "                 limits are positive; the table's values the first), on every core, and keep\n"
    "                 the best; a line after the statistics tells how many reached its value\n"
    "  --covariance   add the standard errors of the parameters (from the covariance of the\n"
    "                 weighted residuals) and their correlation matrix after the statistics\n";

// Copies the cells as text, column 0 up to and including Error, without reformatting a number. Row
// 0 is skipped because the parameters start at row 1: a rowCount() of 4 gives three rows.
std::string tableText(const ParameterTable& table) {
    std::vector<std::vector<std::string>> rows;
    for (int row = 1; row < table.rowCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column <= TableColumn::Error; ++column)
            cells.push_back(table.cell(column, row));
        rows.push_back(std::move(cells));
    }
    std::ostringstream out;
    writeTableText(out, table.columnCount(), rows);
    return out.str();
}

// Ends the text with a line for the iterations even if the result has none; the output then closes
// with an empty line.
std::string statisticsText(const FitResult& result) {
    std::string text;
    for (const std::string& line : result.statistics) text += line + "\r\n";
    return text + result.iterationLine.value_or("") + "\r\n";
}

// A covariance that could not be worked out is no failure of the command: its message takes the
// place of the section.
std::string covarianceSection(const FitResult& result) {
    if (result.covariance) return covarianceText(*result.covariance);
    return "Standard errors of the parameters: " + result.covarianceMessage + "\r\n";
}

// Returns 0 if --starts was not given, which later selects the single fit. A typed 0 is refused,
// so the two cannot be confused. Nothing is returned only after `status` has been set, and the
// caller must then return that status.
std::optional<int> parseStarts(const Arguments& args, int& status) {
    if (!args.has("starts")) return 0;
    const auto starts = parseInteger(args.get("starts", ""));
    if (!starts || *starts < 1) {
        status = failWith("--starts must be a whole number of 1 or more", ExitUsage);
        return std::nullopt;
    }
    return *starts;
}

// Validates first because the run from many starts needs the plan that validation yields; settings
// that do not pass come back as a message before a start is tried.
Outcome<FitResult> fitFromStarts(const FitSettings& settings, const FitContext& context, int starts,
                                 std::uint64_t seed) {
    auto plan = validateFit(settings, context);
    if (!plan) return fail(plan.message());
    ManyStartsOptions options;
    options.starts = starts;
    options.seed = seed;
    return runFitFromManyStarts(settings, *plan, context, options);
}

} // namespace

int runFit(const Words& words) {
    // Each reading step below sets this before it returns nothing, so every early return hands
    // back the right exit code. The words and options are dealt with before the data file is read.
    int status = 0;
    std::set<std::string> options = fitOptionNames();
    // The shared options come as a set of their own, to which this command adds its two.
    // --covariance is listed apart because it is a flag without a value.
    options.insert({"fitted", "starts"});
    const auto args =
        parseCommand(words, {Usage.c_str(), options, 1, {"code"}, {"covariance"}}, status);
    if (!args) return status;
    const auto starts = parseStarts(*args, status);
    if (!starts) return status;
    auto fitTemplate = fitTemplateFromOptions(*args, status);
    if (!fitTemplate) return status;
    const auto data = loadDataFile(*args, status);
    if (!data) return status;

    // Declared ahead of the engine, which receives its address, so that it is destroyed after it.
    // The same holds for the engine, formulas and table that the context below refers to: they
    // must outlive the fit.
    ConsoleCallbacks console;
    CoordOptim engine(&console);
    // Stays empty without --seed, which leaves the choice of seed to the engine.
    engine.randomSeed = fitTemplate->seed;
    UFormulaCalc formulas(fitTemplate->formulaSeparator);
    // A reference, not a copy: the table handed to the fit is the one printed afterwards, so the
    // results show up in tableText.
    ParameterTable& table = fitTemplate->table;
    const FitContext context{engine, fitTemplate->form, table, *data, formulas};
    // With many starts a missing seed becomes 1, so repeated runs use the same one. Without
    // --starts the count is 0 and a single fit runs from the table's values.
    const auto result = *starts > 0 ? fitFromStarts(fitTemplate->settings, context, *starts,
                                                    fitTemplate->seed.value_or(1))
                                    : fitModel(fitTemplate->settings, context);
    if (!result) return failWith(result.message());

    // The file is saved before anything is printed, so a failed save ends the command without a
    // table on standard output.
    if (args->has("fitted")) {
        std::ostringstream fitted;
        writeFittedSpectrum(fitted, result->FittedSpectrum, *data);
        if (auto saved = saveTextFile(args->get("fitted", ""), fitted.str()); !saved)
            return failWith(saved.message());
    }
    std::cout << tableText(table) << statisticsText(*result);
    // The extra sections depend on different things: this one on the result carrying the runs, the
    // covariance on the flag.
    if (result->manyStarts) std::cout << manyStartsText(*result->manyStarts);
    if (args->flags.count("covariance")) std::cout << covarianceSection(*result);
    return 0;
}

} // namespace ferinax::cli
