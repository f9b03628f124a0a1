#pragma once
// The options that `fit` and `batch` share: the circuit, the table's columns and Fix marks, and
// the settings of the fit, turned into one fit template.

#include <optional>
#include <set>
#include <string>

#include "cli/Arguments.h"
#include "core/BatchFitting.h"
#include "core/WorkspaceHost.h"
#include "fit/FitCallbacks.h"

namespace ferinax::cli {

// The usage lines that describe the shared options.
extern const char* const FitOptionsHelp;

// The names of the shared valued options.
std::set<std::string> fitOptionNames();

// "Unweighted", "Amplitude" or "Parametric".
Outcome<Weighting> parseWeighting(const std::string& name);

// --weighting and --seed, which the fit and applyFitOptions take as read: the message of the
// first that is malformed.
Status checkWeightingAndSeed(const Arguments& args);

// --upper, --lower and --initial into the table's columns as typed, then the rows of --fix.
Status applyTableOptions(const Arguments& args, ParameterTable& table);

// The circuit of --code (and --uparams), Fitting mode, the table options and the settings of the
// command line over what the workspace holds (a project's, say). False with `status` set.
bool applyFitOptions(const Arguments& args, core::Workspace& ws, core::WorkspaceHost& host,
                     int& status);

// The template of the command line: the circuit, table and settings of a project file
// (--project) or of the defaults, with the options over them. Nothing with `status` set
// (ExitUsage for a malformed option, ExitFailure for a project, circuit or table that cannot be
// used; the message printed on standard error).
std::optional<core::FitTemplate> fitTemplateFromArguments(const Arguments& args, int& status);

// Message boxes go to standard error; nobody watches progress or presses Stop.
class ConsoleCallbacks final : public FitCallbacks {
  public:
    void setProgress(int) override {}
    void checkpoint() override {}
    void showMessage(const std::string& text) override;
};

} // namespace ferinax::cli
