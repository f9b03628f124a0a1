// The sweep over a spectrum against the point-by-point evaluation, which it must reproduce bit
// for bit: values, the guards' changes to the vector, and failures, for every library circuit
// and every element kind, over ordinary, random and degenerate parameter vectors, and through
// sequences of one-parameter changes that exercise the remembered element values.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "LibraryCodes.h"
#include "model/Circuit.h"
#include "model/CircuitSweep.h"
#include "model/Impedance.h"
#include "model/UFormulaCalc.h"

namespace ferinax {
namespace {

CircuitForm formOf(const std::string& code, int UParamCount = 1) {
    Circuit circuit;
    EXPECT_TRUE(ReplayCircuitCode(code, circuit).ok()) << code;
    auto form = compileCircuit(circuit.CircuitExpression(), UParamCount);
    EXPECT_TRUE(form.ok()) << code;
    return *form;
}

// 61 angular frequencies from 1e-3 to 1e9 rad/s, where Ws and Wo cross |u| = 5 for Wc near 1.
std::vector<double> wideGrid() {
    std::vector<double> omega;
    for (int k = 0; k <= 60; ++k) omega.push_back(std::pow(10.0, -3 + 12.0 * k / 60));
    return omega;
}

bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The point-by-point reference of both variants.
struct Reference {
    std::vector<double> re, negIm;
    std::vector<double> parameters; // after the guards
    Evaluation status = Evaluation::Ok;
};

Reference guardedReference(std::vector<double> p, const CircuitForm& form,
                           const std::vector<double>& omega, UFormulaCalc* u) {
    NodeValues nodes;
    nodes.size(form.elementCount);
    Reference r;
    for (double w : omega) {
        const ImpedancePair z = evaluateGuarded(p, form, w, nodes, u);
        r.re.push_back(z.re);
        r.negIm.push_back(z.negIm);
    }
    r.parameters = p;
    return r;
}

Reference plainReference(const std::vector<double>& p, const CircuitForm& form,
                         const std::vector<double>& omega, UFormulaCalc* u) {
    NodeValues nodes;
    nodes.size(form.elementCount);
    Reference r;
    r.parameters = p;
    for (double w : omega) {
        ImpedancePair z{};
        r.status = evaluatePlain(p, form, w, nodes, u, z);
        if (r.status != Evaluation::Ok) break;
        r.re.push_back(z.re);
        r.negIm.push_back(z.negIm);
    }
    return r;
}

void expectSameValues(const CircuitSweep& sweep, const Reference& r, const std::string& what) {
    ASSERT_EQ(sweep.re().size(), r.re.size()) << what;
    for (std::size_t j = 0; j < r.re.size(); ++j) {
        EXPECT_TRUE(sameBits(sweep.re()[j], r.re[j]))
            << what << " point " << j << ": " << sweep.re()[j] << " vs " << r.re[j];
        EXPECT_TRUE(sameBits(sweep.negIm()[j], r.negIm[j]))
            << what << " point " << j << ": " << sweep.negIm()[j] << " vs " << r.negIm[j];
    }
}

void expectSameParameters(const std::vector<double>& p, const std::vector<double>& expected,
                          const std::string& what) {
    for (std::size_t i = 0; i < p.size(); ++i)
        EXPECT_TRUE(sameBits(p[i], expected[i]))
            << what << " parameter " << i << ": " << p[i] << " vs " << expected[i];
}

// One guarded and one plain evaluation of `p` by `guarded` and `plain`, each checked against
// the reference. The guarded sweep may decline (a guard acting after the first point); then the
// vector must be untouched and the reference must indeed have changed it.
void checkBothVariants(CircuitSweep& guarded, CircuitSweep& plain, const std::vector<double>& p,
                       const CircuitForm& form, const std::vector<double>& omega,
                       UFormulaCalc* u, const std::string& what) {
    std::vector<double> swept = p;
    const Reference g = guardedReference(p, form, omega, u);
    if (guarded.evaluateGuarded(swept)) {
        expectSameParameters(swept, g.parameters, what + " (guarded)");
        expectSameValues(guarded, g, what + " (guarded)");
    } else {
        expectSameParameters(swept, p, what + " (declined)");
        EXPECT_NE(g.parameters, p) << what << ": declined although no guard acted";
    }
    if (u) u->clearFormulaError();

    const Reference r = plainReference(p, form, omega, u);
    const Evaluation status = plain.evaluatePlain(p);
    EXPECT_EQ(status, r.status) << what << " (plain)";
    if (status == Evaluation::Ok && r.status == Evaluation::Ok)
        expectSameValues(plain, r, what + " (plain)");
    if (u) u->clearFormulaError();
}

struct Sweeps {
    CircuitSweep guarded{CircuitSweep::Variant::Guarded};
    CircuitSweep plain{CircuitSweep::Variant::Plain};

