#pragma once
// Limits and starting values of a candidate's parameters, from the features of the spectrum.
//
// The limits are wide and logarithmic, set by the spectrum's range so that they hold any value
// the data could ask for: resistances from 1e-6 to 1e3 times the largest |Z|, time constants
// three decades beyond the measured frequencies, CPE and Ws/Wo exponents within their physical
// range. The starts put the high-frequency intercept on the series resistor, the low-frequency
// behaviour on a series capacitor, CPE or Warburg element and the inductance on the inductor,
// and give every parallel connection one relaxation of the distribution of relaxation times
// (R on its resistors, C = tau / R, Q = tau^n / R with n from the peak's width).

#include <vector>

#include "core/suggest/CandidateCircuit.h"
#include "core/suggest/SpectrumFeatures.h"

namespace ferinax::core::suggest {

struct ParameterLimits {
    std::vector<double> upper, lower; // table order
};

ParameterLimits limitsOf(const Candidate& candidate, const SpectrumRange& range);

// Up to `count` starts (at least one) in table order, inside `limits`. With several parallel
// connections, the starts differ by which relaxation each connection takes: the relaxations
// in ascending tau go to the connections in text order, shifted by one from start to start.
std::vector<std::vector<double>> informedStarts(const Candidate& candidate,
                                                const SpectrumFeatures& features,
                                                const ParameterLimits& limits, int count);

} // namespace ferinax::core::suggest
