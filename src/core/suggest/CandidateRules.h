#pragma once
// Which circuits are worth fitting: the rules a proposed circuit must keep to be physically
// sensible and not merely another way of writing a smaller one.

#include <optional>
#include <string_view>

#include "core/suggest/CandidateTree.h"

namespace ferinax::core::suggest {

// The rules, for a canonical tree:
//   - the circuit is a series connection with a resistor among its branches (the electrolyte's
//     resistance, which every cell shows at high frequency);
//   - at most one inductor, and only in that series connection (the leads' inductance);
//   - no two resistors, capacitors, inductors or Warburg elements directly in series or directly
//     in parallel: each such pair is one element of the same kind, counted twice.
// Returns the rule the tree breaks, as a short phrase, or nothing for a sensible circuit.
std::optional<std::string_view> brokenRule(const CircuitTree& tree);

inline bool isSensible(const CircuitTree& tree) { return !brokenRule(tree); }

} // namespace ferinax::core::suggest
