#pragma once
// The Kramers-Kronig tests work on the logarithm of the frequency: a point at f = 0 (a DC point
// some instruments write) or a non-finite frequency has no place in them.

#include <string_view>

#include "common/Outcome.h"
#include "data/Spectrum.h"

namespace ferinax {

// Fails at the first point whose frequency is not finite and above 0, naming the point (1-based,
// in the spectrum's order), its frequency in Hz and the test:
// "Invalid frequency at point 1: 0 Hz; the Log-KK test needs frequencies above 0".
Status checkPositiveFrequencies(const Spectrum& spectrum, std::string_view test);

} // namespace ferinax
