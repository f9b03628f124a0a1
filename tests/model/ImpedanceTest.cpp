/*
 * Checks the circuit impedance evaluators against closed formulas and hand-worked numbers. A
 * circuit code is replayed into a Circuit, its expression is compiled into a CircuitForm, and
 * evaluatePlain or evaluateGuarded runs that form at one angular frequency, in a NodeValues sized
 * beforehand to the form's element count. Parameter vectors follow kind order, not the order of
 * the code: capacitors first, then resistors, then the other kinds used here. Impedances come back
 * as re and negIm, the negated imaginary part, so a capacitor has a positive negIm. The plain
 * evaluator reports failures as a status, while the guarded one replaces bad parameters in the
 * caller's vector.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "model/Circuit.h"
#include "model/Impedance.h"
#include "model/UFormulaCalc.h"

namespace ferinax {
namespace {

using Complex = std::complex<double>;
constexpr double Pi = 3.14159265358979323846;

// gtest's ASSERT macros need a function returning void, so EXPECT is used: a bad code marks the
// test as failed but does not stop it here.
CircuitForm formOf(const std::string& code, int UParamCount = 1) {
    Circuit circuit;
    EXPECT_TRUE(ReplayCircuitCode(code, circuit).ok());
    auto form = compileCircuit(circuit.CircuitExpression(), UParamCount);
    EXPECT_TRUE(form.ok());
    return *form;
}

// p must already be in kind order. u stays null unless the circuit holds a U element.
ImpedancePair plain(const std::string& code, std::vector<double> p, double omega,
                    UFormulaCalc* u = nullptr) {
    const CircuitForm form = formOf(code);
    NodeValues nodes;
    nodes.size(form.elementCount);
    ImpedancePair z{};
    EXPECT_EQ(evaluatePlain(p, form, omega, nodes, u, z), Evaluation::Ok) << code;
    return z;
}

// An element alone: in series with a 0 ohm resistor, which changes nothing.
ImpedancePair element(char letter, std::vector<double> p, double omega) {
    p.insert(p.begin() + (letter == 'C' ? 1 : 0), 0.0); // R0 sits after C in kind order
    // So element('P', {Q, n}, w) runs P*0-R-1-1* with {0, Q, n}, and element('C', {C}, w) runs
    // C*0-R-1-1* with {C, 0}.
    return plain(std::string(1, letter) + "*0-R-1-1*", p, omega);
}

void expectPair(ImpedancePair z, Complex expected, double tolerance = 1e-12) {
    // The tolerance is relative to the modulus of the whole impedance, so a part that is zero in
    // theory, such as a capacitor's real part, is judged against the size of the other part. The
    // tiny absolute term keeps the bound above zero when expected is zero.
    EXPECT_NEAR(z.re, expected.real(), tolerance * std::abs(expected) + 1e-300);
    EXPECT_NEAR(z.negIm, -expected.imag(), tolerance * std::abs(expected) + 1e-300);
}

TEST(ElementImpedances, SeriesAndParallelResistorAndCapacitor) {
    // Kind order: C1 first, then R1.
    const ImpedancePair series = plain("R*0-C-1-1*", {1e-6, 100}, 1000);
    EXPECT_DOUBLE_EQ(series.re, 100);
    // 1 / (w C) = 1 / (1000 * 1e-6) = 1000.
    EXPECT_DOUBLE_EQ(series.negIm, 1000);
    const ImpedancePair parallel = plain("R*0-C-2-1*", {1e-6, 100}, 1000);
    // The admittances add to 0.01 + 0.001j, whose squared modulus is 0.000101; dividing by it
    // gives about 99.01 and 9.90.
    EXPECT_NEAR(parallel.re, 0.01 / 0.000101, 1e-12);
    EXPECT_NEAR(parallel.negIm, 0.001 / 0.000101, 1e-13);
}

TEST(ElementImpedances, EveryKindMatchesItsComplexFormula) {
    const Complex j(0, 1);
    for (double omega : {0.01, 1.0, 37.5, 2e4}) {
        const Complex jw = j * omega;
        expectPair(element('C', {2e-5}, omega), 1.0 / (jw * 2e-5));
        expectPair(element('W', {300}, omega), 300.0 * (1.0 - j) / std::sqrt(omega));
        expectPair(element('P', {3e-5, 0.83}, omega), 1.0 / (3e-5 * std::pow(jw, 0.83)));
        expectPair(element('L', {2e-6}, omega), jw * 2e-6);
        expectPair(element('G', {0.7, 0.2}, omega), 1.0 / (0.7 * std::sqrt(0.2 + jw)));
        for (double Wc : {0.05, 0.5, 3.0}) {
            // (1 + j) * u / 2 equals sqrt(jw) * Wc, the argument of tanh and coth below.
            const double u = std::sqrt(2 * omega) * Wc;
            const Complex A = 80.0 / std::sqrt(omega) * (1.0 - j);
            // At omega 37.5 this skips Wc = 3 (u about 26) but keeps 0.5 (u about 4.3). At 2e4 it
            // skips all three, since even 0.05 gives u = 10.
            if (u > 5) continue; // beyond 5 the elements switch to the Warburg limit
            // For small u, differences such as cosh(u) - cos(u) lose digits: at omega 0.01 and Wc
            // 0.05 that one is about 5e-5. Hence the wider tolerance.
            expectPair(element('D', {80, Wc}, omega), A * std::tanh((1.0 + j) * u / 2.0), 1e-9);
            expectPair(element('A', {80, Wc}, omega), A / std::tanh((1.0 + j) * u / 2.0), 1e-9);
        }
    }
}

TEST(ElementImpedances, ConstantPhaseElementLimits) {
    const double omega = 250, Q = 4e-4;
    // n = 1: a capacitor Q; n = 0: a resistor 1/Q; n = -1: an inductor 1/Q.
    const ImpedancePair c = element('P', {Q, 1}, omega);
    EXPECT_NEAR(c.re, 0, 1e-12);
    EXPECT_NEAR(c.negIm, 1 / (omega * Q), 1e-12);
    const ImpedancePair r = element('P', {Q, 0}, omega);
    EXPECT_DOUBLE_EQ(r.re, 1 / Q);
    EXPECT_DOUBLE_EQ(r.negIm, 0);
    const ImpedancePair l = element('P', {Q, -1}, omega);
    // cos(pi/2) comes out near 6e-17 instead of 0. With a modulus of 250 / 4e-4 = 625000 that
    // leaves a real part of up to about 4e-11, too much for the 1e-12 used with the capacitor,
    // whose modulus is 10.
    EXPECT_NEAR(l.re, 0, 1e-9);
    EXPECT_NEAR(l.negIm, -omega / Q, 1e-9);
}

TEST(ElementImpedances, WarburgShortAndOpenSwitchToTheWarburgLimitBeyondUOfFive) {
    const double omega = 8;             // (2w)^0.5 = 4
    const double A = 120 / std::sqrt(omega);
    const ImpedancePair shortAbove = element('D', {120, 1.3}, omega); // u = 5.2
    EXPECT_DOUBLE_EQ(shortAbove.re, A);
    EXPECT_DOUBLE_EQ(shortAbove.negIm, A);
    const ImpedancePair warburg = element('W', {120}, omega);
    EXPECT_DOUBLE_EQ(shortAbove.re, warburg.re);

    // u = 5 exactly still takes the coth fraction; just above it takes A.
    const ImpedancePair atFive = element('A', {120, 1.25}, omega);
    const double u = 5, s = std::sin(u), sh = std::sinh(u), den = std::cosh(u) - std::cos(u);
    EXPECT_DOUBLE_EQ(atFive.re, A * (sh - s) / den);
    EXPECT_DOUBLE_EQ(atFive.negIm, A * (sh + s) / den);
    const ImpedancePair above = element('A', {120, 1.2500001}, omega);
    EXPECT_DOUBLE_EQ(above.re, A);
}

TEST(ElementImpedances, PlainGuardsOfCapacitorAndGerischer) {
    // A zero capacitance yields a finite 1e80 here, whereas a zero Q in a P element is reported as
    // DivisionByZero.
    EXPECT_DOUBLE_EQ(element('C', {0}, 10).negIm, 1e80);
    const ImpedancePair g = element('G', {0, 0.25}, 10);
    const ImpedancePair floored = element('G', {1e-13, 0.25}, 10);
    EXPECT_DOUBLE_EQ(g.re, floored.re);
    EXPECT_DOUBLE_EQ(g.negIm, floored.negIm);
}

TEST(ElementImpedances, UShortcutsNeedNoEvaluator) {
    UFormulaCalc formulas;
    formulas.setFormulas("P1", "0", 1);
    // R1 = 10 in series with U1 = 50 ohm.
    const ImpedancePair z = plain("R*0-U-1-1*", {10, 50}, 3, &formulas);
    EXPECT_DOUBLE_EQ(z.re, 60);
    EXPECT_DOUBLE_EQ(z.negIm, 0);
}

TEST(NetworkReduction, OnlyAParallelLastOperationInvertsTheRoot) {
    const CircuitForm form = formOf("R*0-R-2-1*");
    NodeValues nodes;
    nodes.size(form.elementCount);
    ImpedancePair z{};
    ASSERT_EQ(evaluatePlain(std::vector<double>{30, 60}, form, 1, nodes, nullptr, z), Evaluation::Ok);
    // 1 / (1/30 + 1/60) = 20: a parallel sum is an admittance and has to be inverted at the end,
    // while a series sum is already the impedance.
    EXPECT_DOUBLE_EQ(z.re, 20);
    const CircuitForm series = formOf("R*0-R-1-1*");
    // nodes is reused without resizing, which fits because both circuits have two elements.
    ASSERT_EQ(evaluatePlain(std::vector<double>{30, 60}, series, 1, nodes, nullptr, z), Evaluation::Ok);
    EXPECT_DOUBLE_EQ(z.re, 90);
}

TEST(EvaluatePlain, ReportsFloatingPointFailuresInsteadOfInfOrNaN) {
    struct Case {
        const char* code;
        std::vector<double> parameters;
        Evaluation expected;
    };
    // All cases run at omega 1e3, so the last one reaches w L = 1e311, beyond the largest double
    // of about 1.8e308.
    const Case cases[] = {
        {"P*0-R-1-1*", {1, 0, 0.9}, Evaluation::DivisionByZero},    // Q w^n = 0
        {"A*0-R-1-1*", {1, 100, 0}, Evaluation::InvalidOperation},  // Woc = 0: 0 / 0
        {"R*0-R-2-1*", {0, 0}, Evaluation::InvalidOperation},       // root admittance (0, 0)
        {"R*0-L-1-1*", {1, 1e308}, Evaluation::Overflow},           // w L overflows
    };
    for (const Case& c : cases) {
        const CircuitForm form = formOf(c.code);
        NodeValues nodes;
        nodes.size(form.elementCount);
        ImpedancePair z{};
        EXPECT_EQ(evaluatePlain(c.parameters, form, 1e3, nodes, nullptr, z), c.expected) << c.code;
    }
}

TEST(GuardedEvaluation, WritesItsGuardsBackIntoTheVector) {
    struct Case {
        const char* code;
        std::vector<double> parameters;
        std::vector<double> afterwards;
    };
    const Case cases[] = {
        {"C*0-R-1-1*", {0, 5}, {1e-10, 5}},                // C = 0
        {"P*0-R-1-1*", {5, 1e-3, 2.5}, {5, 1e-3, 2}},      // exponent clamped to 2
        {"P*0-R-1-1*", {5, 1e-3, -3}, {5, 1e-3, -2}},      // ... and to -2
        {"P*0-R-1-1*", {5, 0, 0.8}, {5, 1e-10, 0.8}},      // Q w^n = 0
        {"G*0-R-1-1*", {5, 0, 0.25}, {5, 1e-13, 0.25}},    // Yg = 0
    };
    for (const Case& c : cases) {
        const CircuitForm form = formOf(c.code);
        NodeValues nodes;
        nodes.size(form.elementCount);
        // The guards are written into the vector, so the test works on a copy of the constant
        // case.
        std::vector<double> p = c.parameters;
        const ImpedancePair z = evaluateGuarded(p, form, 100, nodes, nullptr);
        // Exact comparison also shows that the parameters needing no guard are left untouched.
        EXPECT_EQ(p, c.afterwards) << c.code;
        EXPECT_TRUE(std::isfinite(z.re) && std::isfinite(z.negIm)) << c.code;
    }
}

TEST(GuardedEvaluation, PlainVariantUsesTheExponentUnchanged) {
    const CircuitForm form = formOf("P*0-R-1-1*");
    NodeValues nodes;
    nodes.size(form.elementCount);
    const std::vector<double> p = {0, 1e-3, 2.5};
    ImpedancePair z{};
    ASSERT_EQ(evaluatePlain(p, form, 10, nodes, nullptr, z), Evaluation::Ok);
    // 10^2.5 * 1e-3 is about 0.316, so the modulus is 3.16 at an angle of -225 degrees and the
    // real part about -2.24. An exponent clamped to 2 would give -10.
    const Complex expected = 1.0 / (1e-3 * std::pow(Complex(0, 10), 2.5));
    EXPECT_NEAR(z.re, expected.real(), 1e-9);
}

TEST(GuardedEvaluation, CapsHugeNodesAndFloorsZeroInversions) {
    // Two zero resistors in parallel: operands (0, 0) divide by 1e-10, the root by 1e-8.
    const CircuitForm form = formOf("R*0-R-2-1*");
    NodeValues nodes;
    nodes.size(form.elementCount);
    std::vector<double> p = {0, 0};
    const ImpedancePair zero = evaluateGuarded(p, form, 1, nodes, nullptr);
    EXPECT_EQ(zero.re, 0);
    // A resistor beyond 1e150 is inverted with the divisor 1e300.
    p = {1e200, 1e200};
    const ImpedancePair huge = evaluateGuarded(p, form, 1, nodes, nullptr);
    // Each operand becomes 1e200 / 1e300 = 1e-100, so the result is 1 / 2e-100 = 5e99, not the
    // 5e199 of the uncapped formula. The cap exists because 1e200 squared would overflow.
    EXPECT_DOUBLE_EQ(huge.re, 1 / ((1e200 / 1e300) * 2));
}

} // namespace
} // namespace ferinax
