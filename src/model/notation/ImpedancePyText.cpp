/*
 * Reads impedance.py circuit strings into a tree and writes a tree back as such a string. The
 * reader descends through series, term and parallel with one shared position, collects the element
 * names on the way and flattens the tree at the end. The writer walks a flattened tree and takes
 * the names one by one. Names are kept outside the tree, so both directions rely on the i-th name
 * belonging to the i-th element in text order.
 */
#include "model/notation/ImpedancePyText.h"

#include <cctype>

#include "model/notation/ElementConversion.h"
#include "model/notation/TextFault.h"

namespace ferinax::notation {
namespace {

bool isLetter(char c) {
    // The character functions are undefined for negative values, which a plain char can hold for a
    // non-ASCII byte; the cast avoids that.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool isNameTail(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// series := term ('-' term)*;  term := 'p(' series (',' series)* ')' | element.
class ImpedancePyReader {
  public:
    ImpedancePyReader(std::string_view text, std::size_t* faultOffset)
        : m_text(text), m_faultOffset(faultOffset) {}

    const std::vector<std::string>& names() const { return m_names; }

    Outcome<CircuitTree> read() {
        skipBlanks();
        if (m_at == m_text.size()) return faultAt("The circuit text is empty", 0, m_faultOffset);
        auto tree = series();
        if (!tree) return tree;
        if (m_at != m_text.size()) return unexpected();
        // Every term comes wrapped in a series node, even a single one, so "p(R1,C1)" is first a
        // series of one parallel of two one-element series. Flattening reduces it to a parallel
        // node with two elements.
        return flattened(std::move(*tree));
    }

  private:
    Outcome<CircuitTree> series() {
        std::vector<CircuitTree> branches;
        while (true) {
            auto branch = term();
            if (!branch) return branch;
            branches.push_back(std::move(*branch));
            if (!accept('-')) break;
        }
        return connectionNode(NodeType::Series, std::move(branches));
    }

    Outcome<CircuitTree> term() {
        skipBlanks();
        // The "p" and "(" must touch. In "p (R1,C1)" the "p" is read as an element symbol and
        // refused as having no counterpart.
        if (peek() == 'p' && peek(1) == '(') return parallel();
        if (!isLetter(peek())) return unexpected();
        return element();
    }

    Outcome<CircuitTree> parallel() {
        // Skips the "p(" that term() has already checked, so this may be called only from there.
        m_at += 2;
        std::vector<CircuitTree> branches;
        do {
            auto branch = series();
            if (!branch) return branch;
            branches.push_back(std::move(*branch));
        } while (accept(','));
        if (!accept(')')) return unexpected();
        return connectionNode(NodeType::Parallel, std::move(branches));
    }

    Outcome<CircuitTree> element() {
        const std::size_t start = m_at;
        while (isLetter(peek())) ++m_at;
        // The symbol is the leading letters alone, while the name also takes the digits and
        // underscores: "Wo_1" has the symbol "Wo". A bare "R" is accepted with "R" as its name.
        const std::string_view symbol = m_text.substr(start, m_at - start);
        while (isNameTail(peek())) ++m_at;
        const std::string name(m_text.substr(start, m_at - start));
        const auto kind = kindOfPeerSymbol(PeerNotation::ImpedancePy, symbol);
        if (!kind)
            return faultAt("The element " + name + " (impedance.py's " + std::string(symbol) +
                               ") has no counterpart here",
                           start, m_faultOffset);
        m_names.push_back(name);
        return elementNode(*kind);
    }

    // Blanks are allowed around separators but not inside a name: in "R 1" the element ends at the
    // blank, and the "1" is reported as unexpected.
    bool accept(char c) {
        skipBlanks();
        if (peek() != c) return false;
        ++m_at;
        return true;
    }
    void skipBlanks() {
        while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at])))
            ++m_at;
    }
    char peek(std::size_t ahead = 0) const {
        return m_at + ahead < m_text.size() ? m_text[m_at + ahead] : '\0';
    }
    Failure unexpected() {
        // Blanks are skipped first so that the fault points at the offending character, or is
        // reported as an early end when only blanks remain.
        skipBlanks();
        if (m_at >= m_text.size())
            return faultAt("The circuit string ends too early", m_text.size(), m_faultOffset);
        return faultAt(std::string("Unexpected '") + m_text[m_at] + "'", m_at, m_faultOffset);
    }

    std::string_view m_text;
    std::size_t* m_faultOffset;
    std::size_t m_at = 0;
    std::vector<std::string> m_names;
};

// Keeps a running index into names, so one writer serves one pass over one tree, and the list must
// outlive it.
struct ImpedancePyWriter {
    const std::vector<std::string>& names;
    std::size_t next = 0;

    std::string write(const CircuitTree& node) {
        if (node.type == NodeType::Element) return names[next++];
        // Only a parallel node needs brackets, as "," binds more loosely than "-": a series R1, C1
        // beside L1 becomes "p(R1-C1,L1)".
        std::string text = node.type == NodeType::Parallel ? "p(" : "";
        const char* separator = node.type == NodeType::Parallel ? "," : "-";
        for (std::size_t b = 0; b < node.branches.size(); ++b) {
            if (b > 0) text += separator;
            text += write(node.branches[b]);
        }
        return node.type == NodeType::Parallel ? text + ")" : text;
    }
};

} // namespace

Outcome<CircuitTree> parseImpedancePy(std::string_view text, std::size_t* faultOffset,
                                      std::vector<std::string>* names) {
    ImpedancePyReader reader(text, faultOffset);
    auto tree = reader.read();
    // Must follow read(), which fills the list. After a fault it holds the names read up to that
    // point.
    if (names) *names = reader.names();
    return tree;
}

Outcome<std::string> writeImpedancePy(const CircuitTree& tree,
                                      const std::vector<std::string>& names) {
    // All kinds are checked before any text is built, so the writer meets only elements that can
    // be written. names needs an entry for each element.
    const auto kinds = elementKinds(tree);
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (!peerElement(PeerNotation::ImpedancePy, kinds[i]))
            return fail("The element " + names[i] + " has no counterpart in impedance.py");
    ImpedancePyWriter writer{names};
    // Flattening leaves the element order alone, so the names still match, and it keeps a parallel
    // node of one branch from being written as "p(R1)".
    return writer.write(flattened(tree));
}

} // namespace ferinax::notation
