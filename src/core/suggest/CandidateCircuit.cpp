#include "core/suggest/CandidateCircuit.h"

#include "core/BatchFitting.h"
#include "core/BoardAssembler.h"
#include "core/BoardLayout.h"
#include "model/ParameterTable.h"
#include "model/notation/CdcText.h"

namespace ferinax::core::suggest {
namespace {

// The board's placement rules do not depend on the font; any label width will do.
int labelWidth(std::string_view caption) { return 7 * static_cast<int>(caption.size()) + 1; }
constexpr int LabelHeight = 13;

// The replay of the code on a board, which draws every element as a click would place it.
Status drawOnBoard(const std::string& code, Circuit& circuit) {
    BoardLayout board(labelWidth, LabelHeight);
    BoardAssembler assembler(circuit, board);
    return ReplayCircuitCode(code, assembler);
}

// The first parameter of each element in kind order, then numbered within its kind.
int offsetOf(const PlacedElement& element, const KindCounts& counts) {
    int offset = 0;
    for (ElementKind kind : AllKinds) {
        if (kind == element.kind) break;
        offset += counts[kindOrder(kind)] * kindParameterCount(kind, 1);
    }
    return offset + (element.number - 1) * kindParameterCount(element.kind, 1);
}

} // namespace

Outcome<Candidate> candidateOf(const CircuitTree& tree) {
    Candidate candidate;
    candidate.tree = canonical(tree);
    candidate.shape = shapeText(candidate.tree);
    auto plan = notation::assemblyOf(candidate.tree);
    if (!plan) return fail(plan.message());
    candidate.code = plan->code;

    Circuit circuit;
    if (auto drawn = drawOnBoard(candidate.code, circuit); !drawn) return fail(drawn.message());
    ParameterTable table;
    table.setColumnCount(ParameterTable::FittingColumns);
    if (!EnterModel(circuit, 1, true, table, candidate.form))
        return fail(candidate.shape + ": fewer than two elements");
    auto entered = notation::treeOfExpression(circuit.CircuitExpression());
    if (!entered || canonical(entered->tree) != candidate.tree)
        return fail(candidate.shape + ": the board does not give the circuit back");

    auto cdc = notation::writeCdc(candidate.tree);
    if (!cdc) return fail(cdc.message());
    candidate.cdc = std::move(*cdc);
    candidate.names = parameterNames(table);
    for (int created : plan->creationIndex) {
        const PlacedElement& element = circuit.elements()[created];
        candidate.elementSlots.push_back({element.kind, offsetOf(element, candidate.form.KindCount)});
    }
    return candidate;
}

} // namespace ferinax::core::suggest
