#pragma once
// The assembly model of a circuit: its elements in creation order, the element counters, the
// CircuitCode that records the assembly and the CircuitExpression that records the topology.
// The board drives it with clicks and placements; a replay of a code drives it the same way.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/Outcome.h"
#include "model/CircuitExpression.h"
#include "model/ElementKind.h"

namespace ferinax {

struct PlacedElement {
    ElementKind kind;
    int number;        // 1, 2, ... within its kind
    int creationIndex; // elements already placed when it was placed

    std::string displayName() const { return DisplayName(kind, number); }
    std::string expressionName() const { return ExpressionName(kind, number); }
};

// What a replay of a CircuitCode drives: the core circuit, or a board that also draws it.
class CircuitAssembler {
public:
    virtual ~CircuitAssembler() = default;
    virtual void clearModel() = 0;
    virtual void clickStartLine() = 0;
    virtual bool clickElement(int creationIndex) = 0; // false when no such element exists
    virtual void setConnectionKind(Connection kind) = 0;
    virtual Status place(ElementKind kind) = 0;
    virtual const std::string& CircuitCode() const = 0;
    virtual void setCircuitCode(std::string code) = 0;
};

class Circuit : public CircuitAssembler {
public:
    void clearModel() override;
    // The empty board's line: the next element is the first, in series.
    void clickStartLine() override;
    bool clickElement(int creationIndex) override;
    void setConnectionKind(Connection kind) override { m_connection = kind; }
    // Appends the code item, counts and names the element, and extends the expression.
    // A circuit holds at most one U element.
    Status place(ElementKind kind) override;
    const std::string& CircuitCode() const override { return m_code; }
    void setCircuitCode(std::string code) override { m_code = std::move(code); }

    const std::string& CircuitExpression() const { return m_expression; }
    const std::vector<PlacedElement>& elements() const { return m_elements; }
    int elementCount() const { return static_cast<int>(m_elements.size()); }
    std::int32_t ElementCounter(ElementKind kind) const { return m_counters[kindOrder(kind)]; }
    bool hasUElement() const { return ElementCounter(ElementKind::U) > 0; }
    int anchorIndex() const { return m_anchor; }
    Connection ConnectionKind() const { return m_connection; }

private:
    void AppendCodeItem(char letter);

    std::vector<PlacedElement> m_elements;
    std::array<std::int32_t, KindTotal> m_counters{};
    std::string m_code;
    std::string m_expression;
    int m_anchor = -1; // CreationIndex of the clicked element
    Connection m_connection = Connection::Series;
};

// Rebuilds a circuit from its code on a cleared target, then sets the target's code to it.
// A field that is not a decimal integer stops the replay with a conversion message; the elements
// placed before it stay.
Status ReplayCircuitCode(std::string_view code, CircuitAssembler& target);

// Changes the kind of the element with the given CreationIndex: clears the target, changes the
// letter in a copy of its code and replays the copy. Elements are renumbered by the replay.
Status ChangeElementKind(CircuitAssembler& target, int creationIndex, ElementKind kind);

} // namespace ferinax
