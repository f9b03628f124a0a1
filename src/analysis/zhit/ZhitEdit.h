#pragma once
// "Use the rebuilt modulus": the measured points of a frequency range take the modulus that Z-HIT
// rebuilt from the phase, each keeping its measured phase. As the other spectrum edits, the whole
// result is computed first; the window stores it as one undoable change.

#include "analysis/zhit/Zhit.h"
#include "common/Outcome.h"
#include "data/Spectrum.h"

namespace ferinax::zhit {

// The spectrum with |Z| of every point with fromHz <= f <= toHz (each bound widened by 1e-9 of
// itself, so that a bound typed as a measured frequency holds that point despite the rounding of
// w = 2 pi f) replaced by result.modulus. Refused when the result was not made from this spectrum
// as it stands (another point count, other frequencies or other values), when the bounds are not
// numbers above 0 with fromHz <= toHz, or when no point lies between them.
Outcome<Spectrum> withRebuiltModulus(const Spectrum& measured, const ZhitResult& result,
                                     double fromHz, double toHz);

// The same in place: the spectrum changes only when nothing failed.
Status useRebuiltModulus(Spectrum& spectrum, const ZhitResult& result, double fromHz, double toHz);

} // namespace ferinax::zhit
