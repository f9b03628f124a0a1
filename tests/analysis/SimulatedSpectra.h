#pragma once
// Spectra simulated with the circuit model, as a measurement would store them: angular
// frequencies, ReZ and -ImZ.

#include <string>
#include <vector>

#include "data/Spectrum.h"

namespace ferinax::test {

// R1 + (C2 || R3) + (C1 || R2), assembled as the board would: R1, C1 in series, R2 parallel to
// C1, C2 in series with R1, R3 parallel to C2. Parameters in kind order: C1, C2, R1, R2, R3.
inline constexpr const char* TwoArcCircuit = "R*0-C-1-1*1-R-2-2*0-C-1-3*3-R-2-4*";
inline const std::vector<double> TwoArcValues = {1e-5, 1e-3, 10, 100, 1000};

// The circuit's impedance at `points` frequencies spaced logarithmically from `fromHz` to `toHz`
// (both ends exact), stored from low to high frequency, or from high to low when `descending`.
Spectrum simulateSpectrum(const std::string& code, const std::vector<double>& values, double fromHz,
                          double toHz, int points, bool descending = false);

// The two-arc circuit over 0.01 Hz to 100 kHz, ten points per decade.
Spectrum twoArcSpectrum(bool descending = false, int points = 71);

// The same spectrum stored in the opposite order.
Spectrum reversed(const Spectrum& spectrum);

} // namespace ferinax::test
