#pragma once
// The data set JSON of pyimpspec and DearEIS: "frequencies" in Hz, "real_impedances" and
// "imaginary_impedances" in ohm (ImZ with its own sign), an optional "mask" of point indices
// (as text) that are left out of every analysis, and an optional "label". The older layout
// ("version" 1) names the three arrays "frequency", "real" and "imaginary".

#include <string_view>

#include "common/Outcome.h"
#include "data/Spectrum.h"

namespace ferinax {

// A JSON object naming the frequencies of either layout.
bool looksLikePyimpspecDataSet(std::string_view text);

// The unmasked points in the file's order, as w = 2 pi f, ReZ and -ImZ; a broken file gives
// "Invalid pyimpspec/DearEIS JSON file: <what is wrong>".
Outcome<Spectrum> readPyimpspecDataSet(std::string_view text);

} // namespace ferinax
