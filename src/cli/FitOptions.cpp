/*
 * Lays the fit options of the command line over a workspace, or turns them into a fit template
 * that no longer needs one. Both ways run through applyFitOptions, which sets the U-parameter
 * count and circuit, then Fitting mode, the table and finally the controls; each stage relies on
 * the one before. An option that is not given leaves what the workspace holds. Weighting and seed
 * must have passed checkWeightingAndSeed first, because later code takes their parsed values
 * without a check.
 */
#include "cli/FitOptions.h"

#include <iostream>
#include <vector>

#include "cli/ModelSetup.h"
#include "cli/ProjectInput.h"
#include "common/NumberText.h"
#include "core/ControlSettings.h"
#include "core/CurveCommands.h"

namespace ferinax::cli {

const char* const FitOptionsHelp =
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
    "  --format       the data file's format, as 'ferinax-cli read --help' lists them\n"
    "                 (default: recognised from the file's content)\n";

namespace {

// The texts of --upper, --lower and --initial go into the table as typed: the fit command
// parses them and reports what it cannot read.
Status setColumn(const Arguments& args, const char* option, int column, ParameterTable& table) {
    // An option that was not given is a success and leaves the column as the circuit or project
    // set it.
    if (!args.has(option)) return {};
    const auto texts = splitList(args.get(option, ""));
    const int count = table.parameterRows();
    // A column is given whole or not at all: for a circuit with three parameters "1,2" is refused,
    // and this column keeps its old cells.
    if (static_cast<int>(texts.size()) != count)
        return fail(std::string("--") + option + ": the circuit has " + std::to_string(count) +
                    " parameters, " + std::to_string(texts.size()) + " were given");
    for (int row = 1; row <= count; ++row) table.setCell(column, row, texts[row - 1]);
    return {};
}

// Only adds marks, so rows that a project already holds fixed stay fixed. The items are applied
// one by one: with five parameters "2,7" marks row 2, then fails at 7.
Status applyFix(const Arguments& args, ParameterTable& table) {
    if (!args.has("fix")) return {};
    for (const std::string& item : splitList(args.get("fix", ""))) {
        const auto row = parseInteger(item);
        // The test for an unreadable item comes first because the comparisons dereference the
        // number. Rows run from 1 to parameterRows().
        if (!row || *row < 1 || *row > table.parameterRows())
            return fail("--fix: '" + item + "' is not a table row");
        table.setFixed(*row, true);
    }
    return {};
}

// The options given on the command line into the texts of the controls they stand for.
void overrideControls(const Arguments& args, ProjectSettings& controls) {
    // Each current text serves as the default of its own option, so a missing option writes back
    // the same value. The texts are not checked here.
    controls.FitAlgorithm = args.get("algorithm", controls.FitAlgorithm);
    controls.iterations = args.get("iterations", controls.iterations);
    // The same option goes into both limits, so --iterations holds whichever algorithm is chosen,
    // while the two defaults can differ.
    controls.powellIterations = args.get("iterations", controls.powellIterations);
    controls.plusPoints = args.get("plus-points", controls.plusPoints);
    controls.triesLimit = args.get("tries", controls.triesLimit);
    overrideUElementControls(args, controls);
}

} // namespace

// The match is exact, including case: "amplitude" is refused.
Outcome<Weighting> parseWeighting(const std::string& name) {
    if (name == "Unweighted") return Weighting::Unweighted;
    if (name == "Amplitude") return Weighting::Amplitude;
    if (name == "Parametric") return Weighting::Parametric;
    return fail("--weighting must be Unweighted, Amplitude or Parametric");
}

// Stores nothing; it only makes sure that the later dereferences of parseWeighting and
// parseInteger have a value. It must run before applyFitOptions.
Status checkWeightingAndSeed(const Arguments& args) {
    if (args.has("weighting"))
        if (auto weighting = parseWeighting(args.get("weighting", "")); !weighting)
            return fail(weighting.message());
    if (args.has("seed") && !parseInteger(args.get("seed", "")))
        return fail("--seed must be an integer");
    return {};
}

// Stops at the first failure and keeps what is already written, so a failed call can leave the
// table half changed. The start values go into the Result column, the one that the printed table
// shows as the result after the fit.
Status applyTableOptions(const Arguments& args, ParameterTable& table) {
    for (auto [option, column] :
         {std::pair{"upper", TableColumn::Upper}, std::pair{"lower", TableColumn::Lower},
          std::pair{"initial", TableColumn::Result}})
        if (auto set = setColumn(args, option, column, table); !set) return set;
    return applyFix(args, table);
}

// Returned by value, so a command can insert its own names without affecting the others.
std::set<std::string> fitOptionNames() {
    return {"code",    "algorithm", "weighting",  "upper",       "lower",
            "initial", "fix",       "iterations", "plus-points", "tries",
            "uparams", "re",        "im",         "seed",        "format"};
}

bool applyFitOptions(const Arguments& args, core::Workspace& ws, core::WorkspaceHost& host,
                     int& status) {
    // The count is settled before the circuit, which may contain U elements with that many
    // parameters.
    if (!chooseUParamCountOption(args, ws, host, status)) return false;
    if (!setCircuitOption(args, ws, host, status)) return false;
    // Fitting mode must come before the table options, because the upper, lower and result columns
    // belong to its layout.
    core::selectMode(ws, core::Mode::Fitting);
    if (auto set = applyTableOptions(args, ws.table); !set) {
        status = failWith(set.message());
        return false;
    }
    overrideControls(args, ws.controls);
    // The control keeps the weighting as the number of the enum value. The dereference relies on
    // checkWeightingAndSeed having accepted the name.
    if (args.has("weighting"))
        ws.controls.FitFunction = static_cast<int>(*parseWeighting(args.get("weighting", "")));
    return true;
}

std::optional<core::FitTemplate> fitTemplateFromArguments(const Arguments& args, int& status) {
    if (auto checked = checkWeightingAndSeed(args); !checked) {
        status = failWith(checked.message(), ExitUsage);
        return std::nullopt;
    }
    // This workspace lives only for this call; what the template needs is copied out of it below.
    core::Workspace ws(localeDecimalSeparator());
    core::WorkspaceHost host(ws);
    // The same path as `fit` up to the data, so a batch row equals `fit` of that file.
    if (!openProjectOption(args, ws, host, status)) return std::nullopt;
    if (!applyFitOptions(args, ws, host, status)) return std::nullopt;
    core::FitTemplate result;
    result.form = ws.form;
    result.table = ws.table;
    result.settings = core::fitSettingsOf(ws.controls, ws);
    // A batch fits whole files: the project's fragment belongs to its own spectrum.
    result.settings.fragment.reset();
    // Any integer passes the check, and a negative one wraps in the cast: -1 becomes
    // 18446744073709551615. Without the option the seed stays empty.
    if (args.has("seed"))
        result.seed = static_cast<std::uint64_t>(*parseInteger(args.get("seed", "")));
    result.formulaSeparator = ws.decimalSeparator();
    return result;
}

// Keeps messages out of standard output, which carries the results.
void ConsoleCallbacks::showMessage(const std::string& text) {
    std::cerr << text << '\n';
}

} // namespace ferinax::cli
