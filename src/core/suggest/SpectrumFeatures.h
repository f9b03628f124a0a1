#pragma once
// What a spectrum tells about the values of a circuit before any fit: its range, the
// high-frequency intercept, the low-frequency behaviour and the relaxations the distribution of
// relaxation times finds. The starting values of every candidate come from these.

#include <vector>

#include "data/Spectrum.h"

namespace ferinax::core::suggest {

struct SpectrumRange {
    double omegaMin = 1, omegaMax = 1; // rad/s
    double modulusMin = 1, modulusMax = 1; // |Z|, ohm
};

// One relaxation: its time constant, its resistance and the exponent of the ZARC whose
// distribution has the peak's width, taken as its area over its height.
struct Relaxation {
    double tau = 1;
    double R = 1;
    double n = 1;
};

struct SpectrumFeatures {
    SpectrumRange range;
    double seriesResistance = 1;   // ReZ where -ImZ crosses 0 at high frequency, else at the top
    double polarisation = 1;       // ReZ at the lowest frequency less the series resistance
    double lowCapacitance = 1;     // 1 / (w (-ImZ)) at the lowest frequency
    double lowWarburg = 1;         // Aw = (-ImZ) w^0.5 at the lowest frequency
    double inductance = 0;         // -(-ImZ) / w at the highest frequency, when inductive
    std::vector<Relaxation> peaks; // of the distribution of relaxation times, ascending tau
};

// The exponent n of Z = R / (1 + (jw tau)^n) whose distribution has `height` at its peak for
// the area R: height / R = cot((1 - n) pi / 2) / (2 pi).
double zarcExponent(double height, double R);

// Needs at least two points with positive frequencies; the distribution of relaxation times
// adds its peaks where it can be computed (five points and more).
SpectrumFeatures featuresOf(const Spectrum& spectrum);

} // namespace ferinax::core::suggest
