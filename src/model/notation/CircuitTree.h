#pragma once
// A circuit as a tree of series and parallel connections over elements: the shape that every
// text notation shares, and the way to and from the board's assembly record.

#include <string>
#include <string_view>
#include <vector>

#include "common/Outcome.h"
#include "model/ElementKind.h"

namespace ferinax::notation {

enum class NodeType { Element, Series, Parallel };

struct CircuitTree {
    NodeType type = NodeType::Element;
    ElementKind kind = ElementKind::R; // of an element
    std::vector<CircuitTree> branches; // of a connection, in text order

    bool operator==(const CircuitTree&) const = default;
};

CircuitTree elementNode(ElementKind kind);
CircuitTree connectionNode(NodeType type, std::vector<CircuitTree> branches);

// Connections inside a connection of the same type merged into it ([R[RC]] is [RRC]), and a
// connection of one branch replaced by that branch.
CircuitTree flattened(CircuitTree tree);

// The element kinds in text order, left to right.
std::vector<ElementKind> elementKinds(const CircuitTree& tree);
int elementCount(const CircuitTree& tree);

// An element of an assembled circuit: its kind and its number within the kind (R2, CPE1).
struct NumberedElement {
    ElementKind kind;
    int number;
    bool operator==(const NumberedElement&) const = default;
};

// The flattened tree of a CircuitExpression ("(R1*(P1^R2))") and its elements in text order.
struct ExpressionTree {
    CircuitTree tree;
    std::vector<NumberedElement> elements;
};
Outcome<ExpressionTree> treeOfExpression(std::string_view CircuitExpression);

// The board holds a code's anchors in 8 bits, so it can assemble at most this many elements.
inline constexpr int BoardElementLimit = 256;

// A CircuitCode that assembles the tree on the board, clicking elements and placing in series or
// in parallel; creationIndex[i] is the CreationIndex of the i-th element in text order. A
// connection of several branches is taken as nested pairs from the right, a-b-c as a-(b-c),
// which gives every library model its own code back.
struct AssemblyPlan {
    std::string code;
    std::vector<int> creationIndex;
};
Outcome<AssemblyPlan> assemblyOf(const CircuitTree& tree);

} // namespace ferinax::notation