    Sweeps(const CircuitForm& form, const std::vector<double>& omega, UFormulaCalc* u) {
        guarded.prepare(form, omega, u);
        plain.prepare(form, omega, u);
    }
};

// Values on the scale of each kind's parameters, log-uniform over a few decades; a CPE exponent
// anywhere in [-2.5, 2.5], so that the clamp acts now and then.
std::vector<double> randomParameters(const CircuitForm& form, std::mt19937_64& random) {
    std::uniform_real_distribution<double> decades(-3, 3), exponent(-2.5, 2.5);
    std::vector<double> p;
    for (ElementKind kind : AllKinds) {
        const int width = kindParameterCount(kind, form.UParamCount);
        for (int k = 0; k < form.KindCount[kindOrder(kind)]; ++k) {
            for (int i = 0; i < width; ++i) {
                const double scale = kind == ElementKind::C || kind == ElementKind::P ? 1e-5 : 10;
                p.push_back(kind == ElementKind::P && i == 1 ? exponent(random)
                                                              : scale * std::pow(10, decades(random)));
            }
        }
    }
    return p;
}

std::vector<std::vector<double>> extremeVectors(int P) {
    std::vector<std::vector<double>> vectors;
    for (double value : {0.0, -0.0, 1.0, -3.0, 1e-200, 1e200, 1e-320, -1e300, 5.0,
                         std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()})
        vectors.emplace_back(static_cast<std::size_t>(P), value);
    return vectors;
}

TEST(CircuitSweep, EveryLibraryCircuitAgreesBitForBitWithThePointByPointEvaluation) {
    const std::vector<double> omega = wideGrid();
    std::mt19937_64 random(27);
    for (const auto& model : test::LibraryModels) {
        const CircuitForm form = formOf(model.code);
        Sweeps sweeps(form, omega, nullptr);
        std::vector<std::vector<double>> vectors = extremeVectors(form.ParamCount);
        for (int k = 0; k < 20; ++k) vectors.push_back(randomParameters(form, random));
        for (std::size_t v = 0; v < vectors.size(); ++v)
            checkBothVariants(sweeps.guarded, sweeps.plain, vectors[v], form, omega, nullptr,
                              std::string(model.code) + " vector " + std::to_string(v));
    }
}

// Random walks of one parameter at a time, with returns to earlier values, so that most
// evaluations reuse remembered elements and operations.
TEST(CircuitSweep, OneParameterChangesReuseRememberedValuesExactly) {
    const std::vector<double> omega = wideGrid();
    std::mt19937_64 random(14);
    for (const auto& model : test::LibraryModels) {
        const CircuitForm form = formOf(model.code);
        Sweeps sweeps(form, omega, nullptr);
        std::vector<double> p = randomParameters(form, random);
        const std::vector<double> start = p;
        std::uniform_int_distribution<int> which(0, form.ParamCount - 1);
        std::uniform_real_distribution<double> factor(0.5, 2);
        for (int step = 0; step < 40; ++step) {
            const int i = which(random);
            p[i] = step % 7 == 6 ? start[i] : p[i] * factor(random);
            checkBothVariants(sweeps.guarded, sweeps.plain, p, form, omega, nullptr,
                              std::string(model.code) + " step " + std::to_string(step));
        }
    }
}

TEST(CircuitSweep, TheGuardsChangeTheVectorAsAtTheFirstPoint) {
    const std::vector<double> omega = wideGrid();
    struct Case {
        const char* name;
        const char* code;
        std::vector<double> p;
        std::vector<double> guarded; // the vector after the guards
    };
    const std::vector<Case> cases = {
        {"C = 0", "R*0-C-2-1*", {0, 100}, {1e-10, 100}},
        {"CPE exponent above 2", "R*0-P-1-1*", {10, 1e-5, 2.5}, {10, 1e-5, 2}},
        {"CPE exponent below -2", "R*0-P-2-1*", {10, 1e-5, -7}, {10, 1e-5, -2}},
        {"CPE Q = 0", "R*0-P-1-1*", {10, 0, 0.8}, {10, 1e-10, 0.8}},
        {"G with Yg = 0", "R*0-G-1-1*", {10, 0, 3}, {10, 1e-13, 3}},
    };
    for (const Case& c : cases) {
        const CircuitForm form = formOf(c.code);
        Sweeps sweeps(form, omega, nullptr);
        std::vector<double> p = c.p;
        ASSERT_TRUE(sweeps.guarded.evaluateGuarded(p)) << c.name;
        EXPECT_EQ(p, c.guarded) << c.name;
        checkBothVariants(sweeps.guarded, sweeps.plain, c.p, form, omega, nullptr, c.name);
        // Remembered: the same input gives the same guarded vector again.
        p = c.p;
        ASSERT_TRUE(sweeps.guarded.evaluateGuarded(p)) << c.name;
        EXPECT_EQ(p, c.guarded) << c.name << " (remembered)";
    }
}

// Q w^n is not 0 at the first point but underflows to 0 at the highest frequencies: the point-
// by-point guard replaces Q there, after the points before it used the old Q.
TEST(CircuitSweep, AGuardActingAfterTheFirstPointIsLeftToThePointByPointEvaluation) {
    const std::vector<double> omega = wideGrid();
    const CircuitForm form = formOf("R*0-P-1-1*");
    Sweeps sweeps(form, omega, nullptr);
    const std::vector<double> p = {10, 1e-320, -2};
    std::vector<double> swept = p;
    EXPECT_FALSE(sweeps.guarded.evaluateGuarded(swept));
    EXPECT_EQ(swept, p);
    EXPECT_EQ(guardedReference(p, form, omega, nullptr).parameters[1], 1e-10);
    // Afterwards the sweep evaluates ordinary vectors as before.
    checkBothVariants(sweeps.guarded, sweeps.plain, {10, 1e-5, 0.8}, form, omega, nullptr,
                      "after declining");
}

TEST(CircuitSweep, PlainFailuresAreThoseOfTheFirstFailingPoint) {
    const std::vector<double> omega = wideGrid();
    struct Case {
        const char* name;
        const char* code;
        std::vector<double> p;
        Evaluation expected;
    };
    const std::vector<Case> cases = {
        {"CPE with Q = 0", "R*0-P-1-1*", {10, 0, 0.8}, Evaluation::DivisionByZero},
        {"Wo with Woc = 0", "R*0-A-1-1*", {10, 5, 0}, Evaluation::InvalidOperation},
        {"zero resistors in parallel: 0 / 0 at the root", "R*0-R-2-1*", {0, 0},
         Evaluation::InvalidOperation},
        {"overflowing resistor sum", "R*0-R-1-1*", {1.5e308, 1.5e308}, Evaluation::Overflow},
    };
    for (const Case& c : cases) {
        const CircuitForm form = formOf(c.code);
        Sweeps sweeps(form, omega, nullptr);
        EXPECT_EQ(plainReference(c.p, form, omega, nullptr).status, c.expected) << c.name;
        EXPECT_EQ(sweeps.plain.evaluatePlain(c.p), c.expected) << c.name;
        // A failed evaluation leaves nothing behind that the next one would reuse.
        checkBothVariants(sweeps.guarded, sweeps.plain, std::vector<double>(c.p.size(), 2.0),
                          form, omega, nullptr, std::string(c.name) + ", then ordinary");
    }
}

TEST(CircuitSweep, TheUserElementIsEvaluatedByItsFormulasAtEveryPoint) {
    const std::vector<double> omega = wideGrid();
    const CircuitForm form = formOf("R*0-U-2-1*", 2);
    UFormulaCalc formulas;
    formulas.setFormulas("P1/(1+(w*P2)^2)", "P1*w*P2/(1+(w*P2)^2)", 2);
    Sweeps sweeps(form, omega, &formulas);
    std::vector<double> p = {10, 100, 1e-3};
    for (int step = 0; step < 10; ++step) {
        p[step % 3] *= 1.5;
        checkBothVariants(sweeps.guarded, sweeps.plain, p, form, omega, &formulas,
                          "U step " + std::to_string(step));
    }
    // New formulas make the remembered values of the element stale.
    formulas.setFormulas("P1", "P2", 2);
    checkBothVariants(sweeps.guarded, sweeps.plain, p, form, omega, &formulas, "new formulas");
}

TEST(CircuitSweep, AFormulaErrorIsReportedThroughTheEvaluator) {
    const std::vector<double> omega = wideGrid();
    const CircuitForm form = formOf("R*0-U-1-1*");
    UFormulaCalc formulas;
    formulas.setFormulas("ln(P1-w)", "0", 1); // fails once w exceeds P1
    Sweeps sweeps(form, omega, &formulas);
    std::vector<double> p = {10, 50};
    EXPECT_TRUE(sweeps.guarded.evaluateGuarded(p));
    EXPECT_TRUE(formulas.FormulaError());
    formulas.clearFormulaError();
    EXPECT_EQ(sweeps.plain.evaluatePlain(p), Evaluation::FormulaError);
    EXPECT_EQ(plainReference(p, form, omega, &formulas).status, Evaluation::FormulaError);
}

} // namespace
} // namespace ferinax
