#pragma once
// New circuits bred from good ones, for sizes beyond the exhaustive enumeration: a child is a
// parent with one mutation (an element's kind changed, an element added in series or in
// parallel to any part, an element removed) or two parents crossed (a part of one replaced by a
// part of the other). Children come canonical, sensible and not seen before.

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/suggest/CandidateTree.h"

namespace ferinax::core::suggest {

class Evolution {
  public:
    // Children draw their elements from `kinds` and hold at most `largest` elements.
    Evolution(std::vector<ElementKind> kinds, int largest, std::uint64_t seed);

    CircuitTree mutated(const CircuitTree& parent);
    CircuitTree crossed(const CircuitTree& mother, const CircuitTree& father);

    // Up to `count` children of the parents (crossing where there are two or more, mutating
    // otherwise), each sensible, within the size and not in `seen`, which takes their shapes.
    // Fewer when a bounded number of tries finds no more.
    std::vector<CircuitTree> breed(const std::vector<CircuitTree>& parents, int count,
                                   std::set<std::string>& seen);

  private:
    ElementKind anyKind();
    std::size_t below(std::size_t bound);

    std::vector<ElementKind> m_kinds;
    int m_largest;
    std::mt19937_64 m_random;
};

} // namespace ferinax::core::suggest
