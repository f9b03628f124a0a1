#pragma once
// "Simulate Model": the impedance spectrum of the assembled circuit over a logarithmic grid,
// with the values of the table's "Values" column.

#include <string>
#include <vector>

#include "common/Outcome.h"
#include "data/Spectrum.h"
#include "model/CircuitForm.h"

namespace ferinax {

class UFormulaCalc;

// The texts of the controls the command reads.
struct SimulationSettings {
    std::string points = "101";     // Edit7
    std::string from = "0.001";     // DEdit1, Hz
    std::string to = "100000";      // UEdit2, Hz
    std::string uParamCount = "1";  // ComboBox1
    std::string ReFormula = "P1";   // Edit1
    std::string ImFormula = "0";    // Edit2
};

struct SimulationGrid {
    int points = 101;
    double from = 0.001;
    double to = 100000;
};

// Checks the settings in the program's order; a failure changes nothing anywhere.
Outcome<SimulationGrid> validateSimulation(const SimulationSettings& settings,
                                           const CircuitForm& circuit);

// Ascending frequencies in Hz, both ends exact; the exponent of the inner points is accumulated
// by repeated addition of the step.
std::vector<double> simulationFrequencies(const SimulationGrid& grid);

// Evaluates the circuit at every grid point with the plain evaluation. Fails with "invalid fixed
// value" for a value that is not a number, with the formula message after a U formula error and
// with the floating-point message when the evaluation fails; never returns inf or NaN.
// The spectrum's frequencies are in Hz.
Outcome<Spectrum> runSimulation(const SimulationGrid& grid, const SimulationSettings& settings,
                                const CircuitForm& circuit, const ParameterTable& table,
                                UFormulaCalc& formulas);

} // namespace ferinax
