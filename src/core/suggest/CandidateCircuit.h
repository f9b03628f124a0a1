#pragma once
// A proposed circuit as the program holds one: its circuit code (what the board replays), its
// plain circuit description code, the evaluation form and parameter names that "Enter Model"
// derives, and where each element's parameters sit in the parameter vector.

#include <string>
#include <vector>

#include "common/Outcome.h"
#include "core/suggest/CandidateTree.h"
#include "model/CircuitForm.h"

namespace ferinax::core::suggest {

// One element in the tree's text order: its kind and its first parameter in table order.
struct ElementSlot {
    ElementKind kind;
    int offset;
};

struct Candidate {
    CircuitTree tree;  // canonical
    std::string shape; // shapeText(tree)
    std::string code;  // the circuit code
    std::string cdc;   // the plain circuit description code
    CircuitForm form;
    std::vector<std::string> names; // the table's parameter names: "C1", "R1", "P1", "n1"
    // Text order. Not "slots": Qt defines that word as a macro in the window's code.
    std::vector<ElementSlot> elementSlots;
    int libraryNumber = 0;          // 1 to 22 for a model of the library, else 0

    int elementCount() const { return form.elementCount; }
    int parameterCount() const { return form.ParamCount; }
};

// The candidate of a tree (made canonical here). Fails when the board cannot draw the circuit
// or "Enter Model" does not take it: fewer than two elements, a code the replay refuses, or an
// expression that does not give the tree back.
Outcome<Candidate> candidateOf(const CircuitTree& tree);

} // namespace ferinax::core::suggest
