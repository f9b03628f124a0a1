#pragma once
// The spectrum side of the window's commands: opening a data file, simulating, clearing the graph.

#include <string>

#include "common/Outcome.h"
#include "core/FragmentCommands.h"
#include "core/Workspace.h"
#include "model/Simulation.h"

namespace ferinax::core {

// "Open Data File" once a file is chosen: the program's own layouts and the instruments' exports,
// the format recognised from the content (readDataFile). The whole file is read and checked
// first: a bad file gives its message ("Invalid data file", or the instrument format and what is
// wrong) and changes nothing at all. A good one replaces ExperimentalSpectrum, lets the axes
// scale automatically, makes the file's folder the DataFolder and empties the statistics lines,
// which belonged to the data before. The dialog's filters are
// dataFileFilters() (data/DataFormat.h).
Status openDataFile(Workspace& ws, const std::string& path);

// The folder part of a chosen file name, for DataFolder.
std::string folderOf(const std::string& path);

// "Clear Graph": fragmentary analysis ends and the experimental and simulated spectra are
// forgotten.
void clearGraph(Workspace& ws);

// "Simulate Model", first half: the settings checked in the program's order. Nothing changes.
Outcome<SimulationGrid> checkSimulation(const Workspace& ws, const SimulationSettings& settings);

// Second half: evaluates the circuit over the grid into SimulatedSpectrum. A failure (a value
// that is not a number, a formula error) leaves SimulatedSpectrum empty.
Status simulate(Workspace& ws, const SimulationGrid& grid, const SimulationSettings& settings);

} // namespace ferinax::core
