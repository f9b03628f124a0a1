#include "core/ModelCommands.h"

#include <string>

#include "common/NumberText.h"
#include "core/CommandRules.h"

namespace ferinax::core {

using namespace TableColumn;

bool enterModel(Workspace& ws) {
    if (!EnterModel(ws.circuit, ws.UParamCount, ws.fittingMode(), ws.table, ws.form)) return false;
    applyCommandEvent(ws, CommandEvent::EnterModel);
    return true;
}

Status placeElement(Workspace& ws, ElementKind kind, int uParamCountInBox) {
    if (auto placed = ws.circuit.place(kind); !placed) return placed;
    if (kind == ElementKind::U) ws.UParamCount = uParamCountInBox;
    applyCommandEvent(ws, CommandEvent::ElementAdded);
    if (kind == ElementKind::U) applyCommandEvent(ws, CommandEvent::UElementAdded);
    if (!ws.enterModelDeferred) enterModel(ws);
    return {};
}

Status replayCircuit(Workspace& ws, std::string_view code, CircuitAssembler& target) {
    ws.enterModelDeferred = true;
    const Status replayed = ReplayCircuitCode(code, target);
    ws.enterModelDeferred = false;
    // The state each placement would have left: the model of every element placed so far.
    if (ws.circuit.elementCount() > 0) enterModel(ws);
    return replayed;
}

void clearModel(Workspace& ws) {
    ws.circuit.clearModel();
    ws.table.clearParameters();
    ws.form = CircuitForm{};
    ws.AutoScaleAxes = true;
    ws.statistics.fill(std::string());
    ws.fitDone = false;
    ws.lastFit = {};
    applyCommandEvent(ws, CommandEvent::ModelCleared);
}

void switchToSimulation(Workspace& ws) {
    ParameterTable& table = ws.table;
    ws.SavedResults.resize(static_cast<std::size_t>(table.parameterRows()));
    for (int row = 1; row < table.rowCount(); ++row) {
        table.setCell(Upper, row, table.cell(Result, row));
        ws.SavedResults[row - 1] = table.cell(Result, row);
    }
    table.setColumnCount(ParameterTable::SimulationColumns);
    table.writeSimulationHeaders();
    ws.mode = Mode::Simulation;
    applyCommandEvent(ws, CommandEvent::SimulationSelected);
}

bool switchToFitting(Workspace& ws) {
    ParameterTable& table = ws.table;
    table.setColumnCount(ParameterTable::FittingColumns);
    table.writeFittingHeaders("   Error %");
    ws.mode = Mode::Fitting;
    const bool rebuilt = enterModel(ws);
    if (ws.SavedResults.size() == static_cast<std::size_t>(table.parameterRows())) {
        for (int row = 1; row < table.rowCount(); ++row)
            table.setCell(Result, row, ws.SavedResults[row - 1]);
    }
    applyCommandEvent(ws, CommandEvent::FittingSelected);
    return rebuilt;
}

Outcome<bool> changeUParamCount(Workspace& ws, std::string_view text) {
    if (!ws.circuit.hasUElement()) return false;
    const auto count = parseInteger(text);
    if (!count) return fail("'" + std::string(text) + "' is not a valid integer value");
    ws.UParamCount = *count;
    return enterModel(ws);
}

} // namespace ferinax::core
