/*
 * Turns circuit description text into a tree with rows of parameters, and writes such a tree back
 * as text. Reading is recursive descent over one cursor, m_at: a term is either a bracketed
 * connection of further terms or an element, and an element may carry a block that fills its row.
 * The first failure is handed up through the Outcome returns and ends the reading. Writing walks
 * the tree depth first and takes the rows in that same text order, so row i belongs to the i-th
 * element in both directions.
 */
#include "model/notation/CdcText.h"

#include <cctype>
#include <cmath>

#include "common/NumberText.h"
#include "model/notation/ElementConversion.h"
#include "model/notation/TextFault.h"

namespace ferinax::notation {
namespace {

// The cast matters in these four helpers: a plain char may be negative for a byte above 127, and
// the cctype functions are undefined for such a value.
bool isUpper(char c) {
    return std::isupper(static_cast<unsigned char>(c)) != 0;
}
bool isLower(char c) {
    return std::islower(static_cast<unsigned char>(c)) != 0;
}
bool isLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Good for one read(): it moves the collected parameters out and leaves the cursor where reading
// stopped. The text is held as a view and must outlive the reader.
class CdcReader {
  public:
    CdcReader(std::string_view text, std::size_t* faultOffset)
        : m_text(text), m_faultOffset(faultOffset) {}

    Outcome<CdcCircuit> read() {
        skipBlanks();
        if (m_at == m_text.size()) return faultAt("The circuit text is empty", 0, m_faultOffset);
        std::vector<CircuitTree> branches;
        // Blanks are skipped before the end is tested, because term() reads the character at the
        // cursor without a check of its own.
        while (skipBlanks(), m_at < m_text.size()) {
            auto item = term();
            if (!item) return fail(item.message());
            branches.push_back(std::move(*item));
        }
        // Top-level terms are joined in series with or without outer brackets. "[RC]" therefore
        // gives a series inside this series, hence the flattening.
        CircuitTree tree = flattened(connectionNode(NodeType::Series, std::move(branches)));
        return CdcCircuit{std::move(tree), std::move(m_parameters), m_hasValues};
    }

  private:
    // Needs the cursor on a character that is not blank. A closing bracket of the wrong type, as
    // in "(RC]", also arrives here and is reported as unexpected.
    Outcome<CircuitTree> term() {
        const char c = m_text[m_at];
        if (c == '[') return connection(']', NodeType::Series);
        if (c == '(') return connection(')', NodeType::Parallel);
        if (isUpper(c)) return element();
        return unexpected();
    }

    // Keeps the position of the opening bracket, since a wrong number of branches is known only at
    // the closing one but is reported where the connection starts.
    Outcome<CircuitTree> connection(char closing, NodeType type) {
        const std::size_t opening = m_at++;
        std::vector<CircuitTree> branches;
        while (skipBlanks(), m_at < m_text.size() && m_text[m_at] != closing) {
            auto item = term();
            if (!item) return item;
            branches.push_back(std::move(*item));
        }
        // The loop ends at the closing bracket or at the end of the text; the latter means that
        // the bracket was not closed.
        if (m_at == m_text.size()) return unexpected();
        ++m_at;
        if (branches.empty()) return faultAt("An empty connection", opening, m_faultOffset);
        // A series of one branch, as in "[R]", is accepted; a parallel connection needs at least
        // two.
        if (type == NodeType::Parallel && branches.size() < 2)
            return faultAt("A parallel connection of one branch", opening, m_faultOffset);
        return connectionNode(type, std::move(branches));
    }

    // A symbol is one capital and the lower-case letters after it, so "Ws" is one element and "RC"
    // is two.
    Outcome<CircuitTree> element() {
        const std::size_t start = m_at++;
        while (m_at < m_text.size() && isLower(m_text[m_at])) ++m_at;
        const std::string symbol(m_text.substr(start, m_at - start));
        const auto kind = kindOfPeerSymbol(PeerNotation::Cdc, symbol);
        if (!kind)
            return faultAt("The element " + symbol + " has no counterpart here", start,
                           m_faultOffset);
        std::vector<std::optional<PeerParameter>> parameters(
            peerElement(PeerNotation::Cdc, *kind)->parameters.size());
        skipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == '{') {
            if (auto block = readBlock(*kind, symbol, parameters); !block)
                return fail(block.message());
        }
        // A row is added even for an element without a block, with its slots empty. Without it the
        // rows would no longer line up with the elements.
        m_parameters.push_back(std::move(parameters));
        return elementNode(*kind);
    }

