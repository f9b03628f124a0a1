// ferinax-cli fit: "Fit Model" on a data file or a project, printed as "Save data in *.txt"
// writes the table, followed by the statistics lines; -o keeps the result as a project.
#include <iostream>
#include <sstream>

#include "cli/Arguments.h"
#include "cli/DataInput.h"
#include "cli/FitOptions.h"
#include "cli/FitReport.h"
#include "cli/ModelSetup.h"
#include "cli/ProjectInput.h"
#include "cli/Subcommands.h"
#include "common/NumberText.h"
#include "core/CircuitTextCommands.h"
#include "core/ControlSettings.h"
#include "core/FitCommands.h"
#include "core/FitResultJson.h"
#include "data/TextExports.h"

namespace ferinax::cli {
namespace {

const std::string Usage =
    std::string(
        "usage: ferinax-cli fit DATA --code CODE [--algorithm NAME] [--format NAME]\n"
        "       ferinax-cli fit --project FILE [DATA] [--code CODE] [options]\n"
        "                       [--weighting Unweighted|Amplitude|Parametric]\n"
        "                       [--upper U1,U2,...] [--lower L1,L2,...] [--initial V1,...]\n"
        "                       [--fix I,J,...] [--iterations N] [--plus-points N]\n"
        "                       [--tries N] [--uparams N --re FORMULA --im FORMULA]\n"
        "                       [--fitted FILE] [--seed N] [--starts K] [--covariance]\n"
        "                       [--json OUT.json] [--model-json-out OUT.json] [-o OUT.eis]\n"
        "Fits the circuit's parameters to the data file and prints the parameter table\n"
        "(name, upper limit, lower limit, result, error %) and the statistics of the fit.\n") +
    FitOptionsHelp +
    "  --fitted       also write the fitted spectrum to FILE\n"
    "  --seed         seed of the simplex's random starts and of PAM's random steps\n"
    "                 (default: the clock; with --starts, 1)\n"
    "  --starts       fit from K starting points spread over the limits (log-uniform where both\n"
    "                 limits are positive; the table's values the first), on every core, and keep\n"
    "                 the best; a line after the statistics tells how many reached its value\n"
    "  --covariance   add the standard errors of the parameters (from the covariance of the\n"
    "                 weighted residuals) and their correlation matrix after the statistics\n"
    "  --project      take the spectrum (with its fragment), circuit, table and settings from a\n"
    "                 project file (*.eis); DATA, --code and the other options override them\n"
    "  --json         also write the fit result as JSON (docs/fit-result-json.md)\n"
    "  --model-json-out\n"
    "                 also write the fitted model as an impedance.py model file, which its\n"
    "                 CustomCircuit().load reads with our fit as its fit\n"
    "  -o             also write the fitted state as a project file the window opens\n";

// Reads the table as it stands, so it must be called after the fit to show results. The loop
// starts at row 1, where the first parameter is, and takes the columns from 0 through Error.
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

// The last line break is written even without an iteration line, so whatever is printed next
// starts on a line of its own.
std::string statisticsText(const FitResult& result) {
    std::string text;
    for (const std::string& line : result.statistics) text += line + "\r\n";
    return text + result.iterationLine.value_or("") + "\r\n";
}

// Checks of the words that need no file: usage errors print the usage.
std::optional<int> checkWords(const Arguments& args) {
    // A project can supply both the spectrum and the circuit, so the data file and --code are
    // demanded only without one. Returning nothing means that the words are in order.
    if (!args.has("project")) {
        if (args.positional.empty()) return usageError("a data file is required", Usage.c_str());
        if (!args.has("code")) return usageError("--code is required", Usage.c_str());
    }
    // Has to pass before prepareWorkspace, whose applyFitOptions dereferences the parsed
    // weighting, and before the seed is read for the engine.
    if (auto checked = checkWeightingAndSeed(args); !checked)
        return failWith(checked.message(), ExitUsage);
    return std::nullopt;
}

// The workspace as the window would hold it before "Fit Model": the project, the data file,
// the circuit and the table options, in Fitting mode.
bool prepareWorkspace(const Arguments& args, core::Workspace& ws, core::WorkspaceHost& host,
                      int& status) {
    // The project goes first, so that what follows lies over it: a data file replaces its
    // spectrum, and the options replace its circuit, columns and controls. In the opposite order
    // the project would win.
    if (!openProjectOption(args, ws, host, status)) return false;
    if (!args.positional.empty()) {
        auto data = loadDataFile(args, status);
        if (!data) return false;
        host.showSpectrum(std::move(*data));
    }
    // Comes last and works on the table of whichever circuit is then in force, so --upper must
    // match the parameter count of --code if that is given, otherwise that of the project.
    return applyFitOptions(args, ws, host, status);
}

// Writes the requested files one after another and stops at the first failure; those already
// written stay on disk. Everything is taken from the workspace, so the fit must have finished.
Status writeOutputs(const Arguments& args, core::Workspace& ws) {
    // The fitted spectrum is written beside the experimental one of the workspace, which may come
    // from the project or from the data file.
    if (args.has("fitted")) {
        std::ostringstream fitted;
        writeFittedSpectrum(fitted, ws.FittedSpectrum, ws.ExperimentalSpectrum);
        if (auto saved = saveTextFile(args.get("fitted", ""), fitted.view()); !saved) return saved;
    }
    if (args.has("json"))
        if (auto saved = core::saveFitResultJson(ws, args.get("json", "")); !saved) return saved;
    if (args.has("model-json-out"))
        if (auto saved = core::saveModelFile(ws, args.get("model-json-out", "")); !saved)
            return saved;
    return saveProjectOption(args, ws);
}

// Called only if --covariance was given. The result then holds either the figures or a message
// that says why there are none.
std::string covarianceSection(const FitResult& result) {
    if (result.covariance) return covarianceText(*result.covariance);
    return "Standard errors of the parameters: " + result.covarianceMessage + "\r\n";
}

// Tells three cases apart: 0 for no option, K for a valid count, and nothing with `status` set for
// a bad one. The test for 1 or more keeps 0 free to mean a single fit.
std::optional<int> parseStarts(const Arguments& args, int& status) {
    if (!args.has("starts")) return 0;
    const auto starts = parseInteger(args.get("starts", ""));
    if (!starts || *starts < 1) {
        status = failWith("--starts must be a whole number of 1 or more", ExitUsage);
        return std::nullopt;
    }
    return *starts;
}

} // namespace

int runFitSubcommand(const Words& words) {
    // Filled by the parsing and preparing steps before they report failure; the plain `return
    // status` lines below depend on that.
    int status = 0;
    std::set<std::string> options = fitOptionNames();
    options.insert({"fitted", "starts", "project", "o", "json", "model-json-out"});
    // Neither --code nor the data file is marked as required, since a project may stand in for
    // both; the empty list and requiredPositionals = 0 go together. checkWords makes the demand
    // once it is known whether --project was given.
    CommandSyntax syntax{Usage.c_str(), options, 1, {}, {"covariance"}};
    syntax.requiredPositionals = 0;
    const auto args = parseCommand(words, syntax, status);
    if (!args) return status;
    // Holds an exit code if the words were refused and is empty if the command may go on.
    if (auto refused = checkWords(*args)) return *refused;
    const auto starts = parseStarts(*args, status);
    if (!starts) return status;

    // Must outlive the workspace, whose engine keeps a pointer to it; declared first, it is
    // destroyed last.
    ConsoleCallbacks console;
    core::Workspace ws(localeDecimalSeparator());
    core::WorkspaceHost host(ws);
    if (!prepareWorkspace(*args, ws, host, status)) return status;

    // Set before the check and the fit, so that messages of the engine during either reach
    // standard error.
    ws.engine.setCallbacks(&console);
    // Without --seed the engine keeps the seed it has. The dereference is covered by checkWords.
    if (args->has("seed"))
        ws.engine.randomSeed = static_cast<std::uint64_t>(*parseInteger(args->get("seed", "")));
    // Taken only now because the options work by changing the control texts; settings read before
    // prepareWorkspace would miss them.
    const FitSettings settings = core::fitSettingsOf(ws.controls, ws);
    // The plan from this check is needed by both kinds of fit, so a table or setting that cannot
    // be used ends the command here.
    const auto plan = core::checkFit(ws, settings);
    if (!plan) return failWith(plan.message());
    ManyStartsOptions manyStarts;
    manyStarts.starts = *starts;
    // A missing seed counts as 1 here, so two runs with --starts and no --seed use the same seed.
    manyStarts.seed = ws.engine.randomSeed.value_or(1);
    const auto result = *starts > 0 ? core::fitFromManyStarts(ws, settings, *plan, manyStarts)
                                    : core::fit(ws, settings, *plan);
    if (!result) return failWith(result.message());
    // The notes go to standard error, so redirected output holds only the table and the sections
    // after it.
    for (const std::string& note : result->startNotes) std::cerr << note << "\n";
    // Marks the workspace as holding a fit before writeOutputs saves from it.
    ws.present.fitted = true;

    // The files come before the printout: if one cannot be saved, the command fails without
    // printing the table.
    if (auto written = writeOutputs(*args, ws); !written) return failWith(written.message());
    std::cout << tableText(ws.table) << statisticsText(*result);
    if (result->manyStarts) std::cout << manyStartsText(*result->manyStarts);
    if (args->flags.count("covariance")) std::cout << covarianceSection(*result);
    return 0;
}

} // namespace ferinax::cli
