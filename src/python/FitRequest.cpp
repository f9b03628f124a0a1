/*
 * Turns a FitRequest into either a batch template or a finished fit. Both entry points build a
 * fresh Workspace with its host and pass it through prepare(), which writes the circuit, the mode,
 * the table and the controls in that order; the fit settings are read from the controls only
 * afterwards. A refusal at any of these steps comes back as a failed Outcome with its message. The
 * Workspace ends with the call, so one request leaves nothing in it for the next.
 */
#include "python/FitRequest.h"

#include "common/NumberText.h"
#include "core/ControlSettings.h"
#include "core/CurveCommands.h"
#include "core/FitCommands.h"
#include "core/WorkspaceHost.h"

namespace ferinax::python {
namespace {

// The radio button's number in the controls.
Outcome<int> weightingCode(const std::string& name) {
    if (const auto weighting = core::weightingNamed(name)) return static_cast<int>(*weighting);
    return fail("weighting must be \"Unweighted\", \"Amplitude\" or \"Parametric\", not \"" +
                name + "\"");
}

// Table rows count from 1 and the vector from 0, so values[0] lands in row 1. The lengths must
// match exactly: two values for a circuit of three parameters are refused before any cell is
// written.
Status setColumn(ParameterTable& table, int column, const char* what,
                 const std::vector<double>& values) {
    const int rows = table.parameterRows();
    if (static_cast<int>(values.size()) != rows)
        return fail(std::string(what) + ": the circuit has " + std::to_string(rows) +
                    " parameters, " + std::to_string(values.size()) + " were given");
    for (int row = 1; row <= rows; ++row) table.setCell(column, row, g17(values[row - 1]));
    return {};
}

Status placeCircuit(const CircuitText& circuit, core::Workspace& ws, core::WorkspaceHost& host) {
    if (circuit.uParamCount < 1 || circuit.uParamCount > 5)
        return fail("the U element takes 1 to 5 parameters");
    // The replay places a U element with the box's count.
    ws.controls.UParamCount = std::to_string(circuit.uParamCount);
    ws.controls.ReFormula = circuit.reFormula;
    ws.controls.ImFormula = circuit.imFormula;
    // The U count and both formulas must be in the controls before this call, because the replay
    // works from them.
    if (auto replaced = host.replaceCircuit(circuit.code); !replaced) return replaced;
    // The number of elements is known only once the code has been replayed, so this check cannot
    // move up.
    if (ws.circuit.elementCount() < 2) return fail("the circuit code must place at least two elements");
    return {};
}

// The Workspace as `ferinax-cli fit` leaves it before "Fit Model": the circuit, Fitting mode,
// the table's columns and Fix marks, the settings.
Status prepare(const FitRequest& r, core::Workspace& ws, core::WorkspaceHost& host) {
    const auto weighting = weightingCode(r.weighting);
    if (!weighting) return fail(weighting.message());
    if (r.starts < 1) return fail("starts must be 1 or more");
    // The circuit comes before the columns: setColumn and the check of fixed measure against
    // parameterRows(), which depends on the circuit.
    if (auto placed = placeCircuit(r.circuit, ws, host); !placed) return placed;
    core::selectMode(ws, core::Mode::Fitting);
    ParameterTable& table = ws.table;
    if (r.upper)
        if (auto set = setColumn(table, TableColumn::Upper, "upper", *r.upper); !set) return set;
    if (r.lower)
        if (auto set = setColumn(table, TableColumn::Lower, "lower", *r.lower); !set) return set;
    if (auto set = setColumn(table, TableColumn::Result, "values", r.values); !set) return set;
    for (int index : r.fixed) {
        // With three rows, positions 0 to 2 pass, and position 2 marks row 3.
        if (index < 0 || index >= table.parameterRows())
            return fail("fixed: " + std::to_string(index) + " is not a parameter's position");
        table.setFixed(index + 1, true);
    }
    ws.controls.FitAlgorithm = r.algorithm;
    // One limit serves both iteration boxes; without it they keep what they held.
    if (r.maxIterations) {
        ws.controls.iterations = std::to_string(*r.maxIterations);
        ws.controls.powellIterations = ws.controls.iterations;
    }
    ws.controls.FitFunction = *weighting;
    ws.engine.randomSeed = r.seed;
    return {};
}

// What a fit tells the user along the way, kept for the result.
class KeptMessages final : public FitCallbacks {
  public:
    void setProgress(int) override {}
    void checkpoint() override {}
    void showMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

} // namespace

// No spectrum is shown to this Workspace, and request.starts is only checked, not carried into the
// template.
Outcome<core::FitTemplate> fitTemplateOf(const FitRequest& request) {
    core::Workspace ws;
    core::WorkspaceHost host(ws);
    if (auto prepared = prepare(request, ws, host); !prepared) return fail(prepared.message());
    core::FitTemplate result;
    result.form = ws.form;
    result.table = ws.table;
    result.settings = core::fitSettingsOf(ws.controls, ws);
    result.settings.fragment.reset();
    result.seed = request.seed;
    return result;
}

Outcome<FitAnswer> runFit(const FitRequest& request, const Spectrum& spectrum) {
    core::Workspace ws;
    core::WorkspaceHost host(ws);
    host.showSpectrum(spectrum);
    if (auto prepared = prepare(request, ws, host); !prepared) return fail(prepared.message());
    KeptMessages messages;
    // The engine gets the address of a local object, so messages has to outlive the fit below.
    ws.engine.setCallbacks(&messages);
    const FitSettings settings = core::fitSettingsOf(ws.controls, ws);
    const auto plan = core::checkFit(ws, settings);
    if (!plan) return fail(plan.message());
    ManyStartsOptions manyStarts;
    manyStarts.starts = request.starts;
    manyStarts.seed = request.seed;
    // A single start goes through the plain fit with the seed prepare() put in the engine; several
    // starts take theirs from the options.
    auto result = request.starts > 1 ? core::fitFromManyStarts(ws, settings, *plan, manyStarts)
                                     : core::fit(ws, settings, *plan);
    ws.engine.setCallbacks(nullptr);
    if (!result) return fail(result.message());
    return FitAnswer{std::move(result).value(), ws.engine.ResultValues, core::parameterNames(ws.table),
                     ws.engine.IterationCount, std::move(messages.messages)};
}

} // namespace ferinax::python
