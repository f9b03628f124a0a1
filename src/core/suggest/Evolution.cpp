/*
 * Breeds new circuit trees from given parents by random mutation and crossing. breed picks the
 * parents, has mutated or crossed build a canonical child, and keeps it only if its size, the
 * circuit rules and the set of seen shapes allow. Both operations work on copies and reach the
 * nodes through pointers into them, so the parents stay unchanged. All random choices come from
 * one generator, so the order of calls affects the children.
 */
#include "core/suggest/Evolution.h"

#include "core/suggest/CandidateRules.h"

namespace ferinax::core::suggest {
namespace {

// Every node of a tree in pre-order, the root first.
void collect(CircuitTree& tree, std::vector<CircuitTree*>& nodes) {
    // The pointers lead into the tree's own branch vectors and hold only until a node is replaced
    // or a branch is added or removed.
    nodes.push_back(&tree);
    for (CircuitTree& branch : tree.branches) collect(branch, nodes);
}

std::vector<CircuitTree*> nodesOf(CircuitTree& tree) {
    std::vector<CircuitTree*> nodes;
    collect(tree, nodes);
    return nodes;
}

// Removes the element `target` points to from the connection holding it.
bool removeLeaf(CircuitTree& tree, const CircuitTree* target) {
    // Compares addresses, not values, since a tree may hold several equal elements. It returns
    // straight after the erase, which invalidates the iterators.
    for (auto branch = tree.branches.begin(); branch != tree.branches.end(); ++branch) {
        if (&*branch == target) {
            tree.branches.erase(branch);
            return true;
        }
        if (removeLeaf(*branch, target)) return true;
    }
    return false;
}

constexpr int TriesPerChild = 50;

} // namespace

Evolution::Evolution(std::vector<ElementKind> kinds, int largest, std::uint64_t seed)
    : m_kinds(std::move(kinds)), m_largest(largest), m_random(seed) {}

ElementKind Evolution::anyKind() { return m_kinds[below(m_kinds.size())]; }

// A number from 0 to bound - 1; the bound must not be 0, as the remainder would be undefined.
std::size_t Evolution::below(std::size_t bound) {
    return static_cast<std::size_t>(m_random() % bound);
}

CircuitTree Evolution::mutated(const CircuitTree& parent) {
    CircuitTree child = parent;
    std::vector<CircuitTree*> nodes = nodesOf(child);
    CircuitTree& node = *nodes[below(nodes.size())];
    switch (below(3)) {
    case 0: { // another kind for one element
        std::vector<CircuitTree*> leaves;
        for (CircuitTree* n : nodes)
            if (n->type == NodeType::Element) leaves.push_back(n);
        // The draw may give the old kind again; the child then equals its parent, and breed drops
        // it if that shape is in the seen set.
        leaves[below(leaves.size())]->kind = anyKind();
        break;
    }
    case 1: { // an element in series or in parallel with any part
        const NodeType type = below(2) == 0 ? NodeType::Series : NodeType::Parallel;
        // The list copies the node before the assignment overwrites it. A connection placed inside
        // one of its own type is merged when the child is made canonical.
        node = notation::connectionNode(type, {node, notation::elementNode(anyKind())});
        break;
    }
    default: { // an element less
        std::vector<const CircuitTree*> leaves;
        for (CircuitTree* n : nodes)
            if (n->type == NodeType::Element && n != &child) leaves.push_back(n);
        // Removes only from three or more elements, so at least two remain; a smaller child goes
        // on unchanged.
        if (leaves.size() > 2) removeLeaf(child, leaves[below(leaves.size())]);
        break;
    }
    }
    return canonical(std::move(child));
}

// The donor is a copy of its own, so crossing a tree with itself works. The root is first in the
// node list: with 4 nodes the target is one of indices 1 to 3, and only a mother of a single
// element is replaced whole.
CircuitTree Evolution::crossed(const CircuitTree& mother, const CircuitTree& father) {
    CircuitTree child = mother;
    std::vector<CircuitTree*> into = nodesOf(child);
    CircuitTree donor = father;
    std::vector<CircuitTree*> from = nodesOf(donor);
    // The root of the mother stays: a part of her is replaced, never all of her.
    const std::size_t target = into.size() > 1 ? 1 + below(into.size() - 1) : 0;
    *into[target] = *from[below(from.size())];
    return canonical(std::move(child));
}

std::vector<CircuitTree> Evolution::breed(const std::vector<CircuitTree>& parents, int count,
                                          std::set<std::string>& seen) {
    std::vector<CircuitTree> children;
    // Without parents or kinds the draws below would have a bound of 0.
    if (parents.empty() || m_kinds.empty()) return children;
    // Ends the loop when new shapes run out: 16 children allow at most 800 tries.
    for (int tries = 0; static_cast<int>(children.size()) < count && tries < TriesPerChild * count;
         ++tries) {
        const CircuitTree& mother = parents[below(parents.size())];
        const bool cross = parents.size() > 1 && below(2) == 0;
        CircuitTree child =
            cross ? crossed(mother, parents[below(parents.size())]) : mutated(mother);
        const int size = notation::elementCount(child);
        // Tested before the shape is recorded, so a rejected child leaves no entry in the seen
        // set.
        if (size < 2 || size > m_largest || !isSensible(child)) continue;
        // The insertion is also the test: it fails for a shape already known, including one from
        // this same batch.
        if (!seen.insert(shapeText(child)).second) continue;
        children.push_back(std::move(child));
    }
    return children;
}

} // namespace ferinax::core::suggest
