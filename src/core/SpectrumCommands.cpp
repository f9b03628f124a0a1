#include "core/SpectrumCommands.h"

#include <filesystem>
#include <string>

#include "data/DataFile.h"

namespace ferinax::core {

std::string folderOf(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

Status openDataFile(Workspace& ws, const std::string& path) {
    auto spectrum = readDataFile(path);
    if (!spectrum) return fail(spectrum.message());
    ws.ExperimentalSpectrum = std::move(spectrum).value();
    ws.AutoScaleAxes = true;
    ws.DataFolder = folderOf(path);
    // The statistics of a fit to the data before would read as the new data's.
    ws.statistics.fill(std::string());
    return {};
}

void clearGraph(Workspace& ws) {
    leaveFragment(ws);
    ws.ExperimentalSpectrum.clear();
    ws.SimulatedSpectrum.clear();
}

Outcome<SimulationGrid> checkSimulation(const Workspace& ws, const SimulationSettings& settings) {
    return validateSimulation(settings, ws.form);
}

Status simulate(Workspace& ws, const SimulationGrid& grid, const SimulationSettings& settings) {
    ws.SimulatedSpectrum.clear();
    ws.lastSimulation = grid;
    auto spectrum = runSimulation(grid, settings, ws.form, ws.table, ws.formulas);
    if (!spectrum) return fail(spectrum.message());
    ws.SimulatedSpectrum = std::move(spectrum).value();
    return {};
}

} // namespace ferinax::core
