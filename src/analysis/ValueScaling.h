#pragma once
// Fits that are linear in the data give the same bits on the data divided by a power of two, and
// on data near the largest doubles, or of subnormal values, they then neither overflow nor
// underflow their sums. These find that power and divide by it.

#include "data/Spectrum.h"

namespace ferinax {

// The exponent of the largest |ReZ| or |ImZ|; 0 when there is none that is finite and above 0.
int valueExponent(const Spectrum& spectrum);

// The spectrum with ReZ and ImZ multiplied by 2^exponent (exactly, short of underflow).
Spectrum withValuesScaled(Spectrum spectrum, int exponent);

// (a - b) 100 / m for m above 0, on the three divided by a power of two near m: the same bits as
// the plain formula, without its overflow when the values are near the largest doubles.
double percentDifference(double a, double b, double m);

} // namespace ferinax
