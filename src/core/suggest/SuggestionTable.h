#pragma once
// The ranked suggestions as text: the table ferinax-cli suggest prints.

#include <iosfwd>
#include <string>
#include <vector>

#include "core/suggest/CircuitSearch.h"

namespace ferinax::core::suggest {

// The flags' names joined by commas ("undetermined,at-limit"), or "-" for none.
std::string flagsText(const std::vector<CandidateFlag>& flags);

// The header "rank k chi2 aic bic flags code cdc" and one row per suggestion, at most `top`,
// best first; tab-separated, numbers as "%.17g", CR LF line ends.
void writeSuggestionTable(std::ostream& out, const SuggestResult& result, int top);

} // namespace ferinax::core::suggest
