#include "cli/ProjectInput.h"

#include "cli/ModelSetup.h"
#include "core/ProjectCommands.h"

namespace ferinax::cli {

bool openProjectOption(const Arguments& args, core::Workspace& ws, core::WorkspaceHost& host,
                       int& status) {
    if (!args.has("project")) return true;
    if (auto opened = core::openProject(ws, args.get("project", ""), host); !opened) {
        status = failWith(opened.message());
        return false;
    }
    return true;
}

bool chooseUParamCountOption(const Arguments& args, core::Workspace& ws, core::WorkspaceHost& host,
                             int& status) {
    if (!args.has("uparams")) return true;
    if (auto count = parseUParamCount(args); !count) {
        status = failWith(count.message());
        return false;
    }
    const std::string text = args.get("uparams", "");
    if (args.has("code")) {
        // The replay places the U element with the box's count.
        ws.controls.UParamCount = text;
        return true;
    }
    if (auto chosen = host.chooseUParamCount(text); !chosen) {
        status = failWith(chosen.message());
        return false;
    }
    return true;
}

void overrideUElementControls(const Arguments& args, ProjectSettings& controls) {
    controls.UParamCount = args.get("uparams", controls.UParamCount);
    controls.ReFormula = args.get("re", controls.ReFormula);
    controls.ImFormula = args.get("im", controls.ImFormula);
}

bool setCircuitOption(const Arguments& args, core::Workspace& ws, core::WorkspaceHost& host,
                      int& status) {
    if (args.has("code")) {
        if (auto replayed = host.replaceCircuit(args.get("code", "")); !replayed) {
            status = failWith(replayed.message());
            return false;
        }
        if (ws.circuit.elementCount() < 2) {
            status = failWith("the circuit code must place at least two elements");
            return false;
        }
        return true;
    }
    if (ws.circuit.elementCount() < 2) {
        status = failWith("the project holds no circuit of two elements or more; give --code");
        return false;
    }
    return true;
}

Status saveProjectOption(const Arguments& args, core::Workspace& ws) {
    if (!args.has("o")) return {};
    return core::saveProject(ws, args.get("o", ""));
}

} // namespace ferinax::cli
