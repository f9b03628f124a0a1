// ferinax-cli simulate: "Simulate Model" without a window.
#include <iostream>

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/ModelSetup.h"
#include "data/DataFile.h"
#include "model/Simulation.h"
#include "model/UFormulaCalc.h"

namespace ferinax::cli {
namespace {

constexpr const char* Usage =
    "usage: ferinax-cli simulate --code CODE [--values V1,V2,...] [--from F] [--to F]\n"
    "                            [--points M] [--uparams N] [--re FORMULA] [--im FORMULA]\n"
    "Prints the simulated spectrum in the plain data-file layout (count, then ReZ -ImZ f).\n"
    "  --code     circuit code, for example R*0-P-1-1*1-R-2-2*\n"
    "  --values   parameters in table order (default: the table's default values)\n"
    "  --from     lowest frequency in Hz (default 0.001)\n"
    "  --to       highest frequency in Hz (default 100000)\n"
    "  --points   number of points (default 101)\n"
    "  --uparams  number of U-element parameters, 1 to 5 (default 1)\n"
    "  --re       U-element formula of ReZ (default P1)\n"
    "  --im       U-element formula of -ImZ (default 0)\n";

// --values are written into the "Values" column as typed; the simulation parses them.
Status writeValues(const Arguments& args, ModelSetup& model) {
    if (!args.has("values")) return {};
    std::vector<std::string> texts;
    const std::string list = args.get("values", "");
    for (std::size_t start = 0;;) {
        const std::size_t comma = list.find(',', start);
        texts.push_back(list.substr(start, comma == std::string::npos ? comma : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (static_cast<int>(texts.size()) != model.form.ParamCount)
        return fail("--values: the circuit has " + std::to_string(model.form.ParamCount) +
                    " parameters, " + std::to_string(texts.size()) + " were given");
    for (std::size_t i = 0; i < texts.size(); ++i)
        model.table.setCell(TableColumn::Upper, static_cast<int>(i) + 1, texts[i]);
    return {};
}

} // namespace

int runSimulate(const Words& words) {
    int status = 0;
    const auto args = parseCommand(
        words,
        {Usage, {"code", "values", "from", "to", "points", "uparams", "re", "im"}, 0, {"code"}},
        status);
    if (!args) return status;

    SimulationSettings settings;
    settings.points = args->get("points", settings.points);
    settings.from = args->get("from", settings.from);
    settings.to = args->get("to", settings.to);
    settings.uParamCount = args->get("uparams", settings.uParamCount);
    settings.ReFormula = args->get("re", settings.ReFormula);
    settings.ImFormula = args->get("im", settings.ImFormula);

    auto uParamCount = parseUParamCount(*args);
    if (!uParamCount) return failWith(uParamCount.message());
    auto model = buildModel(args->get("code", ""), *uParamCount, false);
    if (!model) return failWith(model.message());
    if (auto written = writeValues(*args, *model); !written) return failWith(written.message());

    const auto grid = validateSimulation(settings, model->form);
    if (!grid) return failWith(grid.message());
    UFormulaCalc formulas(localeDecimalSeparator());
    const auto spectrum = runSimulation(*grid, settings, model->form, model->table, formulas);
    if (!spectrum) return failWith(spectrum.message());
    writePlainLayout(std::cout, spectrum->re, spectrum->negIm, spectrum->frequency);
    return 0;
}

} // namespace ferinax::cli
