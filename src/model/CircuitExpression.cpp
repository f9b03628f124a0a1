/*
 * Edits and compiles the bracketed text that describes how elements are joined, with * for series
 * and ^ for parallel. An expression grows by replacing a name with a bracketed pair, then its
 * names are translated to node numbers, and finally it is reduced pair by pair to a table of
 * operations. Compilation expects the translated form, since operands must be plain numbers.
 */
#include "model/CircuitExpression.h"

#include <optional>

namespace ferinax {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBracket(char c) { return c == '(' || c == ')'; }
bool isOperator(char c) { return c == '*' || c == '^'; }
bool isDelimiter(char c) { return isBracket(c) || isOperator(c); }

// At most nine digits are accepted, so the value stays below 1000000000 and cannot overflow 32
// bits.
std::optional<std::int32_t> nodeNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    std::int32_t value = 0;
    for (char c : digits) {
        if (!isDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

// A match followed by a digit is passed over, so looking for R1 does not stop at R12.
std::size_t findName(std::string_view expression, std::string_view name) {
    for (std::size_t pos = expression.find(name); pos != std::string_view::npos;
         pos = expression.find(name, pos + 1)) {
        const std::size_t after = pos + name.size();
        if (after == expression.size() || !isDigit(expression[after])) return pos;
    }
    return std::string_view::npos;
}

// The old name is replaced where it stands, so existing nesting is kept: adding L1 in parallel to
// R1 in (R1*C1) gives ((R1^L1)*C1). An unknown old name returns the expression unchanged.
std::string AddToExpression(std::string_view expression, std::string_view oldName,
                            std::string_view newName, Connection connection) {
    if (expression.empty()) return std::string(newName);
    const std::size_t pos = findName(expression, oldName);
    if (pos == std::string_view::npos) return std::string(expression);
    std::string result(expression.substr(0, pos));
    result += '(';
    result += oldName;
    result += connection == Connection::Series ? '*' : '^';
    result += newName;
    result += ')';
    result += expression.substr(pos + oldName.size());
    return result;
}

// Numbers run from 0 through the kinds in AllKinds order, then by number within a kind. With two
// elements of the first kind and one of the second, these become 0, 1 and 2. A name that does not
// occur is skipped but keeps its number reserved.
std::string TranslateNames(std::string_view CircuitExpression, const KindCounts& KindCount) {
    std::string translated(CircuitExpression);
    int elementsBefore = 0;
    for (ElementKind kind : AllKinds) {
        const int count = KindCount[kindOrder(kind)];
        for (int k = 1; k <= count; ++k) {
            const std::string name = ExpressionName(kind, k);
            const std::size_t pos = findName(translated, name);
            if (pos == std::string::npos) continue;
            translated.replace(pos, name.size(), std::to_string(elementsBefore + k - 1));
        }
        elementsBefore += count;
    }
    return translated;
}

// Each step reduces one pair to a new node numbered from N upwards. With N = 3, (0*(1^2)) first
// yields 1 parallel 2 as node 3, leaving (0*3), then 0 in series with 3 as node 4. Operations
// therefore come out in an order where operands are ready before use.
Outcome<OperationTable> CompileExpression(std::string_view translated, int N) {
    const auto malformed = [&] { return fail("Invalid circuit expression: " + std::string(translated)); };
    std::string text(translated);
    OperationTable table;
    // The guard keeps a negative N - 1 from turning into a huge unsigned size.
    table.reserve(N > 1 ? N - 1 : 0);
    for (int s = 0; s < N - 1; ++s) {
        // The leftmost operator with a number on each side.
        std::size_t op = std::string::npos;
        // The bounds leave out the first and last characters, so both neighbours can be read.
        // There is no precedence between * and ^: without brackets the leftmost goes first.
        for (std::size_t i = 1; i + 1 < text.size(); ++i) {
            if (isOperator(text[i]) && !isBracket(text[i - 1]) && !isBracket(text[i + 1])) {
                op = i;
                break;
            }
        }
        if (op == std::string::npos) return malformed();

        std::size_t leftStart = op; // first character of the left operand
        while (leftStart > 0 && !isDelimiter(text[leftStart - 1])) --leftStart;
        std::size_t rightEnd = op + 1; // one past the right operand
        while (rightEnd < text.size() && !isDelimiter(text[rightEnd])) ++rightEnd;

        const auto left = nodeNumber(std::string_view(text).substr(leftStart, op - leftStart));
        const auto right = nodeNumber(std::string_view(text).substr(op + 1, rightEnd - op - 1));
        // Only elements and results of earlier operations may be combined.
        if (!left || !right || *left >= N + s || *right >= N + s) return malformed();
        table.push_back({*left, *right, text[op] == '*' ? Connection::Series : Connection::Parallel});

        const std::string node = std::to_string(N + s);
        // Brackets must enclose exactly one pair at this point, so (1*2*3) is refused: after 1*2
        // comes another operator, not a closing bracket. The two extra characters replaced are the
        // brackets themselves.
        if (leftStart > 0 && text[leftStart - 1] == '(') {
            // A parenthesised pair such as (1*2) becomes the new node.
            if (rightEnd >= text.size() || text[rightEnd] != ')') return malformed();
            text.replace(leftStart - 1, rightEnd - leftStart + 2, node);
        } else {
            text.replace(leftStart, rightEnd - leftStart, node);
        }
    }
    return table;
}

} // namespace ferinax
