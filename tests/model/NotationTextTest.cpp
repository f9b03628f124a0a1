/*
 * Exercises the reader and writer of circuit text in three notations: our circuit code,
 * impedance.py strings and CDC. Reading turns text into a circuit code, with parameter settings
 * where an extended CDC carries them; replaying that code gives a Circuit, from which
 * writeCircuitText produces text again. Two codes count as the same circuit when their expressions
 * agree, since the code also records placement. Refusals come back as messages, and faults in the
 * text also carry a character offset. The later tests cover settings and parameter order, where
 * our vector goes by kind and the peers go by position in the circuit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/Circuit.h"
#include "model/LibraryCodes.h"
#include "model/notation/CircuitText.h"
#include "model/notation/TextFault.h"

namespace ferinax {
namespace {

using notation::CircuitNotation;

const std::vector<CircuitNotation> Notations = {CircuitNotation::Code, CircuitNotation::ImpedancePy,
                                                CircuitNotation::Cdc};

// Returns the circuit even when the replay failed; the EXPECT has then already marked the test as
// failed and named the code.
Circuit replayed(const std::string& code) {
    Circuit circuit;
    EXPECT_TRUE(ReplayCircuitCode(code, circuit).ok()) << code;
    return circuit;
}

std::string written(const Circuit& circuit, CircuitNotation notation) {
    const auto text = notation::writeCircuitText(circuit, notation);
    EXPECT_TRUE(text.ok()) << text.message();
    // A refusal gives an empty string, so the caller's comparison fails as well instead of reading
    // a missing value.
    return text.ok() ? *text : std::string();
}

// Every library model goes out in each notation and comes back as the same circuit: the same
// expression, so the same elements with the same numbers (the code itself may place them in
// another order).
TEST(CircuitText, EveryLibraryModelRoundTripsThroughEachNotation) {
    for (const auto& model : test::LibraryModels)
        for (CircuitNotation notation : Notations) {
            const std::string text = written(replayed(model.code), notation);
            const auto back = notation::readCircuitText(text, notation);
            // Stops before back is dereferenced below.
            ASSERT_TRUE(back.ok()) << text << ": " << back.message();
            EXPECT_EQ(replayed(back->code).CircuitExpression(), model.expression) << text;
            EXPECT_EQ(notation::recogniseNotation(text), notation) << text;
            // Writing the circuit again must reproduce the text exactly, so the written form is
            // stable after one pass.
            EXPECT_EQ(written(replayed(back->code), notation), text);
        }
}

TEST(CircuitText, KnownCircuitsInEachNotation) {
    struct Case {
        const char* input;
        const char* code;
        const char* impedancePy;
        const char* cdc;
    };
    // A group such as 2-A-1-5 reads: attach to element 2, kind A, 1 for series or 2 for parallel,
    // own number 5. In the first row element 0 is the lone resistor, 1 and 2 are the next two
    // resistors, 3 and 4 the capacitors across them, and 5 the Wo in series with 2. Input numbers
    // are not kept: R0 is written back as R1. Further rows show that underscores and spaces are
    // accepted, that CDC's O and T stand for Ws and Wo, and that values in braces do not affect
    // the code.
    const Case cases[] = {
        {"R0-p(R1,C1)-p(R2-Wo1,C2)", "R*0-R-1-1*1-R-1-2*1-C-2-3*2-C-2-4*2-A-1-5*",
         "R1-p(R2,C1)-p(R3-Wo1,C2)", "[R(RC)([RWo]C)]"},
        {"R(RC)(RW)", "R*0-R-1-1*1-R-1-2*1-C-2-3*2-W-2-4*", "R1-p(R2,C1)-p(R3,W1)", "[R(RC)(RW)]"},
        {"[R{R=100}(R{R=200}C{C=8e-7})(R{R=500}W{Y=4e-4})]", "R*0-R-1-1*1-R-1-2*1-C-2-3*2-W-2-4*",
         "R1-p(R2,C1)-p(R3,W1)", "[R(RC)(RW)]"},
        {"p(CPE_1, R_2)", "P*0-R-2-1*", "p(CPE1,R1)", "[(QR)]"},
        {"L1-Ws1-G1", "L*0-D-1-1*1-G-1-2*", "L1-Ws1-G1", "[LWsG]"},
        {"[Q(O T)]", "P*0-D-1-1*1-A-2-2*", "CPE1-p(Ws1,Wo1)", "[Q(WsWo)]"},
        {"C*0-R-2-1*", "C*0-R-2-1*", "p(C1,R1)", "[(CR)]"},
        {" C*0-R-2-1* ", "C*0-R-2-1*", "p(C1,R1)", "[(CR)]"},
        {"R0", "R*", "R1", "[R]"},
    };
    for (const Case& c : cases) {
        // No notation is passed, so the reader has to recognise it from the text first.
        const auto reading = notation::readCircuitText(c.input);
        ASSERT_TRUE(reading.ok()) << c.input << ": " << reading.message();
        EXPECT_EQ(reading->code, c.code) << c.input;
        const Circuit circuit = replayed(reading->code);
        // Written without settings, so the CDC output has no braces even when the input had
        // values.
        EXPECT_EQ(written(circuit, CircuitNotation::ImpedancePy), c.impedancePy) << c.input;
        EXPECT_EQ(written(circuit, CircuitNotation::Cdc), c.cdc) << c.input;
    }
}

TEST(CircuitText, NotationIsRecognisedBySyntax) {
    // A lone R0 counts as impedance.py, and R(RC)(RW) as CDC although it lacks the outer brackets:
    // its parentheses have no p before them.
    const std::pair<const char*, CircuitNotation> cases[] = {
        {"R*0-P-1-1*", CircuitNotation::Code},
        {" R*", CircuitNotation::Code},
        {"R0-p(R1,C1)", CircuitNotation::ImpedancePy},
        {"R0", CircuitNotation::ImpedancePy},
        {"p(R,C)", CircuitNotation::ImpedancePy},
        {"[R(RC)]", CircuitNotation::Cdc},
        {"R{R=1}", CircuitNotation::Cdc},
        {"R(RC)(RW)", CircuitNotation::Cdc},
    };
    for (const auto& [text, notation] : cases)
        EXPECT_EQ(notation::recogniseNotation(text), notation) << text;
}

// Each refusal names what is wrong and where; the offset counts from 0, the message from 1.
TEST(CircuitText, BadTextIsRefusedAtItsPosition) {
    struct Case {
        const char* text;
        const char* message;
        std::size_t offset;
    };
    // The offset points at the fault itself: the start of the element name, the number or the
    // stray character. Text that ends too early is reported at its length, so R0-p(R1,C1 gives 10.
    // Leading spaces count, which puts the Q of the last row at 6, while text of spaces alone is
    // reported at 0.
    const Case cases[] = {
        {"R0-La1", "The element La1 (impedance.py's La) has no counterpart here at position 4", 3},
        {"R0-p(R1,TLMQ2)",
         "The element TLMQ2 (impedance.py's TLMQ) has no counterpart here at position 9", 8},
        {"R0-p(R1,Gs1)",
         "The element Gs1 (impedance.py's Gs) has no counterpart here at position 9", 8},
        {"R0-p(R1,C1", "The circuit string ends too early at position 11", 10},
        {"R0-p(R1,,C1)", "Unexpected ',' at position 9", 8},
        {"R0--C1", "Unexpected '-' at position 4", 3},
        {"", "The circuit text is empty at position 1", 0},
        {" ", "The circuit text is empty at position 1", 0},
        {"[R(RZarc)]", "The element Zarc has no counterpart here at position 5", 4},
        {"[RK]", "The element K has no counterpart here at position 3", 2},
        {"[R(C)]", "A parallel connection of one branch at position 3", 2},
        {"[R()]", "An empty connection at position 3", 2},
        {"[R(RC]", "Unexpected ']' at position 6", 5},
        {"[Ws{Y=1,B=2,n=0.45}]",
         "The exponent n = 0.45 of Ws has no counterpart here, where Ws has n = 0.5 at position 13",
         12},
        {"[R{Y=1}]", "R has no parameter Y at position 4", 3},
        {"[R{R=1,R=2}]", "The parameter R of R is given twice at position 8", 7},
        {"[R{R=1/2}]", "A lower limit above its value at position 6", 5},
        {"[R{R=x}]", "A number is expected at position 6", 5},
        {"R*0-P-3-1*", "Unexpected '3' at position 7", 6},
        {"R*0-P-1", "The circuit code ends too early at position 8", 7},
        {"  R*0-Q-1-1*", "Unexpected 'Q' at position 7", 6},
    };
    for (const Case& c : cases) {
        // 999 lies beyond each of these texts, so an offset that was never written cannot match by
        // chance.
        std::size_t offset = 999;
        const auto reading = notation::readCircuitText(c.text, 1, &offset);
        ASSERT_FALSE(reading.ok()) << c.text;
        EXPECT_EQ(reading.message(), c.message) << c.text;
        EXPECT_EQ(offset, c.offset) << c.text;
    }
    // Three spaces put the caret under the L at offset 3.
    EXPECT_EQ(notation::pointAt("R0-La1", 3), "R0-La1\n   ^");
}

TEST(CircuitText, TopologiesTheBoardCannotDrawAreRefused) {
    std::string many = "R0";
    // R0 plus R1 to R256 make 257 elements, one more than the board takes.
    for (int i = 1; i <= notation::BoardElementLimit; ++i) many += "-R" + std::to_string(i);
    const auto reading = notation::readCircuitText(many);
    ASSERT_FALSE(reading.ok());
    EXPECT_EQ(reading.message(), "The circuit has 257 elements; the board can draw at most 256");
    // Cutting at the last dash drops R256 and leaves exactly 256, the largest circuit accepted.
    many.resize(many.rfind('-'));
    EXPECT_TRUE(notation::readCircuitText(many).ok());
}

TEST(CircuitText, TheUElementHasNoCounterpartInThePeers) {
    const Circuit circuit = replayed("R*0-U-1-1*");
    // Our own code can still express U; the refusal belongs to the two peers.
    EXPECT_EQ(written(circuit, CircuitNotation::Code), "R*0-U-1-1*");
    for (CircuitNotation peer : {CircuitNotation::ImpedancePy, CircuitNotation::Cdc}) {
        const auto text = notation::writeCircuitText(circuit, peer);
        ASSERT_FALSE(text.ok());
        EXPECT_NE(text.message().find("U1 has no counterpart"), std::string::npos)
            << text.message();
    }
}

// An extended CDC carries values, limits and Fix marks, in our units and our vector order.
TEST(CircuitText, ExtendedCdcValuesLimitsAndFixMarks) {
    // Each entry reads value/lower/upper. A percentage is taken of the value, so 50% of 100 is a
    // limit of 50, and a trailing f marks the value as fixed.
    const auto reading = notation::readCircuitText(
        "[R{R=100/50%/inf}W{Y=4e-4/1e-4/1e-3}Ws{Y=0.0003125f,B=0.09,n=0.5f:label}]");
    ASSERT_TRUE(reading.ok()) << reading.message();
    const auto& s = reading->settings;
    // n = 0.5 of Ws is accepted, but it is a constant of the element and gets no setting. The
    // label after the colon adds none either.
    ASSERT_EQ(s.size(), 4u); // R1, W1 (Aw), Ws1 (Wsr, Wsc)
    EXPECT_EQ(*s[0].value, 100);
    EXPECT_EQ(*s[0].lower, 50);
    EXPECT_FALSE(s[0].upper); // inf is no limit
    // Computes in long double and rounds to double at the end, so that the exact comparisons below
    // meet a closely rounded value.
    const auto aw = [](double y) { return static_cast<double>(1 / (std::sqrt(2.0L) * y)); };
    EXPECT_EQ(*s[1].value, aw(4e-4));
    // Aw = 1 / (sqrt(2) * Y) falls as Y grows: Y from 1e-4 to 1e-3 becomes Aw from about 707 to
    // 7071.
    EXPECT_EQ(*s[1].lower, aw(1e-3)); // Y's upper limit is Aw's lower one
    EXPECT_EQ(*s[1].upper, aw(1e-4));
    // 1 / sqrt(2 * 0.0003125) = 40, and the Wsc below is sqrt(0.09) = 0.3.
    EXPECT_EQ(*s[2].value, 40);
    EXPECT_TRUE(s[2].fixed);
    EXPECT_EQ(*s[3].value, 0.3);
    EXPECT_FALSE(s[3].fixed);
}

TEST(CircuitText, ExtendedCdcIsWrittenFromSettings) {
    const Circuit circuit = replayed("R*0-W-1-1*1-D-1-2*");
    // One row per parameter in our vector order, here R1, Aw1, Wsr1, Wsc1, each holding value,
    // lower limit, upper limit and fix mark.
    std::vector<notation::ParameterSetting> settings = {{100, 50, 1e6, false},
                                                        {80, 0, std::nullopt, false},
                                                        {40, std::nullopt, std::nullopt, true},
                                                        {0.3, 0.1, 1, false}};
    const auto text = notation::writeCircuitText(circuit, CircuitNotation::Cdc, &settings);
    ASSERT_TRUE(text.ok()) << text.message();
    // Aw's lower limit of 0 would become an infinite upper limit on Y, so W is written without
    // limits. Wsc's limits 0.1 and 1 are squared into those of B. The exponent n = 0.5f is written
    // although no setting stands for it.
    EXPECT_EQ(*text, "[R{R=100/50/1000000}W{Y=0.008838834764831844}"
                     "Ws{Y=0.00031250000000000001f,B=0.089999999999999997/0.010000000000000002/1,"
                     "n=0.5f}]");
    // Read back, the same settings in our units.
    const auto back = notation::readCircuitText(*text);
    ASSERT_TRUE(back.ok()) << back.message();
    // The digits written are enough for 80, 40 and 0.1 to come back exactly.
    EXPECT_EQ(*back->settings[1].value, 80);
    EXPECT_EQ(*back->settings[2].value, 40);
    EXPECT_TRUE(back->settings[2].fixed);
    EXPECT_EQ(*back->settings[3].lower, 0.1);
}

// The window's table can lag the board: fewer settings than parameters are refused, not read
// past their end.
TEST(CircuitText, SettingsThatDoNotMatchTheCircuitAreRefused) {
    const Circuit circuit = replayed("R*0-W-1-1*1-D-1-2*");
    // One row for a circuit that needs four: one each for R and W, two for Ws.
    const std::vector<notation::ParameterSetting> settings = {{100, 50, 1e6, false}};
    const auto text = notation::writeCircuitText(circuit, CircuitNotation::Cdc, &settings);
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.message(), "1 values are given; the circuit has 4 parameters");
}

TEST(CircuitText, ParameterOrdersAndNames) {
    const Circuit circuit = replayed("R*0-P-1-1*1-R-2-2*2-D-1-3*"); // R1 + (P1 || (R2 + Ws1))
    // Our order groups by kind, so both resistors precede P1. The peers follow the circuit, which
    // puts the CPE between them.
    const std::pair<CircuitNotation, std::vector<std::string>> cases[] = {
        {CircuitNotation::Code, {"R1", "R2", "P1", "n1", "Wsr1", "Wsc1"}},
        {CircuitNotation::ImpedancePy, {"R1", "CPE1_0", "CPE1_1", "R2", "Ws1_0", "Ws1_1"}},
        {CircuitNotation::Cdc, {"R1.R", "Q1.Y", "Q1.n", "R2.R", "Ws1.Y", "Ws1.B"}},
    };
    const std::vector<double> ours = {10, 20, 3e-5, 0.8, 40, 0.3};
    for (const auto& [notation, names] : cases) {
        const auto order = notation::parameterOrderOf(circuit, notation);
        ASSERT_TRUE(order.ok());
        EXPECT_EQ(notation::parameterNames(*order), names);
        const auto values = notation::valuesFromOurs(*order, ours);
        // Converting there and back must restore each number exactly and in its original place.
        EXPECT_EQ(*notation::valuesToOurs(*order, values), ours);
    }
    const auto py = *notation::parameterOrderOf(circuit, CircuitNotation::ImpedancePy);
    // Position 1 in the peer's order is CPE1_0, which is Q at index 2 of ours.
    EXPECT_EQ(notation::valuesFromOurs(py, ours)[1], 3e-5);
    // These look up which of our parameters a peer position stands for, which works only if it
    // depends on a single one; Ws1_0 is Z0 and mixes Wsr with Wsc.
    EXPECT_EQ(notation::ourParameterOf(py, 3)->index, 1); // R2
    EXPECT_EQ(notation::ourParameterOf(py, 5)->index, 5); // tau is Wsc^2
    const auto z0 = notation::ourParameterOf(py, 4);
    ASSERT_FALSE(z0.ok());
    EXPECT_EQ(z0.message(), "impedance.py's Ws1_0 depends on both parameters of Ws1: it cannot be "
                            "fixed or limited alone here");
    // Too few values are refused with both counts named, before any conversion is returned.
    const auto short_ = notation::valuesToOurs(py, std::vector<double>{1, 2});
    ASSERT_FALSE(short_.ok());
    EXPECT_EQ(short_.message(), "2 values are given; the circuit has 6 parameters");
}

} // namespace
} // namespace ferinax
