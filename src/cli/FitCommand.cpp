// ferinax-cli fit: "Fit Model" on a data file or a project, printed as "Save data in *.txt"
// writes the table, followed by the statistics lines; -o keeps the result as a project.
#include <iostream>
#include <sstream>

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/DataInput.h"
#include "cli/ModelSetup.h"
#include "cli/ProjectInput.h"
#include "common/NumberText.h"
#include "core/FitCommands.h"
#include "data/TextExports.h"

namespace ferinax::cli {
namespace {

constexpr const char* Usage =
    "usage: ferinax-cli fit DATA --code CODE [--algorithm NAME] [--format NAME]\n"
    "       ferinax-cli fit --project FILE [DATA] [--code CODE] [options]\n"
    "                       [--weighting Unweighted|Amplitude|Parametric]\n"
    "                       [--upper U1,U2,...] [--lower L1,L2,...] [--initial V1,V2,...]\n"
    "                       [--fix I,J,...] [--iterations N] [--plus-points N] [--tries N]\n"
    "                       [--uparams N --re FORMULA --im FORMULA] [--fitted FILE] [--seed N]\n"
    "                       [-o OUT.eis]\n"
    "Fits the circuit's parameters to the data file and prints the parameter table (name, upper\n"
    "limit, lower limit, result, error %) and the statistics of the fit.\n"
    "  --code         circuit code, for example R*0-C-1-1*1-R-2-2*\n"
    "  --algorithm    \"NM Simp\", \"Powell\", \"LevMarq\" (default) or \"Newton\"; also \"PAM\"\n"
    "                 and \"LBFG\", the names only a project file can set\n"
    "  --weighting    objective weighting (default Amplitude)\n"
    "  --upper, --lower, --initial\n"
    "                 table columns in table order (default: the table's defaults)\n"
    "  --fix          1-based table rows held at their initial value\n"
    "  --iterations   maximum iterations (default 10000, 300 for Powell)\n"
    "  --plus-points  extra simplex vertices (default 3)\n"
    "  --tries        simplex step halvings per iteration (default 100)\n"
    "  --uparams      number of U-element parameters, 1 to 5 (default 1)\n"
    "  --re, --im     U-element formulas of ReZ and -ImZ (default P1 and 0)\n"
    "  --fitted       also write the fitted spectrum to FILE\n"
    "  --seed         seed of the simplex's random starts and of PAM's random steps\n"
    "                 (default: the clock)\n"
    "  --format       the data file's format, as 'ferinax-cli read --help' lists them\n"
    "                 (default: recognised from the file's content)\n"
    "  --project      take the spectrum (with its fragment), circuit, table and settings from a\n"
    "                 project file (*.eis); DATA, --code and the other options override them\n"
    "  -o             also write the fitted state as a project file the window opens\n";

// Message boxes go to standard error; nobody watches progress or presses Stop.
class ConsoleCallbacks final : public FitCallbacks {
  public:
    void setProgress(int) override {}
    void processEvents() override {}
    void showMessage(const std::string& text) override { std::cerr << text << '\n'; }
};

// The texts of --upper, --lower and --initial go into the table as typed: the fit command
// parses them and reports what it cannot read.
Status setColumn(const Arguments& args, const char* option, int column, ParameterTable& table) {
    if (!args.has(option)) return {};
    const auto texts = splitList(args.get(option, ""));
    const int count = table.parameterRows();
    if (static_cast<int>(texts.size()) != count)
        return fail(std::string("--") + option + ": the circuit has " + std::to_string(count) +
                    " parameters, " + std::to_string(texts.size()) + " were given");
    for (int row = 1; row <= count; ++row) table.setCell(column, row, texts[row - 1]);
    return {};
}

Status applyFix(const Arguments& args, ParameterTable& table) {
    if (!args.has("fix")) return {};
    for (const std::string& item : splitList(args.get("fix", ""))) {
        const auto row = parseInteger(item);
        if (!row || *row < 1 || *row > table.parameterRows())
            return fail("--fix: '" + item + "' is not a table row");
        table.setFixed(*row, true);
    }
    return {};
}

Status applyTableOptions(const Arguments& args, ParameterTable& table) {
    for (auto [option, column] :
         {std::pair{"upper", TableColumn::Upper}, std::pair{"lower", TableColumn::Lower},
          std::pair{"initial", TableColumn::Result}})
        if (auto set = setColumn(args, option, column, table); !set) return set;
    return applyFix(args, table);
}

Outcome<int> parseWeighting(const std::string& name) {
    if (name == "Unweighted") return 1;
    if (name == "Amplitude") return 2;
    if (name == "Parametric") return 3;
    return fail("--weighting must be Unweighted, Amplitude or Parametric");
}

// The options given on the command line into the texts of the controls they stand for.
void overrideControls(const Arguments& args, ProjectSettings& controls) {
    controls.FitAlgorithm = args.get("algorithm", controls.FitAlgorithm);
    controls.iterations = args.get("iterations", controls.iterations);
    controls.powellIterations = args.get("iterations", controls.powellIterations);
    controls.plusPoints = args.get("plus-points", controls.plusPoints);
    controls.triesLimit = args.get("tries", controls.triesLimit);
    controls.UParamCount = args.get("uparams", controls.UParamCount);
    controls.ReFormula = args.get("re", controls.ReFormula);
    controls.ImFormula = args.get("im", controls.ImFormula);
}

FitSettings fitSettings(const ProjectSettings& controls, const core::Workspace& ws) {
    FitSettings settings;
    settings.FitAlgorithm = controls.FitAlgorithm;
    settings.FitFunction = static_cast<Weighting>(controls.FitFunction);
    settings.iterations = controls.iterations;
    settings.powellIterations = controls.powellIterations;
    settings.plusPoints = controls.plusPoints;
    settings.triesLimit = controls.triesLimit;
    settings.UParamCount = controls.UParamCount;
    settings.ReFormula = controls.ReFormula;
    settings.ImFormula = controls.ImFormula;
    if (ws.fragmentMode) settings.fragment = ws.fragment;
    settings.decimalSeparator = ws.decimalSeparator();
    return settings;
}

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

std::string statisticsText(const FitResult& result) {
    std::string text;
    for (const std::string& line : result.statistics) text += line + "\r\n";
    return text + result.iterationLine.value_or("") + "\r\n";
}

// Checks of the words that need no file: usage errors print the usage.
std::optional<int> checkWords(const Arguments& args) {
    if (!args.has("project")) {
        if (args.positional.empty()) return usageError("a data file is required", Usage);
        if (!args.has("code")) return usageError("--code is required", Usage);
    }
    if (args.has("weighting")) {
        if (auto weighting = parseWeighting(args.get("weighting", "")); !weighting)
            return failWith(weighting.message(), ExitUsage);
    }
    if (args.has("seed") && !parseInteger(args.get("seed", "")))
        return failWith("--seed must be an integer", ExitUsage);
    return std::nullopt;
}

// The workspace as the window would hold it before "Fit Model": the project, the data file,
// the circuit and the table options, in Fitting mode.
bool prepareWorkspace(const Arguments& args, core::Workspace& ws, core::WorkspaceHost& host,
                      int& status) {
    if (!openProjectOption(args, ws, host, status)) return false;
    if (!args.positional.empty()) {
        auto data = loadDataFile(args, status);
        if (!data) return false;
        host.showSpectrum(std::move(*data));
    }
    if (!chooseUParamCountOption(args, host, status)) return false;
    if (!setCircuitOption(args, ws, host, status)) return false;
    host.selectMode(core::Mode::Fitting);
    if (auto set = applyTableOptions(args, ws.table); !set) {
        status = failWith(set.message());
        return false;
    }
    overrideControls(args, host.controls);
    if (args.has("weighting"))
        host.controls.FitFunction = *parseWeighting(args.get("weighting", ""));
    return true;
}

Status writeOutputs(const Arguments& args, core::Workspace& ws, const core::WorkspaceHost& host) {
    if (args.has("fitted")) {
        std::ostringstream fitted;
        writeFittedSpectrum(fitted, ws.FittedSpectrum, ws.ExperimentalSpectrum);
        if (auto saved = saveTextFile(args.get("fitted", ""), fitted.view()); !saved) return saved;
    }
    return saveProjectOption(args, ws, host);
}

} // namespace

int runFit(const Words& words) {
    int status = 0;
    CommandSyntax syntax{Usage,
                         {"code", "algorithm", "weighting", "upper", "lower", "initial", "fix",
                          "iterations", "plus-points", "tries", "uparams", "re", "im", "fitted",
                          "seed", "format", "project", "o"},
                         1};
    syntax.requiredPositionals = 0;
    const auto args = parseCommand(words, syntax, status);
    if (!args) return status;
    if (auto refused = checkWords(*args)) return *refused;

    ConsoleCallbacks console;
    core::Workspace ws(localeDecimalSeparator());
    core::WorkspaceHost host(ws);
    if (!prepareWorkspace(*args, ws, host, status)) return status;

    ws.engine.setCallbacks(&console);
    if (args->has("seed"))
        ws.engine.randomSeed = static_cast<std::uint64_t>(*parseInteger(args->get("seed", "")));
    const FitSettings settings = fitSettings(host.controls, ws);
    const auto plan = core::checkFit(ws, settings);
    if (!plan) return failWith(plan.message());
    const auto result = core::fit(ws, settings, *plan);
    if (!result) return failWith(result.message());
    ws.present.fitted = true;

    if (auto written = writeOutputs(*args, ws, host); !written) return failWith(written.message());
    std::cout << tableText(ws.table) << statisticsText(*result);
    return 0;
}

} // namespace ferinax::cli
