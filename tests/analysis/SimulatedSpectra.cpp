#include "analysis/SimulatedSpectra.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "model/Circuit.h"
#include "model/CircuitForm.h"
#include "model/Impedance.h"

namespace ferinax::test {

Spectrum simulateSpectrum(const std::string& code, const std::vector<double>& values, double fromHz,
                          double toHz, int points, bool descending) {
    Circuit circuit;
    if (!ReplayCircuitCode(code, circuit)) throw std::invalid_argument("bad circuit code");
    auto form = compileCircuit(circuit.CircuitExpression(), 1);
    if (!form || form->ParamCount != static_cast<int>(values.size()))
        throw std::invalid_argument("circuit and values do not match");
    NodeValues nodes;
    nodes.size(form->elementCount);
    Spectrum spectrum;
    const double step = (std::log10(toHz) - std::log10(fromHz)) / (points - 1);
    for (int i = 0; i < points; ++i) {
        const double hertz = i == points - 1 ? toHz : std::pow(10.0, std::log10(fromHz) + i * step);
        const double omega = angularFrequency(hertz);
        ImpedancePair z{};
        if (evaluatePlain(values, *form, omega, nodes, nullptr, z) != Evaluation::Ok)
            throw std::runtime_error("evaluation failed");
        spectrum.frequency.push_back(omega);
        spectrum.re.push_back(z.re);
        spectrum.negIm.push_back(z.negIm);
    }
    return descending ? reversed(spectrum) : spectrum;
}

Spectrum twoArcSpectrum(bool descending, int points) {
    return simulateSpectrum(TwoArcCircuit, TwoArcValues, 0.01, 100000, points, descending);
}

Spectrum reversed(const Spectrum& spectrum) {
    Spectrum copy = spectrum;
    std::reverse(copy.frequency.begin(), copy.frequency.end());
    std::reverse(copy.re.begin(), copy.re.end());
    std::reverse(copy.negIm.begin(), copy.negIm.end());
    return copy;
}

} // namespace ferinax::test
