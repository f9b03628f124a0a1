#pragma once
// The circuit and table side of the window's model commands: placing elements, "Enter Model",
// "Clear Model", the mode switches and the count of U parameters. Each reports its events to the
// command-state rules.

#include <string_view>

#include "common/Outcome.h"
#include "core/Workspace.h"

namespace ferinax::core {

// "Enter Model": with two elements or more, rebuilds the table with its defaults in the current
// layout and compiles the circuit. False when fewer than two elements are placed: nothing changes.
bool enterModel(Workspace& ws);

// Places an element of a kind at the circuit's anchor and connection (a first element on the
// start line), then runs "Enter Model". A U element takes its parameter count from the box.
Status placeElement(Workspace& ws, ElementKind kind, int uParamCountInBox);

// Replays a circuit code onto `target`, which places into `ws`, with "Enter Model" run once at
// the end instead of after every placement (each run is quadratic in the element count, so a
// long code would take the cube). Leaves the state the placements one by one leave.
Status replayCircuit(Workspace& ws, std::string_view code, CircuitAssembler& target);

// "Clear Model": circuit, table (two rows, layout kept), counters, statistics and the record of
// the last fit emptied; the axes scale automatically again. The caller selects the mode
// afterwards.
void clearModel(Workspace& ws);

// Into Simulation mode: column 3 of every parameter row goes into column 1 and into
// SavedResults; two columns, "Parameters" and "Values".
void switchToSimulation(Workspace& ws);

// Into Fitting mode: six columns, "Enter Model", then the kept column 3 back when the row count
// still matches. Returns whether "Enter Model" rebuilt the table.
bool switchToFitting(Workspace& ws);

// The U parameter count chosen in its box: with a U element on the board, the count is taken and
// "Enter Model" runs; without one nothing changes. A text that is not an integer is refused.
Outcome<bool> changeUParamCount(Workspace& ws, std::string_view text);

} // namespace ferinax::core
