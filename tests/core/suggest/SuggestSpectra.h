#pragma once
// Spectra of known circuits for the search's tests: a circuit written as an extended circuit
// description code with its values, evaluated over a logarithmic grid, with seeded noise.

#include <cstdint>
#include <string>
#include <vector>

#include "data/Spectrum.h"
#include "model/CircuitForm.h"

namespace ferinax::core::suggest::test {

// The circuit of an extended CDC ("[R{R=10}(R{R=100}C{C=1e-5})]"): its form and its values in
// table order.
struct KnownCircuit {
    std::string code;
    CircuitForm form;
    std::vector<double> values;
};
KnownCircuit knownCircuit(const std::string& cdc);

// Angular frequencies, `points` from fromHz to toHz evenly in log f, highest first as an
// instrument writes them.
Spectrum simulated(const KnownCircuit& circuit, double fromHz, double toHz, int points);

// Each part of every point moved by `share` |Z| times a standard normal deviate (Box-Muller on
// a 64-bit Mersenne twister with the seed), the same on every platform.
Spectrum withNoise(Spectrum spectrum, double share, std::uint64_t seed);

} // namespace ferinax::core::suggest::test
