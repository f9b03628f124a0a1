#pragma once
// The one written form of a series-parallel circuit among all the ways to write it. Series and
// parallel connections are commutative and associative, so a circuit is kept flattened (no
// connection directly inside one of its own type) with the branches of every connection sorted:
// elements first (R, L, C, CPE, W, Ws, Wo, G, U), then connections by size, type and branches.
// Two trees are the same circuit exactly when their canonical forms are equal.

#include <string>

#include "model/notation/CircuitTree.h"

namespace ferinax::core::suggest {

using notation::CircuitTree;
using notation::NodeType;

// Negative, 0 or positive as `a` comes before, with or after `b` in the canonical order.
int compareTrees(const CircuitTree& a, const CircuitTree& b);

CircuitTree canonical(CircuitTree tree);

// A short text of a canonical tree, one per circuit: the kind letters of the circuit code,
// "[...]" around a series and "(...)" around a parallel connection: "[R(CR)]".
std::string shapeText(const CircuitTree& tree);

} // namespace ferinax::core::suggest
