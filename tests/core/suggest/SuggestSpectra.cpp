/*
 * Turns a circuit text with values into noisy test data in three steps: knownCircuit reads the
 * text into a form and a value list, simulated evaluates that form over a frequency grid, and
 * withNoise disturbs the result. The values must stay in the order of the form's parameter table,
 * because the evaluation takes them by position. Failures on the way are reported as test failures
 * of the calling test.
 */
#include "core/suggest/SuggestSpectra.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "model/Impedance.h"
#include "model/ParameterTable.h"
#include "model/notation/CircuitText.h"

namespace ferinax::core::suggest::test {

KnownCircuit knownCircuit(const std::string& cdc) {
    KnownCircuit known;
    const auto reading = notation::readCircuitText(cdc, notation::CircuitNotation::Cdc);
    EXPECT_TRUE(reading) << cdc << ": " << reading.message();
    // The expectation above has already recorded the failure. Returning here avoids reading from a
    // result that holds nothing, and the caller gets a circuit without values.
    if (!reading) return known;
    known.code = reading->code;
    Circuit circuit;
    // The circuit has to be rebuilt from its code first, since EnterModel takes the form from it.
    EXPECT_TRUE(ReplayCircuitCode(known.code, circuit).ok());
    ParameterTable table;
    EXPECT_TRUE(EnterModel(circuit, 1, true, table, known.form));
    for (const notation::ParameterSetting& setting : reading->settings)
        known.values.push_back(setting.value.value_or(0));
    return known;
}

Spectrum simulated(const KnownCircuit& circuit, double fromHz, double toHz, int points) {
    Spectrum spectrum;
    spectrum.resize(static_cast<std::size_t>(points));
    NodeValues nodes;
    nodes.size(circuit.form.elementCount);
    for (int i = 0; i < points; ++i) {
        // Runs from 0 at the first point to 1 at the last, so at least two points are needed. From
        // 1e5 to 0.01 Hz, a share of 0.5 gives about 31.6 Hz, the geometric middle.
        const double share = static_cast<double>(i) / (points - 1);
        const double hertz = toHz * std::pow(fromHz / toHz, share);
        const double omega = angularFrequency(hertz);
        ImpedancePair z{};
        EXPECT_EQ(evaluatePlain(circuit.values, circuit.form, omega, nodes, nullptr, z),
                  Evaluation::Ok);
        spectrum.frequency[i] = omega;
        spectrum.re[i] = z.re;
        spectrum.negIm[i] = z.negIm;
    }
    return spectrum;
}

Spectrum withNoise(Spectrum spectrum, double share, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    // Takes the upper 53 bits, as many as a double holds, and adds a half. The smallest result is
    // then 2^-54 and not 0, so the logarithm below stays finite.
    auto uniform = [&random] { return (static_cast<double>(random() >> 11) + 0.5) * 0x1.0p-53; };
    auto normal = [&] {
        return std::sqrt(-2 * std::log(uniform())) * std::cos(2 * std::numbers::pi * uniform());
    };
    for (std::size_t k = 0; k < spectrum.size(); ++k) {
        // Taken before either part is changed, so both parts get noise of the same scale.
        const double modulus = std::hypot(spectrum.re[k], spectrum.negIm[k]);
        spectrum.re[k] += share * modulus * normal();
        spectrum.negIm[k] += share * modulus * normal();
    }
    return spectrum;
}

} // namespace ferinax::core::suggest::test
