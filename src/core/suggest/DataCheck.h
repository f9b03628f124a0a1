#pragma once
// The check of the data before a search: the automatic Lin-KK test (AutoLinearKK.h), without
// and with a series capacitance, the better of the two counting. A spectrum that fails it is
// still searched; the result carries the warning.

#include <optional>
#include <string>

#include "data/Spectrum.h"

namespace ferinax::core::suggest {

// A residual of the Lin-KK fit beyond this share of |Z| (per cent) means the spectrum does not
// satisfy the Kramers-Kronig relations within what noise explains.
inline constexpr double KramersKronigLimitPercent = 2;

// Nothing for a spectrum that passes; else the warning, naming the largest residual, or why the
// test could not run.
std::optional<std::string> kramersKronigWarning(const Spectrum& spectrum);

} // namespace ferinax::core::suggest
