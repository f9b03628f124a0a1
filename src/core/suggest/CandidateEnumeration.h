#pragma once
// Every series-parallel circuit over a set of element kinds up to a number of elements, each
// written once in canonical form, and the sensible, drawable ones among them as candidates.

#include <functional>
#include <span>
#include <vector>

#include "core/suggest/CandidateCircuit.h"

namespace ferinax::core::suggest {

// The canonical trees of exactly `elements` elements whose kinds are taken (with repetition)
// from `kinds`, with no rule applied: every circuit exactly once, in canonical order.
std::vector<CircuitTree> seriesParallelTrees(std::span<const ElementKind> kinds, int elements);

struct CandidateSet {
    std::vector<ElementKind> kinds = {ElementKind::R, ElementKind::C, ElementKind::P,
                                      ElementKind::W, ElementKind::L};
    int maxElements = 5;
};

// The sensible (CandidateRules.h), drawable circuits of 2 to maxElements elements, and every
// model of the library whose kinds are all in the set, whatever its size and the rules. Ordered
// by element count, then canonically; a library model keeps its number. The larger sets take
// minutes: `stopRequested` is asked at every tree built, and once it says yes there are none.
std::vector<Candidate> enumerateCandidates(const CandidateSet& set,
                                           const std::function<bool()>& stopRequested = {});

// The library's models as canonical trees, by number (1 to 22).
const std::vector<CircuitTree>& libraryTrees();

} // namespace ferinax::core::suggest
