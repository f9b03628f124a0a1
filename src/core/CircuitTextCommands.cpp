#include "core/CircuitTextCommands.h"

#include <cmath>

#include "common/NumberText.h"
#include "core/CurveCommands.h"
#include "core/ModelCommands.h"
#include "model/notation/ModelFileConversion.h"

namespace ferinax::core {
namespace {

// The circuit replaces the board's; the table then takes the settings.
Status replaceWithReading(Workspace& ws, CircuitAssembler& target,
                          const notation::CircuitReading& reading) {
    if (ws.circuit.elementCount() > 0) clearModelAndCurves(ws);
    if (auto replayed = replayCircuit(ws, reading.code, target); !replayed) return replayed;
    if (!reading.settings.empty() &&
        ws.table.parameterRows() == static_cast<int>(reading.settings.size()))
        applyParameterSettings(ws.table, ws.fittingMode(), reading.settings);
    return {};
}

std::optional<double> cellValue(const ParameterTable& table, int column, int row) {
    return parseReal(table.cell(column, row));
}

} // namespace

void applyParameterSettings(ParameterTable& table, bool fittingMode,
                            const std::vector<notation::ParameterSetting>& settings) {
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const auto& s = settings[i];
        if (!fittingMode) {
            if (s.value) table.setCell(TableColumn::Upper, row, g17(*s.value));
            continue;
        }
        if (s.value) table.setCell(TableColumn::Result, row, g17(*s.value));
        if (s.upper && std::isfinite(*s.upper))
            table.setCell(TableColumn::Upper, row, g17(*s.upper));
        if (s.lower && std::isfinite(*s.lower))
            table.setCell(TableColumn::Lower, row, g17(*s.lower));
        if (s.fixed) table.setFixed(row, true);
    }
}

std::vector<notation::ParameterSetting> tableSettings(const ParameterTable& table,
                                                      bool fittingMode) {
    std::vector<notation::ParameterSetting> settings;
    for (int row = 1; row <= table.parameterRows(); ++row) {
        notation::ParameterSetting s;
        if (!fittingMode) {
            s.value = cellValue(table, TableColumn::Upper, row);
        } else {
            s.value = cellValue(table, TableColumn::Result, row);
            s.upper = cellValue(table, TableColumn::Upper, row);
            s.lower = cellValue(table, TableColumn::Lower, row);
            s.fixed = table.isFixed(row);
        }
        settings.push_back(s);
    }
    return settings;
}

Status enterCircuitText(Workspace& ws, CircuitAssembler& target, std::string_view text,
                        std::size_t* faultOffset) {
    auto reading = notation::readCircuitText(text, ws.UParamCount, faultOffset);
    if (!reading) return fail(reading.message());
    return replaceWithReading(ws, target, *reading);
}

Status openModelFile(Workspace& ws, CircuitAssembler& target, const std::string& path) {
    auto file = readImpedancePyModel(path);
    if (!file) return fail(file.message());
    auto reading = notation::circuitOfModelFile(*file, ws.UParamCount);
    if (!reading) return fail(reading.message());
    return replaceWithReading(ws, target, *reading);
}

Outcome<std::string> circuitText(const Workspace& ws, notation::CircuitNotation notation) {
    if (ws.circuit.elementCount() == 0) return fail("The board holds no circuit");
    const auto settings = tableSettings(ws.table, ws.fittingMode());
    const bool complete =
        !settings.empty() && std::all_of(settings.begin(), settings.end(),
                                         [](const auto& s) { return s.value.has_value(); });
    return notation::writeCircuitText(ws.circuit, notation, complete ? &settings : nullptr);
}

Outcome<ImpedancePyModel> modelFileOfWorkspace(const Workspace& ws) {
    if (ws.circuit.elementCount() == 0) return fail("The board holds no circuit");
    notation::ModelFileValues model;
    const bool fitted = ws.fitDone && !ws.lastFit.empty();
    for (const auto& s : tableSettings(ws.table, ws.fittingMode())) {
        if (!s.value) return fail("Every parameter needs a value to save the model");
        model.values.push_back(*s.value);
        model.fixed.push_back(s.fixed || (s.lower && s.upper && *s.lower == *s.upper));
    }
    if (fitted && ws.lastFit.values.size() == model.values.size()) {
        model.values = ws.lastFit.values;
        if (ws.engine.PreviousValues.size() == model.values.size())
            model.initial = ws.engine.PreviousValues;
        model.errors.emplace(model.values.size(), NAN);
        const auto& c = ws.lastFit.covariance;
        for (std::size_t i = 0; i < model.values.size(); ++i) {
            if (c && c->parameters[i].standardError)
                (*model.errors)[i] = *c->parameters[i].standardError;
            else if (model.fixed[i])
                (*model.errors)[i] = 0;
        }
        if (c) {
            const std::size_t n = model.values.size();
            model.correlation.assign(n, std::vector<double>(n, 0));
            for (std::size_t i = 0; i < n; ++i)
                for (std::size_t j = 0; j < n; ++j)
                    model.correlation[i][j] = c->correlationOf(int(i), int(j)).value_or(0);
        }
    }
    return notation::modelFileOf(ws.circuit, model);
}

Status saveModelFile(const Workspace& ws, const std::string& path) {
    auto file = modelFileOfWorkspace(ws);
    if (!file) return fail(file.message());
    return saveImpedancePyModel(path, *file);
}

} // namespace ferinax::core
