#pragma once
// What the window does with one ranked suggestion: its fitted curve over the measured points,
// for the small Nyquist chart, and its values and limits as the table takes them when the
// circuit goes onto the board.

#include <vector>

#include "common/Outcome.h"
#include "core/suggest/CircuitSearch.h"
#include "data/Spectrum.h"
#include "model/notation/CircuitText.h"

namespace ferinax::core::suggest {

// ReZ and -ImZ of the candidate at its fitted values at every measured frequency (rad/s), with
// the plain evaluation the fit command's fitted spectrum uses; the evaluation's message when it
// fails.
Outcome<Spectrum> fittedCurveOf(const Suggestion& suggestion, const Spectrum& measured);

// The fitted values with the limits they were fitted within, in the table's order.
std::vector<notation::ParameterSetting> tableSettingsOf(const Suggestion& suggestion);

} // namespace ferinax::core::suggest
