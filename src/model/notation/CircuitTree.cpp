/*
 * Turns a circuit expression into a tree of series and parallel nodes, and a tree into the record
 * that assembles it on the board. The first path is a recursive descent that ends in a flattened
 * tree; the second checks the board's limits and then emits one placement step for each element
 * after the first. Text order, left to right, ties the two together: element lists, counts and
 * creation indices are all matched by position, so a change to how a tree is walked must keep that
 * order.
 */
#include "model/notation/CircuitTree.h"

#include <cctype>

#include "model/CircuitExpression.h"

namespace ferinax::notation {

CircuitTree elementNode(ElementKind kind) {
    return CircuitTree{NodeType::Element, kind, {}};
}

CircuitTree connectionNode(NodeType type, std::vector<CircuitTree> branches) {
    // The R is a filler, since kind has a meaning for elements only. The defaulted comparison
    // still looks at it, so connections need the same filler to compare equal.
    return CircuitTree{type, ElementKind::R, std::move(branches)};
}

CircuitTree flattened(CircuitTree tree) {
    if (tree.type == NodeType::Element) return tree;
    std::vector<CircuitTree> branches;
    for (CircuitTree& branch : tree.branches) {
        // The branch is flattened before its type is compared, because flattening can change the
        // type: a parallel node holding only a series pair comes back as that series, which then
        // merges into a series parent.
        CircuitTree flat = flattened(std::move(branch));
        if (flat.type == tree.type) {
            for (CircuitTree& inner : flat.branches) branches.push_back(std::move(inner));
        } else {
            branches.push_back(std::move(flat));
        }
    }
    if (branches.size() == 1) return std::move(branches.front());
    tree.branches = std::move(branches);
    return tree;
}

namespace {

void collectKinds(const CircuitTree& tree, std::vector<ElementKind>& kinds) {
    if (tree.type == NodeType::Element) {
        kinds.push_back(tree.kind);
        return;
    }
    for (const CircuitTree& branch : tree.branches) collectKinds(branch, kinds);
}

// A recursive descent over the board's expression grammar: term (op term)?, term = name | (expr).
class ExpressionReader {
  public:
    explicit ExpressionReader(std::string_view text) : m_text(text) {}

    Outcome<ExpressionTree> read() {
        auto tree = expression();
        if (!tree) return fail(tree.message());
        if (m_at != m_text.size()) return broken();
        // Flattening keeps the left-to-right order, so the i-th entry of m_elements still belongs
        // to the i-th element of the tree.
        return ExpressionTree{flattened(std::move(*tree)), std::move(m_elements)};
    }

  private:
    Outcome<CircuitTree> expression() {
        auto left = term();
        // A level takes at most one operator, and a lone term passes through as it is. In
        // "R1*R2*R3" the second "*" is left over, and read() then refuses the text.
        if (!left || m_at >= m_text.size() || (peek() != '*' && peek() != '^')) return left;
        const NodeType type = m_text[m_at++] == '*' ? NodeType::Series : NodeType::Parallel;
        auto right = term();
        if (!right) return right;
        return connectionNode(type, {std::move(*left), std::move(*right)});
    }

    Outcome<CircuitTree> term() {
        if (peek() == '(') {
            ++m_at;
            auto inner = expression();
            if (!inner) return inner;
            if (peek() != ')') return broken();
            ++m_at;
            return inner;
        }
        const auto kind = kindFromLetter(peek());
        if (!kind) return broken();
        const std::size_t digits = ++m_at;
        while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at])))
            ++m_at;
        if (m_at == digits) return broken();
        m_elements.push_back({*kind, std::stoi(std::string(m_text.substr(digits, m_at - digits)))});
        return elementNode(*kind);
    }

    // The end of the text reads as a null character, so a missing ")" fails the comparison in
    // term() without an access outside the text.
    char peek() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }
    Failure broken() const { return fail("Invalid circuit expression: " + std::string(m_text)); }

    std::string_view m_text;
    std::size_t m_at = 0;
    std::vector<NumberedElement> m_elements;
};

// Places the elements of a tree whose first element is already on the board.
class Assembler {
  public:
    // Needs a tree with at least one element. That element has no anchor, so its step is only its
    // letter and "*", and it takes creation index 0.
    explicit Assembler(const CircuitTree& tree) : m_plan{{}, std::vector<int>(elementCount(tree))} {
        const ElementKind first = elementKinds(tree).front();
        m_plan.code = std::string(1, kindLetter(first)) + "*";
        m_plan.creationIndex[0] = m_placed++;
        build(tree, 0, 0);
    }

    AssemblyPlan plan() && { return std::move(m_plan); }

  private:
    // The node's first element is the one at text position `first`, placed as `created`. Each
    // further branch starts by splitting the previous branch's first element, before that
    // branch grows: a-(b-c) puts b beside a, then grows a, then puts c beside b, then grows b.
    void build(const CircuitTree& node, int first, int created) {
        if (node.type == NodeType::Element) return;
        const Connection connection =
            node.type == NodeType::Series ? Connection::Series : Connection::Parallel;
        int start = first;
        int anchor = created;
        for (std::size_t b = 0; b + 1 < node.branches.size(); ++b) {
            const int nextStart = start + elementCount(node.branches[b]);
            const ElementKind kind = elementKinds(node.branches[b + 1]).front();
            // The next branch's first element is placed before the current branch grows, so
            // creation order can differ from text order. For (R^C)*L, R is created as 0, L as 1
            // and C as 2, which makes creationIndex {0, 2, 1}.
            const int next = place(kind, anchor, connection, nextStart);
            build(node.branches[b], start, anchor);
            start = nextStart;
            anchor = next;
        }
        build(node.branches.back(), start, anchor);
    }

    int place(ElementKind kind, int anchor, Connection connection, int textPosition) {
        // A step reads anchor, kind, connection, new index. The new index is the running count of
        // placed elements, so steps must be appended in the order they are numbered.
        m_plan.code += std::to_string(anchor) + "-" + kindLetter(kind) + "-" +
                       std::to_string(static_cast<int>(connection)) + "-" +
                       std::to_string(m_placed) + "*";
        m_plan.creationIndex[textPosition] = m_placed;
        return m_placed++;
    }

    AssemblyPlan m_plan;
    int m_placed = 0;
};

} // namespace

std::vector<ElementKind> elementKinds(const CircuitTree& tree) {
    std::vector<ElementKind> kinds;
    collectKinds(tree, kinds);
    return kinds;
}

int elementCount(const CircuitTree& tree) {
    if (tree.type == NodeType::Element) return 1;
    int count = 0;
    for (const CircuitTree& branch : tree.branches) count += elementCount(branch);
    return count;
}

Outcome<ExpressionTree> treeOfExpression(std::string_view CircuitExpression) {
    return ExpressionReader(CircuitExpression).read();
}

Outcome<AssemblyPlan> assemblyOf(const CircuitTree& tree) {
    const int count = elementCount(tree);
    // Creation indices start at 0, so a circuit of exactly 256 elements ends at index 255, the
    // last that fits in 8 bits.
    if (count > BoardElementLimit)
        return fail("The circuit has " + std::to_string(count) +
                    " elements; the board can draw at most " + std::to_string(BoardElementLimit));
    int uElements = 0;
    for (ElementKind kind : elementKinds(tree)) uElements += kind == ElementKind::U;
    if (uElements > 1) return fail("The circuit has more than one U element; the board holds one");
    return Assembler(tree).plan();
}

} // namespace ferinax::notation
