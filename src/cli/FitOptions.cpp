#include "cli/FitOptions.h"

#include <iostream>
#include <vector>

#include "cli/ModelSetup.h"
#include "common/NumberText.h"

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

FitSettings fitSettings(const Arguments& args, Weighting weighting) {
    FitSettings settings;
    settings.FitAlgorithm = args.get("algorithm", settings.FitAlgorithm);
    settings.FitFunction = weighting;
    settings.iterations = args.get("iterations", settings.iterations);
    settings.powellIterations = args.get("iterations", settings.powellIterations);
    settings.plusPoints = args.get("plus-points", settings.plusPoints);
    settings.triesLimit = args.get("tries", settings.triesLimit);
    settings.UParamCount = args.get("uparams", settings.UParamCount);
    settings.ReFormula = args.get("re", settings.ReFormula);
    settings.ImFormula = args.get("im", settings.ImFormula);
    settings.decimalSeparator = localeDecimalSeparator();
    return settings;
}

} // namespace

Outcome<Weighting> parseWeighting(const std::string& name) {
    if (name == "Unweighted") return Weighting::Unweighted;
    if (name == "Amplitude") return Weighting::Amplitude;
    if (name == "Parametric") return Weighting::Parametric;
    return fail("--weighting must be Unweighted, Amplitude or Parametric");
}

Status applyTableOptions(const Arguments& args, ParameterTable& table) {
    for (auto [option, column] :
         {std::pair{"upper", TableColumn::Upper}, std::pair{"lower", TableColumn::Lower},
          std::pair{"initial", TableColumn::Result}})
        if (auto set = setColumn(args, option, column, table); !set) return set;
    return applyFix(args, table);
}

std::set<std::string> fitOptionNames() {
    return {"code",    "algorithm", "weighting",  "upper",       "lower",
            "initial", "fix",       "iterations", "plus-points", "tries",
            "uparams", "re",        "im",         "seed",        "format"};
}

std::optional<core::FitTemplate> fitTemplateFromOptions(const Arguments& args, int& status) {
    auto weighting = parseWeighting(args.get("weighting", "Amplitude"));
    if (!weighting) {
        status = failWith(weighting.message(), ExitUsage);
        return std::nullopt;
    }
    std::optional<std::int32_t> seed;
    if (args.has("seed") && !(seed = parseInteger(args.get("seed", "")))) {
        status = failWith("--seed must be an integer", ExitUsage);
        return std::nullopt;
    }
    auto uParamCount = parseUParamCount(args);
    if (!uParamCount) {
        status = failWith(uParamCount.message());
        return std::nullopt;
    }
    auto model = buildModel(args.get("code", ""), *uParamCount, true);
    if (!model) {
        status = failWith(model.message());
        return std::nullopt;
    }
    core::FitTemplate fitTemplate;
    fitTemplate.form = model->form;
    fitTemplate.table = model->table;
    ParameterTable& table = fitTemplate.table;
    if (auto set = applyTableOptions(args, table); !set) {
        status = failWith(set.message());
        return std::nullopt;
    }
    fitTemplate.settings = fitSettings(args, *weighting);
    if (seed) fitTemplate.seed = static_cast<std::uint64_t>(*seed);
    fitTemplate.formulaSeparator = localeDecimalSeparator();
    return fitTemplate;
}

void ConsoleCallbacks::showMessage(const std::string& text) {
    std::cerr << text << '\n';
}

} // namespace ferinax::cli
