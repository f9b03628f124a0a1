/*
 * Checks the circuit code, the text that records how a circuit was assembled, against the
 * expression and the names that the circuit derives from it. Circuits are built either by clicking
 * and placing elements or by replaying a code, and both ways must give the same kind of code and
 * expression. Some tests go on to compile the expression into a list of operations. The rest cover
 * replay of malformed codes, clearing a circuit and changing the kind of an element already
 * placed.
 */
#include <gtest/gtest.h>

#include "model/Circuit.h"
#include "model/CircuitForm.h"
#include "model/LibraryCodes.h"

namespace ferinax {
namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// replay the caller still gets the elements placed so far.
Circuit replayed(const std::string& code) {
    Circuit circuit;
    EXPECT_TRUE(ReplayCircuitCode(code, circuit).ok()) << code;
    return circuit;
}

// Display names can differ from the names in expressions: P1 is shown as CPE1.
std::vector<std::string> displayNames(const Circuit& circuit) {
    std::vector<std::string> names;
    for (const auto& element : circuit.elements()) names.push_back(element.displayName());
    return names;
}

TEST(CircuitAssembly, WorkedExampleStepByStep) {
    Circuit circuit;
    // The first element goes on the start line and has no anchor, so its code is just the letter
    // and a star.
    circuit.clickStartLine();
    ASSERT_TRUE(circuit.place(ElementKind::R).ok());
    EXPECT_EQ(circuit.CircuitCode(), "R*");
    EXPECT_EQ(circuit.CircuitExpression(), "R1");

    struct Step {
        int anchor;
        Connection connection;
        ElementKind kind;
        const char* code;
        const char* expression;
    };
    // After the first element each group reads anchor, letter, connection (1 series, 2 parallel)
    // and running number. "1-R-2-2*" puts a resistor parallel to element 1, the P, as the second
    // addition. The expression grows by replacing the anchor's name with a bracketed pair: P1
    // becomes (P1^R2), then R2 becomes (R2*W1).
    const Step steps[] = {
        {0, Connection::Series, ElementKind::P, "R*0-P-1-1*", "(R1*P1)"},
        {1, Connection::Parallel, ElementKind::R, "R*0-P-1-1*1-R-2-2*", "(R1*(P1^R2))"},
        {2, Connection::Series, ElementKind::W, "R*0-P-1-1*1-R-2-2*2-W-1-3*", "(R1*(P1^(R2*W1)))"},
    };
    for (const Step& step : steps) {
        // The anchor and the connection have to be set before place, which uses both.
        ASSERT_TRUE(circuit.clickElement(step.anchor));
        circuit.setConnectionKind(step.connection);
        ASSERT_TRUE(circuit.place(step.kind).ok());
        EXPECT_EQ(circuit.CircuitCode(), step.code);
        EXPECT_EQ(circuit.CircuitExpression(), step.expression);
    }
    EXPECT_EQ(displayNames(circuit), (std::vector<std::string>{"R1", "CPE1", "R2", "W1"}));
}

TEST(CircuitAssembly, ReplayOfEveryLibraryCodeGivesItsExpressionAndCompiles) {
    for (const auto& model : test::LibraryModels) {
        const Circuit circuit = replayed(model.code);
        EXPECT_EQ(circuit.CircuitCode(), model.code);
        EXPECT_EQ(circuit.CircuitExpression(), model.expression) << model.code;
        const auto form = compileCircuit(circuit.CircuitExpression(), 1);
        ASSERT_TRUE(form.ok()) << model.code;
        // Each operation joins two operands into one, so n elements need n - 1 operations.
        EXPECT_EQ(static_cast<int>(form->operations.size()), circuit.elementCount() - 1);
        EXPECT_EQ(form->elementCount, circuit.elementCount());
    }
}

TEST(CircuitAssembly, NamesOfTenOrMoreElementsAreToldApart) {
    // Eleven resistors in series, then a capacitor in parallel with R1 (not with R10 or R11).
    Circuit circuit;
    circuit.clickStartLine();
    ASSERT_TRUE(circuit.place(ElementKind::R).ok());
    for (int i = 1; i <= 10; ++i) {
        circuit.clickElement(i - 1);
        circuit.setConnectionKind(Connection::Series);
        ASSERT_TRUE(circuit.place(ElementKind::R).ok());
    }
    circuit.clickElement(0);
    circuit.setConnectionKind(Connection::Parallel);
    ASSERT_TRUE(circuit.place(ElementKind::C).ok());
    const std::string& expression = circuit.CircuitExpression();
    // Replacing the bare text "R1" would also hit the start of R10 and R11, so the anchor has to
    // be matched as a whole name.
    EXPECT_NE(expression.find("(R1^C1)"), std::string::npos) << expression;
    EXPECT_NE(expression.find("(R10*R11)"), std::string::npos) << expression;

    // Indices of two digits compile as whole numbers: C1 -> 0, R1 ... R11 -> 1 ... 11.
    const auto form = compileCircuit(expression, 1);
    ASSERT_TRUE(form.ok());
    ASSERT_EQ(form->operations.size(), 11u);
    // The 12 elements take indices 0 to 11 and the result of operation k takes 12 + k. R1^C1 is
    // therefore 12 and R10*R11 is 13. The chain then works back to R2, whose operation 9 gives 21,
    // and the last operation joins 12 and 21.
    EXPECT_EQ(form->operations[0], (Operation{1, 0, Connection::Parallel}));
    EXPECT_EQ(form->operations[1], (Operation{10, 11, Connection::Series}));
    EXPECT_EQ(form->operations[10], (Operation{12, 21, Connection::Series}));
}

TEST(CircuitAssembly, OnlyOneUElement) {
    Circuit circuit = replayed("R*0-U-1-1*");
    circuit.clickElement(0);
    EXPECT_FALSE(circuit.place(ElementKind::U).ok());
    // A refused placement must leave no trace in the code.
    EXPECT_EQ(circuit.CircuitCode(), "R*0-U-1-1*");
}

TEST(CircuitAssembly, ClearModelEmptiesEverything) {
    Circuit circuit = replayed("R*0-P-1-1*1-R-2-2*");
    circuit.clearModel();
    EXPECT_EQ(circuit.elementCount(), 0);
    EXPECT_EQ(circuit.CircuitCode(), "");
    EXPECT_EQ(circuit.CircuitExpression(), "");
    // A counter that kept its old value would give the next resistor a number above 1.
    EXPECT_EQ(circuit.ElementCounter(ElementKind::R), 0);
}

TEST(ReplayCircuitCode, FirstElementOnly) {
    const Circuit circuit = replayed("R*");
    EXPECT_EQ(circuit.CircuitExpression(), "R1");
    EXPECT_EQ(circuit.elementCount(), 1);
}

TEST(ReplayCircuitCode, AnUnknownLetterPlacesNothing) {
    const Circuit circuit = replayed("R*0-X-1-1*0-C-2-2*");
    EXPECT_EQ(circuit.CircuitExpression(), "(R1^C1)");
    // The replay succeeds and the group with the unknown letter stays in the code, although the
    // circuit holds only R1 and C1.
    EXPECT_EQ(circuit.CircuitCode(), "R*0-X-1-1*0-C-2-2*");
}

TEST(ReplayCircuitCode, TheAnchorIsKeptInEightBits) {
    // 256 is anchor 0.
    const Circuit circuit = replayed("R*256-C-2-1*");
    EXPECT_EQ(circuit.CircuitExpression(), "(R1^C1)");
}

TEST(ReplayCircuitCode, BadFieldsStopTheReplayKeepingWhatWasPlaced) {
    struct Case {
        const char* code;
        const char* message;
        int placed;
    };
    // The count includes the first element. In the first case R and C are already placed when the
    // anchor 'z' is read, hence 2. The others fail in their first group: a connection that is not
    // a number, a connection other than 1 or 2, and an anchor 5 when only element 0 exists.
    const Case cases[] = {
        {"R*0-C-1-1*z-R-2-2*", "'z' is not a valid integer value", 2},
        {"R*0-C-x-1*", "'x' is not a valid integer value", 1},
        {"R*0-C-3-1*", "Invalid circuit code", 1},
        {"R*5-C-1-1*", "Invalid circuit code", 1},
    };
    for (const Case& c : cases) {
        Circuit circuit;
        const Status status = ReplayCircuitCode(c.code, circuit);
        EXPECT_FALSE(status.ok()) << c.code;
        EXPECT_NE(status.message().find(c.message), std::string::npos) << status.message();
        EXPECT_EQ(circuit.elementCount(), c.placed) << c.code;
    }
}

TEST(ChangeElementKind, ReplacesTheLetterOfTheElementAndRenumbers) {
    struct Case {
        const char* code;
        int creationIndex;
        ElementKind kind;
        const char* newCode;
        std::vector<std::string> names;
    };
    // The index counts from 0 in order of creation. Only the letter in the code changes, while
    // anchors, connections and running numbers stay. Names are counted afresh per kind, so in the
    // second case R2 becomes C1, and in the third the new D is shown as Ws1 beside an unchanged
    // W1.
    const Case cases[] = {
        {"R*0-P-1-1*", 0, ElementKind::C, "C*0-P-1-1*", {"C1", "CPE1"}},
        {"R*0-R-1-1*", 1, ElementKind::C, "R*0-C-1-1*", {"R1", "C1"}},
        {"R*0-P-1-1*1-R-2-2*2-W-1-3*", 2, ElementKind::D, "R*0-P-1-1*1-D-2-2*2-W-1-3*",
         {"R1", "CPE1", "Ws1", "W1"}},
    };
    for (const Case& c : cases) {
        Circuit circuit = replayed(c.code);
        ASSERT_TRUE(ChangeElementKind(circuit, c.creationIndex, c.kind).ok());
        EXPECT_EQ(circuit.CircuitCode(), c.newCode);
        EXPECT_EQ(displayNames(circuit), c.names);
    }
}

} // namespace
} // namespace ferinax
