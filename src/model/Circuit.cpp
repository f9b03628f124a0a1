/*
 * Grows a circuit one element at a time and keeps four records in step: the element list, the
 * counters per kind, the code text and the expression. Each element after the first is attached to
 * an anchor that must have been clicked before. Replaying a code parses its items and drives a
 * CircuitAssembler through the same clicks and placements, so the records are rebuilt, not copied.
 * Changing a kind is an edit of one letter in the code followed by such a replay.
 */
#include "model/Circuit.h"

#include "common/NumberText.h"

namespace ferinax {

void Circuit::clearModel() {
    m_elements.clear();
    m_counters.fill(0);
    m_code.clear();
    m_expression.clear();
    m_anchor = -1;
    m_connection = Connection::Series;
}

void Circuit::clickStartLine() {
    if (m_elements.empty()) m_connection = Connection::Series;
}

// A refused index leaves the earlier anchor in force. Placing an element does not move the anchor
// either, so successive placements attach to the same element until another click.
bool Circuit::clickElement(int creationIndex) {
    if (creationIndex < 0 || creationIndex >= elementCount()) return false;
    m_anchor = creationIndex;
    return true;
}

// The first item is just a letter and a star, such as R*. Later ones hold anchor, letter,
// connection and new index: a C joined to element 0 with connection 1 as element 1 gives 0-C-1-1*.
// It must run before the element is stored, since elementCount() is then still the new index.
void Circuit::AppendCodeItem(char letter) {
    if (m_elements.empty()) {
        m_code = std::string(1, letter) + "*";
        return;
    }
    m_code += std::to_string(m_anchor) + "-" + letter + "-" +
              std::to_string(static_cast<int>(m_connection)) + "-" +
              std::to_string(elementCount()) + "*";
}

// Both checks come before any change, so a refused placement leaves the circuit as it was.
Status Circuit::place(ElementKind kind) {
    if (kind == ElementKind::U && hasUElement())
        return fail("A circuit can hold only one U element");
    if (!m_elements.empty() && (m_anchor < 0 || m_anchor >= elementCount()))
        return fail("No element is selected on the board");

    AppendCodeItem(kindLetter(kind));
    const int number = ++m_counters[kindOrder(kind)];
    const PlacedElement element{kind, number, elementCount()};
    if (m_elements.empty()) {
        m_expression = element.expressionName();
    } else {
        m_expression = AddToExpression(m_expression, m_elements[m_anchor].expressionName(),
                                       element.expressionName(), m_connection);
    }
    // Stored last, because the code item, the creation index and the tests for an empty circuit
    // above all need the old size.
    m_elements.push_back(element);
    return {};
}

namespace {

Outcome<std::int32_t> convertField(std::string_view field) {
    if (auto value = parseInteger(field)) return *value;
    return fail("'" + std::string(field) + "' is not a valid integer value");
}

// Yields at least one field, even for an empty item, so the caller may read the first without a
// check. 0-C-1-1 gives four.
std::vector<std::string_view> splitFields(std::string_view item) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t dash = item.find('-'); dash != std::string_view::npos;
         dash = item.find('-', start)) {
        fields.push_back(item.substr(start, dash - start));
        start = dash + 1;
    }
    fields.push_back(item.substr(start));
    return fields;
}

} // namespace

Status ReplayCircuitCode(std::string_view code, CircuitAssembler& target) {
    const std::string replayed(code);
    if (code.empty()) {
        target.setCircuitCode(replayed);
        return {};
    }
    target.clickStartLine();
    if (auto kind = kindFromLetter(code[0])) {
        if (auto placed = target.place(*kind); !placed) return placed;
    }
    // Skips the first letter and the star after it.
    std::string_view rest = code.size() >= 2 ? code.substr(2) : std::string_view();

    while (!rest.empty()) {
        const std::size_t star = rest.find('*');
        if (star == std::string_view::npos) break; // no complete item left
        const std::vector<std::string_view> fields = splitFields(rest.substr(0, star));
        rest.remove_prefix(star + 1);

        auto anchor = convertField(fields[0]);
        if (!anchor) return fail(anchor.message());
        auto mode = convertField(fields.size() > 2 ? fields[2] : std::string_view());
        if (!mode) return fail(mode.message());
        // The anchor field is kept in 8 bits.
        const int anchorIndex = static_cast<std::uint8_t>(*anchor);
        if (*mode != 1 && *mode != 2) return fail("Invalid circuit code: " + replayed);

        // The narrowed index wraps, so 258 selects element 2; an index not yet placed stops the
        // replay.
        if (!target.clickElement(anchorIndex)) return fail("Invalid circuit code: " + replayed);
        target.setConnectionKind(static_cast<Connection>(*mode));
        // An item without a letter still moves the anchor and sets the connection, but places
        // nothing. The fourth field is not read, as the index follows from the order of placement.
        if (fields.size() < 2 || fields[1].empty()) continue;
        if (auto kind = kindFromLetter(fields[1][0])) {
            if (auto placed = target.place(*kind); !placed) return placed;
        }
    }
    // Replaces the code that the placements built up with the given text, including any part the
    // replay passed over.
    target.setCircuitCode(replayed);
    return {};
}

// The code is copied before clearModel empties it, so on failure the target no longer holds the
// old circuit.
Status ChangeElementKind(CircuitAssembler& target, int creationIndex, ElementKind kind) {
    std::string code = target.CircuitCode();
    target.clearModel();
    if (creationIndex > 0) {
        const std::size_t end = code.find("-" + std::to_string(creationIndex) + "*");
        if (end == std::string::npos || end < 3) return fail("Invalid circuit code: " + code);
        // In R*0-C-1-1* the search for -1* stops at position 7, and three characters back, at 4,
        // is the letter C. This needs a connection field of one digit.
        code[end - 3] = kindLetter(kind);
    } else if (!code.empty()) {
        code[0] = kindLetter(kind);
    }
    return ReplayCircuitCode(code, target);
}

} // namespace ferinax
