#pragma once
// The project side of "fit" and "simulate": --project FILE opened into the workspace as "Open
// Project" opens it in the window, and -o OUT written as "Save Project" writes it, so that the
// window opens the result.

#include <string>

#include "cli/Arguments.h"
#include "core/WorkspaceHost.h"

namespace ferinax::cli {

// Opens the project of --project, if given. False with `status` set when it cannot be read.
bool openProjectOption(const Arguments& args, core::Workspace& ws, core::WorkspaceHost& host,
                       int& status);

// The U parameter count of --uparams into its box: checked, then, without a new circuit code,
// its change reaction. False with `status` set when it is refused.
bool chooseUParamCountOption(const Arguments& args, core::Workspace& ws, core::WorkspaceHost& host,
                             int& status);

// --uparams, --re and --im over the texts of the U element's controls.
void overrideUElementControls(const Arguments& args, ProjectSettings& controls);

// The circuit of --code, replayed onto the workspace, or the project's: two elements or more.
// False with `status` set otherwise.
bool setCircuitOption(const Arguments& args, core::Workspace& ws, core::WorkspaceHost& host,
                      int& status);

// Writes the project to the file of -o, if given.
Status saveProjectOption(const Arguments& args, core::Workspace& ws);

} // namespace ferinax::cli
