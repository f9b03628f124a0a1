#pragma once
// "Multiply by Constant" and "Normalise by |Z| max": the spectrum scaled as a whole.
//
// Both compute the whole result first: a failure is a message and the spectrum is left exactly as
// it was, so no inf or NaN ever enters it.

#include "common/Outcome.h"
#include "data/Spectrum.h"

namespace ferinax {

// The dialog of "Multiply by Constant".
inline constexpr const char* MultiplyCaption = "Normalize by surface area";
inline constexpr const char* MultiplyLabel = "Multiply ReZ and -ImZ by:";
inline constexpr const char* MultiplyInitialText = "1";

inline constexpr const char* LargestModulusIsZero =
    "The largest |Z| of the spectrum is 0: it cannot be normalised";

// ReZ and -ImZ of every point times k. Fails when a product overflows.
Status multiplyByConstant(Spectrum& spectrum, double k);

// Every point's modulus divided by the largest modulus, its phase taken from arctan(-ImZ / ReZ)
// (arctan(-ImZ / 1e-7) where ReZ = 0). The phase comes from the ratio alone, so a point with
// ReZ < 0 returns with both signs reversed. Fails when a modulus overflows or the largest
// modulus is 0; an empty spectrum stays empty.
Status normaliseByZmax(Spectrum& spectrum);

} // namespace ferinax
