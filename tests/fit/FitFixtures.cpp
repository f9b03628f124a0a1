/*
 * Turns a circuit code into a filled table and an evaluable form, then evaluates such a form over
 * a frequency grid to get a spectrum whose true parameters are known. Model and data can come from
 * different circuits, as in the failing-formula setup. Replay and evaluation failures stop at
 * asserts, which vanish under NDEBUG.
 */
#include "fit/FitFixtures.h"

#include <cassert>
#include <cmath>

#include "model/Impedance.h"

namespace ferinax::test {

Model buildModel(const std::string& code, int UParamCount) {
    Model model;
    const Status replayed = ReplayCircuitCode(code, model.circuit);
    assert(replayed.ok());
    (void)replayed;
    model.table.setColumnCount(ParameterTable::FittingColumns);
    EnterModel(model.circuit, UParamCount, true, model.table, model.form);
    return model;
}

std::vector<double> omegaGrid(int points) {
    std::vector<double> omega(static_cast<std::size_t>(points));
    // The exponents run from 0 to 5 in equal steps: 6 points give 1, 10, 100 and so on. The
    // divisor needs at least two points.
    for (int i = 0; i < points; ++i) omega[i] = std::pow(10.0, 5.0 * i / (points - 1));
    return omega;
}

Spectrum simulate(const CircuitForm& form, const std::vector<double>& parameters,
                  const std::vector<double>& omega) {
    Spectrum spectrum;
    spectrum.resize(omega.size());
    NodeValues nodes;
    nodes.size(form.elementCount);
    for (std::size_t k = 0; k < omega.size(); ++k) {
        ImpedancePair z{};
        const Evaluation status = evaluatePlain(parameters, form, omega[k], nodes, nullptr, z);
        assert(status == Evaluation::Ok);
        (void)status;
        spectrum.frequency[k] = omega[k];
        spectrum.re[k] = z.re;
        spectrum.negIm[k] = z.negIm;
    }
    return spectrum;
}

void setTable(ParameterTable& table, const std::vector<std::string>& upper,
              const std::vector<std::string>& lower, const std::vector<std::string>& initial) {
    for (std::size_t i = 0; i < upper.size(); ++i) {
        // Parameter rows count from 1. `upper` sets how many are written, so the other lists must
        // be at least as long.
        const int row = static_cast<int>(i) + 1;
        table.setCell(TableColumn::Upper, row, upper[i]);
        table.setCell(TableColumn::Lower, row, lower[i]);
        table.setCell(TableColumn::Result, row, initial[i]);
    }
}

FailingFormulaFit::FailingFormulaFit() : model(buildModel(RandU)) {
    formulas.setFormulas("ln(0)", "0", 1);
    engine.prepare(model.form, simulate(buildModel(RandCR).form, TrueCR, omegaGrid(6)), &formulas);
    engine.UpperLimit = {1000, 10};
    engine.LowerLimit = {0, 0};
    // `result` already holds its default (1, 2) here: all members are initialised before the body
    // runs.
    engine.CurrentPoint = engine.PreviousValues = result;
}

} // namespace ferinax::test
