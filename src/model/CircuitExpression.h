#pragma once
// The series ("*") / parallel ("^") expression of a circuit and its compiled OperationTable.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/Outcome.h"
#include "model/ElementKind.h"

namespace ferinax {

enum class Connection : std::int32_t { Series = 1, Parallel = 2 };

// Column s combines nodes left and right into node N + s; nodes 0 ... N - 1 are the elements
// by ElementIndex, and the last operation yields node 2N - 2, the whole circuit.
struct Operation {
    std::int32_t left;
    std::int32_t right;
    Connection kind;
    bool operator==(const Operation&) const = default;
};
using OperationTable = std::vector<Operation>;

// Position of an ExpressionName as a whole token (R1 is never found inside R10), or npos.
std::size_t findName(std::string_view expression, std::string_view name);

// Replaces OLD by "(OLD*NEW)" or "(OLD^NEW)"; an empty expression becomes NEW.
std::string AddToExpression(std::string_view expression, std::string_view oldName,
                            std::string_view newName, Connection connection);

// Every name replaced by the decimal ElementIndex of its element (position in kind order).
std::string TranslateNames(std::string_view CircuitExpression, const KindCounts& KindCount);

// Compiles a translated expression of N elements, innermost operations first and, among those
// ready at the same time, leftmost first. Accepts the expression with or without its outer pair.
Outcome<OperationTable> CompileExpression(std::string_view translated, int N);

} // namespace ferinax
