/*
 * Breeds new circuits from parent trees and checks the rules the search relies on: children are
 * canonical, sensible, within the size limit and not repeated. Shapes are compared as text, and
 * the set of seen shapes carries the memory from one call of breed to the next. Mutation and
 * crossing are also tried alone, 50 times each, against the sizes they can reach.
 */
#include <gtest/gtest.h>

#include "core/suggest/CandidateRules.h"
#include "core/suggest/Evolution.h"
#include "model/notation/CdcText.h"

namespace ferinax::core::suggest {
namespace {

using K = ElementKind;

// Brings the tree into canonical form, so that equal circuits compare equal however they were
// written. The text must parse, since the result is used without a check.
CircuitTree tree(const char* cdc) { return canonical(notation::parseCdc(cdc)->tree); }

TEST(Evolution, ChildrenAreNewSensibleCanonicalAndWithinTheSize) {
    Evolution evolution({K::R, K::C, K::P, K::W}, 7, 5);
    const std::vector<CircuitTree> parents = {tree("R(RC)"), tree("R(Q[RW])"), tree("R(RC)(RQ)")};
    std::set<std::string> seen;
    // The parents go into the set first, which keeps breed from handing one of them back as a
    // child.
    for (const CircuitTree& parent : parents) seen.insert(shapeText(parent));
    const auto children = evolution.breed(parents, 40, seen);
    EXPECT_EQ(children.size(), 40u);
    std::set<std::string> shapes;
    for (const CircuitTree& child : children) {
        EXPECT_EQ(canonical(child), child);
        EXPECT_TRUE(isSensible(child)) << shapeText(child);
        EXPECT_LE(notation::elementCount(child), 7);
        EXPECT_TRUE(shapes.insert(shapeText(child)).second) << shapeText(child) << " twice";
        // The set is passed by reference and breed enters each child it returns. The second call
        // below relies on this to avoid the first 40.
        EXPECT_TRUE(seen.count(shapeText(child)));
        for (const CircuitTree& parent : parents) EXPECT_NE(child, parent);
    }
    // Seen shapes are never bred again.
    for (const CircuitTree& child : evolution.breed(parents, 20, seen))
        EXPECT_FALSE(shapes.count(shapeText(child))) << shapeText(child);
}

TEST(Evolution, MutationChangesOneElementAndCrossingTakesAPartOfEach) {
    Evolution evolution({K::R, K::C}, 10, 1);
    const CircuitTree parent = tree("R(RC)");
    for (int k = 0; k < 50; ++k) {
        const int size = notation::elementCount(evolution.mutated(parent));
        // The parent has 3 elements. One removed gives 2, one exchanged leaves 3 and one added
        // gives 4.
        EXPECT_GE(size, 2);
        EXPECT_LE(size, 4);
    }
    const CircuitTree mother = tree("R(RC)"), father = tree("R(R[CW])");
    for (int k = 0; k < 50; ++k) {
        // One of the mother's parts, one element at least, makes way for one of the father's.
        const int size = notation::elementCount(evolution.crossed(mother, father));
        // The mother has 3 elements and the father 4. Giving up two and taking one leaves 2;
        // giving up one and taking four makes 6. The limit of 10 stays out of play.
        EXPECT_GE(size, 3 - 2 + 1);
        EXPECT_LE(size, 3 - 1 + 4);
    }
}

} // namespace
} // namespace ferinax::core::suggest
