/*
 * Turns the control texts into a checked grid and computes the circuit's impedance over it.
 * validateSimulation parses the texts into a SimulationGrid, simulationFrequencies spaces that
 * grid evenly in log10, and runSimulation evaluates the circuit at each frequency. The last two do
 * not check the grid again, so it has to be validated first. The formula evaluator belongs to the
 * caller and keeps its formulas and error flag after the run.
 */
#include "model/Simulation.h"

#include <cmath>

#include "common/NumberText.h"
#include "model/Impedance.h"
#include "model/UFormulaCalc.h"

namespace ferinax {

Outcome<SimulationGrid> validateSimulation(const SimulationSettings& settings,
                                           const CircuitForm& circuit) {
    SimulationGrid grid;
    const auto points = parseInteger(settings.points);
    if (!points || *points < 1) return fail("Invalid numeric imput: Points!");
    grid.points = *points;

    // Written as !(x > 0) so that a NaN is rejected along with zero and negatives, for which log10
    // gives no finite value.
    const auto from = parseReal(settings.from);
    if (!from || !(*from > 0)) return fail("invalid Frequency range");
    grid.from = *from;
    const auto to = parseReal(settings.to);
    if (!to || !(*to > 0) || *to < *from) return fail("invalid Frequency range");
    grid.to = *to;

    // The count has to parse even when the circuit holds no U element; only its match with the
    // formulas depends on one.
    const auto n = parseInteger(settings.uParamCount);
    if (!n) return fail("Invalid number of U-element parameters");
    if (circuit.hasUElement()) {
        if (auto message = checkUParamCount(settings.ReFormula, settings.ImFormula, *n))
            return fail(*message);
    }
    return grid;
}

// Needs points >= 1, since f[0] is written unconditionally.
std::vector<double> simulationFrequencies(const SimulationGrid& grid) {
    const int M = grid.points;
    std::vector<double> f(static_cast<std::size_t>(M));
    f[0] = grid.from;
    if (M >= 2) f[M - 1] = grid.to;
    if (M >= 3) {
        double a = std::log10(grid.from);
        // From 0.001 to 100000 with 101 points the exponent runs from -3 to 5, so the step is 8 /
        // 100 = 0.08.
        const double step = (std::log10(grid.to) - std::log10(grid.from)) / (M - 1);
        for (int i = 1; i <= M - 2; ++i) {
            f[i] = std::pow(10.0, a + step);
            a += step;
        }
    }
    return f;
}

Outcome<Spectrum> runSimulation(const SimulationGrid& grid, const SimulationSettings& settings,
                                const CircuitForm& circuit, const ParameterTable& table,
                                UFormulaCalc& formulas) {
    // An error left by an earlier command would make evaluate refuse every call.
    formulas.clearFormulaError();
    NodeValues nodes;
    nodes.size(circuit.elementCount);
    UFormulaCalc* u = nullptr;
    if (circuit.hasUElement()) {
        formulas.setFormulas(settings.ReFormula, settings.ImFormula, circuit.UParamCount);
        u = &formulas;
    }
    const std::vector<double> hertz = simulationFrequencies(grid);

    std::vector<double> values(static_cast<std::size_t>(circuit.ParamCount));
    for (int i = 0; i < circuit.ParamCount; ++i) {
        // Parameter i sits in row i + 1; row 0 is not read.
        const int row = i + 1;
        const auto value = row < table.rowCount() ? parseReal(table.cell(TableColumn::Upper, row))
                                                  : std::nullopt;
        if (!value) return fail("invalid fixed value");
        values[i] = *value;
    }

    Spectrum spectrum;
    spectrum.resize(hertz.size());
    for (std::size_t i = 0; i < hertz.size(); ++i) {
        ImpedancePair z{};
        const Evaluation status =
            evaluatePlain(values, circuit, angularFrequency(hertz[i]), nodes, u, z);
        // One failing point discards the whole spectrum.
        if (status != Evaluation::Ok) return fail(evaluationMessage(status));
        spectrum.frequency[i] = hertz[i];
        spectrum.re[i] = z.re;
        spectrum.negIm[i] = z.negIm;
    }
    return spectrum;
}

} // namespace ferinax