    // '{' [param (',' param)*] [':' label] '}'
    Status readBlock(ElementKind kind, const std::string& symbol,
                     std::vector<std::optional<PeerParameter>>& parameters) {
        ++m_at;
        const PeerElement peer = *peerElement(PeerNotation::Cdc, kind);
        // The loop ends as soon as no letter follows, so both "{}" and a comma just before the
        // closing brace are accepted.
        while (skipBlanks(), m_at < m_text.size() && isLetter(m_text[m_at])) {
            const std::size_t nameAt = m_at;
            while (m_at < m_text.size() && isLetter(m_text[m_at])) ++m_at;
            const std::string name(m_text.substr(nameAt, m_at - nameAt));
            if (!accept('=')) return unexpected();
            auto parameter = readParameter();
            if (!parameter) return fail(parameter.message());
            if (auto stored = store(peer, symbol, name, nameAt, *parameter, parameters); !stored)
                return stored;
            if (!accept(',')) break;
        }
        // The label is skipped up to the closing brace and not kept.
        if (accept(':')) {
            while (m_at < m_text.size() && m_text[m_at] != '}') ++m_at;
        }
        if (!accept('}')) return unexpected();
        return {};
    }

    // Puts a parameter into the slot of its name; the comparison is exact, so case counts.
    // `nameAt` lets a fault point at the name instead of the place where reading stopped.
    Status store(const PeerElement& peer, const std::string& symbol, const std::string& name,
                 std::size_t nameAt, const PeerParameter& parameter,
                 std::vector<std::optional<PeerParameter>>& parameters) {
        // For these elements n is not a parameter of ours but a fixed property. A given 0.5 is
        // checked and dropped, without setting m_hasValues; another value would describe a
        // different element.
        if (peer.writesHalfExponent && name == "n") {
            if (parameter.value != 0.5)
                return faultAt("The exponent n = " + generalFormat(parameter.value, 15) + " of " +
                                   symbol + " has no counterpart here, where " + symbol +
                                   " has n = 0.5",
                               nameAt, m_faultOffset);
            return {};
        }
        for (std::size_t j = 0; j < peer.parameters.size(); ++j) {
            if (name != peer.parameters[j]) continue;
            if (parameters[j])
                return faultAt("The parameter " + name + " of " + symbol + " is given twice",
                               nameAt, m_faultOffset);
            parameters[j] = parameter;
            m_hasValues = true;
            return {};
        }
        return faultAt(symbol + " has no parameter " + name, nameAt, m_faultOffset);
    }

    // value ['f'] ['/' [limit] ['/' limit]]
    Outcome<PeerParameter> readParameter() {
        // Taken after the blanks, so that a limit fault points at the value itself.
        const std::size_t valueAt = (skipBlanks(), m_at);
        auto value = readNumber(false);
        if (!value) return fail(value.message());
        PeerParameter parameter{*value, std::nullopt, std::nullopt, false};
        // The "f" must follow the number directly. A fixed parameter takes no limits: in "5f/1"
        // the "/" is left for readBlock, which refuses it.
        if (m_at < m_text.size() && (m_text[m_at] == 'f' || m_text[m_at] == 'F')) {
            ++m_at;
            parameter.fixed = true;
            return parameter;
        }
        if (!accept('/')) return parameter;
        if (auto lower = readLimit(*value); !lower)
            return fail(lower.message());
        else
            parameter.lower = *lower;
        if (accept('/')) {
            if (auto upper = readLimit(*value); !upper)
                return fail(upper.message());
            else
                parameter.upper = *upper;
        }
        // Checked once percentages have become plain values. A limit equal to the value passes.
        if (parameter.lower && *parameter.lower > *value)
            return faultAt("A lower limit above its value", valueAt, m_faultOffset);
        if (parameter.upper && *parameter.upper < *value)
            return faultAt("An upper limit below its value", valueAt, m_faultOffset);
        return parameter;
    }

    // A limit may be left out ("100//1000"), infinite ("inf", "-inf": no limit) or a percentage
    // of the value ("50%").
    Outcome<std::optional<double>> readLimit(double value) {
        skipBlanks();
        // One of these characters means that the limit was left out. It stays at the cursor for
        // the caller: in "100//1000" the second "/" then introduces the upper limit.
        if (m_at < m_text.size() && (m_text[m_at] == '/' || m_text[m_at] == ',' ||
                                     m_text[m_at] == '}' || m_text[m_at] == ':'))
            return std::optional<double>();
        auto limit = readNumber(true);
        if (!limit) return fail(limit.message());
        // For a value of 200, "50%" gives 200 * 50 / 100 = 100.
        if (accept('%')) return std::optional<double>(value * *limit / 100);
        if (std::isinf(*limit)) return std::optional<double>();
        return std::optional<double>(*limit);
    }

