// ferinax-cli simulate: "Simulate Model" without a window, on a circuit code or a project.
#include <iostream>

#include "cli/Arguments.h"
#include "cli/Subcommands.h"
#include "cli/ModelSetup.h"
#include "cli/ProjectInput.h"
#include "core/ControlSettings.h"
#include "core/CurveCommands.h"
#include "core/SpectrumCommands.h"
#include "data/DataFile.h"

namespace ferinax::cli {
namespace {

constexpr const char* Usage =
    "usage: ferinax-cli simulate --code CODE [--values V1,V2,...] [--from F] [--to F]\n"
    "                            [--points M] [--uparams N] [--re FORMULA] [--im FORMULA]\n"
    "                            [--project FILE] [-o OUT.eis]\n"
    "Prints the simulated spectrum in the plain data-file layout (count, then ReZ -ImZ f).\n"
    "  --code     circuit code, for example R*0-P-1-1*1-R-2-2*\n"
    "  --values   parameters in table order (default: the table's default values)\n"
    "  --from     lowest frequency in Hz (default 0.001)\n"
    "  --to       highest frequency in Hz (default 100000)\n"
    "  --points   number of points (default 101)\n"
    "  --uparams  number of U-element parameters, 1 to 5 (default 1)\n"
    "  --re       U-element formula of ReZ (default P1)\n"
    "  --im       U-element formula of -ImZ (default 0)\n"
    "  --project  take the circuit, its values (a fitting project's results) and the settings\n"
    "             from a project file (*.eis); the options given override them\n"
    "  -o         also write the simulated state as a project file the window opens\n";

// --values are written into the "Values" column as typed; the simulation parses them.
Status writeValues(const Arguments& args, core::Workspace& ws) {
    if (!args.has("values")) return {};
    const std::vector<std::string> texts = splitList(args.get("values", ""));
    if (static_cast<int>(texts.size()) != ws.form.ParamCount)
        return fail("--values: the circuit has " + std::to_string(ws.form.ParamCount) +
                    " parameters, " + std::to_string(texts.size()) + " were given");
    for (std::size_t i = 0; i < texts.size(); ++i)
        ws.table.setCell(TableColumn::Upper, static_cast<int>(i) + 1, texts[i]);
    return {};
}

void overrideControls(const Arguments& args, ProjectSettings& controls) {
    controls.points = args.get("points", controls.points);
    controls.from = args.get("from", controls.from);
    controls.to = args.get("to", controls.to);
    overrideUElementControls(args, controls);
}

// The workspace as the window would hold it before "Simulate Model", in Simulation mode.
bool prepareWorkspace(const Arguments& args, core::Workspace& ws, core::WorkspaceHost& host,
                      int& status) {
    if (!openProjectOption(args, ws, host, status)) return false;
    if (!chooseUParamCountOption(args, ws, host, status)) return false;
    if (!setCircuitOption(args, ws, host, status)) return false;
    core::selectMode(ws, core::Mode::Simulation);
    if (auto written = writeValues(args, ws); !written) {
        status = failWith(written.message());
        return false;
    }
    overrideControls(args, ws.controls);
    return true;
}

} // namespace

int runSimulateSubcommand(const Words& words) {
    int status = 0;
    const auto args = parseCommand(
        words,
        {Usage,
         {"code", "values", "from", "to", "points", "uparams", "re", "im", "project", "o"},
         0},
        status);
    if (!args) return status;
    if (!args->has("project") && !args->has("code")) return usageError("--code is required", Usage);

    core::Workspace ws(localeDecimalSeparator());
    core::WorkspaceHost host(ws);
    if (!prepareWorkspace(*args, ws, host, status)) return status;

    const SimulationSettings settings = core::simulationSettingsOf(ws.controls);
    const auto grid = core::checkSimulation(ws, settings);
    if (!grid) return failWith(grid.message());
    if (auto run = core::simulate(ws, *grid, settings); !run) return failWith(run.message());
    ws.present.simulated = true;

    if (auto saved = saveProjectOption(*args, ws); !saved) return failWith(saved.message());
    const Spectrum& simulated = ws.SimulatedSpectrum;
    writePlainLayout(std::cout, simulated.re, simulated.negIm, simulated.frequency);
    return 0;
}

} // namespace ferinax::cli
