/*
 * Brings circuit trees to one canonical form and writes that form as text. A tree is flattened,
 * then its branches are sorted from the innermost connection outwards with compareTrees as the
 * order, and shapeText turns the result into a string that can serve as a key. The text identifies
 * a circuit only if the tree went through canonical first.
 */
#include "core/suggest/CandidateTree.h"

#include <algorithm>

namespace ferinax::core::suggest {
namespace {

// The order in which a circuit is read aloud: the resistance first, the diffusion last.
int displayRank(ElementKind kind) {
    switch (kind) {
    case ElementKind::R:
        return 0;
    case ElementKind::L:
        return 1;
    case ElementKind::C:
        return 2;
    case ElementKind::P:
        return 3;
    case ElementKind::W:
        return 4;
    case ElementKind::D:
        return 5;
    case ElementKind::A:
        return 6;
    case ElementKind::G:
        return 7;
    case ElementKind::U:
        return 8;
    }
    return 9;
}

int sign(int value) { return (value > 0) - (value < 0); }

// Inner branches are sorted before their parent, because compareTrees compares connections branch
// by branch in their present order; unsorted ones would compare by the way they were written.
void sortBranches(CircuitTree& tree) {
    for (CircuitTree& branch : tree.branches) sortBranches(branch);
    std::sort(tree.branches.begin(), tree.branches.end(),
              [](const CircuitTree& a, const CircuitTree& b) { return compareTrees(a, b) < 0; });
}

void writeShape(const CircuitTree& tree, std::string& text) {
    if (tree.type == NodeType::Element) {
        text += kindLetter(tree.kind);
        return;
    }
    const bool series = tree.type == NodeType::Series;
    text += series ? '[' : '(';
    for (const CircuitTree& branch : tree.branches) writeShape(branch, text);
    text += series ? ']' : ')';
}

} // namespace

// The first difference decides: (RC) with two elements comes before (R[RC]) with three, and of two
// connections equal in size the parallel one comes first.
int compareTrees(const CircuitTree& a, const CircuitTree& b) {
    const bool aElement = a.type == NodeType::Element, bElement = b.type == NodeType::Element;
    if (aElement != bElement) return aElement ? -1 : 1;
    if (aElement) return sign(displayRank(a.kind) - displayRank(b.kind));
    if (const int size = notation::elementCount(a) - notation::elementCount(b); size != 0)
        return sign(size);
    if (a.type != b.type) return a.type == NodeType::Parallel ? -1 : 1;
    const std::size_t common = std::min(a.branches.size(), b.branches.size());
    for (std::size_t i = 0; i < common; ++i)
        if (const int order = compareTrees(a.branches[i], b.branches[i]); order != 0) return order;
    return sign(static_cast<int>(a.branches.size()) - static_cast<int>(b.branches.size()));
}

// Flattening comes first because it can lift branches into the parent, which would upset an order
// already sorted.
CircuitTree canonical(CircuitTree tree) {
    tree = notation::flattened(std::move(tree));
    sortBranches(tree);
    return tree;
}

std::string shapeText(const CircuitTree& tree) {
    std::string text;
    writeShape(tree, text);
    return text;
}

} // namespace ferinax::core::suggest