    // Only marks out the run of characters that looks like a number; parseReal decides whether it
    // is one. In "8e-7f" the run is "8e-7" and the "f" stays for readParameter. Infinity is
    // allowed for limits but not for values.
    Outcome<double> readNumber(bool infinityAllowed) {
        skipBlanks();
        const std::size_t start = m_at;
        if (m_at < m_text.size() && (m_text[m_at] == '-' || m_text[m_at] == '+')) ++m_at;
        if (infinityAllowed && m_text.substr(m_at, 3) == "inf") {
            m_at += 3;
            return m_text[start] == '-' ? -INFINITY : INFINITY;
        }
        while (m_at < m_text.size() && (isDigit(m_text[m_at]) || m_text[m_at] == '.')) ++m_at;
        if (m_at < m_text.size() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
            ++m_at;
            if (m_at < m_text.size() && (m_text[m_at] == '-' || m_text[m_at] == '+')) ++m_at;
            while (m_at < m_text.size() && isDigit(m_text[m_at])) ++m_at;
        }
        const auto number = parseReal(m_text.substr(start, m_at - start));
        if (!number) return faultAt("A number is expected", start, m_faultOffset);
        return *number;
    }

    // Skips blanks even when the character does not match, and moves past the character only when
    // it does.
    bool accept(char c) {
        skipBlanks();
        if (m_at >= m_text.size() || m_text[m_at] != c) return false;
        ++m_at;
        return true;
    }
    void skipBlanks() {
        while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at])))
            ++m_at;
    }
    // Blanks are skipped first so that the fault names the next visible character, or the end of
    // the text if there is none.
    Failure unexpected() {
        skipBlanks();
        if (m_at >= m_text.size())
            return faultAt("The circuit code ends too early", m_text.size(), m_faultOffset);
        return faultAt(std::string("Unexpected '") + m_text[m_at] + "'", m_at, m_faultOffset);
    }

    std::string_view m_text;
    std::size_t* m_faultOffset;
    std::size_t m_at = 0;
    // One row per element in text order, one slot per parameter of its kind.
    std::vector<std::vector<std::optional<PeerParameter>>> m_parameters;
    // Set by the first stored parameter; it tells a plain circuit from one with values.
    bool m_hasValues = false;
};

// Limits of a fixed parameter are not written, as the reader takes none after "f". An upper limit
// alone needs both slashes, as in "R=100//1000", or it would be read as the lower one.
std::string parameterText(const char* name, const PeerParameter& parameter) {
    std::string text = std::string(name) + "=" + g17(parameter.value);
    if (parameter.fixed) return text + "f";
    if (parameter.lower) text += "/" + g17(*parameter.lower);
    if (parameter.upper) text += (parameter.lower ? "/" : "//") + g17(*parameter.upper);
    return text;
}

// `next` counts the elements written so far and picks the row of each, so a writer serves one tree
// and needs its rows in text order.
struct CdcWriter {
    const std::vector<std::vector<PeerParameter>>* parameters;
    std::size_t next = 0;

    std::string write(const CircuitTree& node, bool inParallel) {
        if (node.type == NodeType::Element) return element(node.kind);
        std::string inner;
        for (const CircuitTree& branch : node.branches)
            inner += write(branch, node.type == NodeType::Parallel);
        if (node.type == NodeType::Parallel) return "(" + inner + ")";
        // A series inside a parallel connection needs its brackets: "(R[CW])" has two branches,
        // "(RCW)" three. The outermost pair is added by writeCdc.
        return inParallel ? "[" + inner + "]" : inner;
    }

    std::string element(ElementKind kind) {
        const PeerElement peer = *peerElement(PeerNotation::Cdc, kind);
        std::string text = peer.symbol;
        if (!parameters) return text;
        const std::vector<PeerParameter>& values = (*parameters)[next++];
        text += "{";
        for (std::size_t j = 0; j < peer.parameters.size(); ++j)
            text += (j ? "," : "") + parameterText(peer.parameters[j], values[j]);
        // States the built-in exponent as fixed; store() accepts it on reading back.
        if (peer.writesHalfExponent) text += ",n=0.5f";
        return text + "}";
    }
};

} // namespace

Outcome<CdcCircuit> parseCdc(std::string_view text, std::size_t* faultOffset) {
    return CdcReader(text, faultOffset).read();
}

Outcome<std::string> writeCdc(const CircuitTree& tree,
                              const std::vector<std::vector<PeerParameter>>* parameters) {
    const auto kinds = elementKinds(tree);
    // Done before writing, because the writer dereferences the counterpart of each element
    // unchecked.
    for (ElementKind kind : kinds)
        if (!peerElement(PeerNotation::Cdc, kind))
            return fail("The U element has no counterpart in the circuit description code");
    CdcWriter writer{parameters};
    return "[" + writer.write(flattened(tree), false) + "]";
}

} // namespace ferinax::notation
