/*
 * Walks a circuit tree and names the first rule it breaks, or nothing. The root is checked for a
 * resistor first, then the inductors are counted over the whole tree, and last every connection is
 * searched for pairs that merge. The tree must already be flattened, because pairs are looked for
 * only among the direct branches of one connection.
 */
#include "core/suggest/CandidateRules.h"

#include <array>

namespace ferinax::core::suggest {
namespace {

// Kinds whose two elements directly joined, either way, make one element of the kind.
bool collapsesInPairs(ElementKind kind) {
    // The other kinds may stand twice in one connection: [RPP] passes where [RCC] does not.
    return kind == ElementKind::R || kind == ElementKind::C || kind == ElementKind::L ||
           kind == ElementKind::W;
}

int countKind(const CircuitTree& tree, ElementKind kind) {
    if (tree.type == NodeType::Element) return tree.kind == kind ? 1 : 0;
    int count = 0;
    for (const CircuitTree& branch : tree.branches) count += countKind(branch, kind);
    return count;
}

bool directBranchOfKind(const CircuitTree& tree, ElementKind kind) {
    for (const CircuitTree& branch : tree.branches)
        if (branch.type == NodeType::Element && branch.kind == kind) return true;
    return false;
}

// The counts start afresh in each connection, so [R(RC)] passes, its resistors having different
// parents, while [R(CC)] fails on the inner pair.
bool hasCollapsingPair(const CircuitTree& tree) {
    if (tree.type == NodeType::Element) return false;
    std::array<int, KindTotal> direct{};
    for (const CircuitTree& branch : tree.branches) {
        if (hasCollapsingPair(branch)) return true;
        if (branch.type == NodeType::Element && collapsesInPairs(branch.kind) &&
            ++direct[kindOrder(branch.kind)] > 1)
            return true;
    }
    return false;
}

} // namespace

std::optional<std::string_view> brokenRule(const CircuitTree& tree) {
    if (tree.type != NodeType::Series || !directBranchOfKind(tree, ElementKind::R))
        return "no series resistance";
    const int inductors = countKind(tree, ElementKind::L);
    if (inductors > 1) return "more than one inductor";
    // The count has found one inductor; if it is not a direct branch of the root, it sits deeper.
    if (inductors == 1 && !directBranchOfKind(tree, ElementKind::L))
        return "an inductor inside a branch";
    if (hasCollapsingPair(tree)) return "two elements that make one";
    return std::nullopt;
}

} // namespace ferinax::core::suggest
