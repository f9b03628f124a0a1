/*
 * Tests the conversion of element values, limits and errors between our units and those of two
 * peers, impedance.py and CDC. KindCases is the shared table: it pins exact conversions and
 * supplies the values for the circuits evaluated later. Beyond comparing numbers, worstRelativeGap
 * evaluates a circuit with our evaluator and the converted values with the peer's formulas, so a
 * wrong factor or a wrong parameter order shows up as a gap in impedance. Those comparisons use
 * values and frequencies that keep Ws and Wo below their switch to the Warburg limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/Circuit.h"
#include "model/CircuitForm.h"
#include "model/Impedance.h"
#include "model/LibraryCodes.h"
#include "model/PeerFormulas.h"
#include "model/notation/CircuitText.h"
#include "model/notation/ElementConversion.h"

namespace ferinax {
namespace {

using notation::CircuitNotation;
using notation::PeerNotation;
using test::Complex;

// Each kind with our values and the peers' values, correctly rounded from 60-digit decimals.
struct KindCase {
    const char* name;
    ElementKind kind;
    std::vector<double> ours;
    std::vector<double> impedancePy;
    std::vector<double> cdc;
};

// Where the units differ: W in CDC is 1 / (sqrt(2) * 80). Ws in impedance.py is Z0 = sqrt(2) * 40
// * 0.3 = 16.97 and tau = 0.3^2; in CDC it is Y = 1 / (2 * 40^2) = 0.0003125 with the same 0.09.
// Wo follows the same rules. G in impedance.py is 1 / (0.02 * sqrt(5)) = 22.36 and 1 / 5.
const std::vector<KindCase> KindCases = {
    {"C", ElementKind::C, {2e-6}, {2e-6}, {2e-6}},
    {"R", ElementKind::R, {150}, {150}, {150}},
    {"W", ElementKind::W, {80}, {80}, {0.008838834764831844}},
    {"CPE", ElementKind::P, {3e-5, 0.83}, {3e-5, 0.83}, {3e-5, 0.83}},
    {"L", ElementKind::L, {1e-5}, {1e-5}, {1e-5}},
    {"Ws", ElementKind::D, {40, 0.3}, {16.97056274847714, 0.09}, {0.0003125, 0.09}},
    {"Wo", ElementKind::A, {25, 0.25}, {8.838834764831844, 0.0625}, {0.0008, 0.0625}},
    {"G", ElementKind::G, {0.02, 5}, {22.360679774997898, 0.2}, {0.02, 5}},
};

const std::vector<PeerNotation> Peers = {PeerNotation::ImpedancePy, PeerNotation::Cdc};

const std::vector<double>& expectedPeer(const KindCase& c, PeerNotation peer) {
    return peer == PeerNotation::ImpedancePy ? c.impedancePy : c.cdc;
}

TEST(ElementConversion, EachKindBothWaysInEachNotation) {
    for (const KindCase& c : KindCases)
        for (PeerNotation peer : Peers) {
            SCOPED_TRACE(std::string(c.name) + " in " + notation::notationName(peer));
            // Vectors are compared exactly, so a conversion that is off by a single last digit
            // fails here, in either direction.
            EXPECT_EQ(notation::toPeer(peer, c.kind, c.ours), expectedPeer(c, peer));
            EXPECT_EQ(notation::fromPeer(peer, c.kind, expectedPeer(c, peer)), c.ours);
        }
}

// Counts the steps from a to b through neighbouring doubles. The cap of 100 ends the loop for
// values far apart, and for NaN, which never compares equal.
int ulpsApart(double a, double b) {
    int steps = 0;
    while (a != b && steps < 100) {
        a = std::nextafter(a, b);
        ++steps;
    }
    return steps;
}

// A value that goes to a peer and back can move by the one rounding of the peer's value.
TEST(ElementConversion, RoundTripsOfRandomValuesMoveAtMostTheLastDigit) {
    // The fixed seed makes a failure repeatable.
    std::mt19937_64 random(28);
    // Drawing the exponent rather than the value spreads the samples evenly over sixteen decades
    // instead of crowding them near the top.
    std::uniform_real_distribution<double> exponent(-8, 8);
    int exact = 0, total = 0;
    for (int trial = 0; trial < 2000; ++trial)
        for (const KindCase& c : KindCases)
            for (PeerNotation peer : Peers) {
                std::vector<double> ours;
                for (std::size_t k = 0; k < c.ours.size(); ++k)
                    ours.push_back(std::pow(10.0, exponent(random)));
                const auto back =
                    notation::fromPeer(peer, c.kind, notation::toPeer(peer, c.kind, ours));
                for (std::size_t k = 0; k < ours.size(); ++k) {
                    ASSERT_LE(ulpsApart(back[k], ours[k]), 1) << c.name << " " << ours[k];
                    exact += back[k] == ours[k];
                    ++total;
                }
            }
    // The kinds have 12 parameters between them, so two peers and 2000 trials give 48000 values,
    // of which more than 43200 must return unchanged.
    EXPECT_GT(exact, total * 9 / 10); // most come back exactly
}

TEST(ElementConversion, LimitsFollowTheirOneCounterpartAndRefuseMixedOnes) {
    // CDC's Y of W falls as Aw grows: our upper limit is its lower one.
    EXPECT_EQ(notation::peerLimitToOurs(PeerNotation::Cdc, ElementKind::W, 0, 0.008838834764831844),
              80);
    EXPECT_TRUE(notation::counterpartOf(PeerNotation::Cdc, ElementKind::W, 0)->decreasing);
    // tau = 0.09 gives Wsc = sqrt(0.09), and for G a time of 0.2 gives Kg = 1 / 0.2.
    EXPECT_EQ(notation::peerLimitToOurs(PeerNotation::ImpedancePy, ElementKind::D, 1, 0.09), 0.3);
    EXPECT_EQ(notation::peerLimitToOurs(PeerNotation::ImpedancePy, ElementKind::G, 1, 0.2), 5);
    // Z0 of Ws and the resistance of G, 1 / (Yg * sqrt(Kg)), each mix both of our values, so a
    // limit on them has no single counterpart.
    EXPECT_FALSE(notation::counterpartOf(PeerNotation::ImpedancePy, ElementKind::D, 0));
    EXPECT_FALSE(notation::counterpartOf(PeerNotation::ImpedancePy, ElementKind::G, 0));
}

// sigma(Z0)^2 = 2 (Wsc sigma_r)^2 + 2 (Wsr sigma_c)^2 + 4 rho Wsr Wsc sigma_r sigma_c.
TEST(ElementConversion, StandardErrorsPropagateToFirstOrder) {
    const std::vector<double> ours{40, 0.3}, errors{2, 0.01};
    for (double rho : {0.0, 0.5}) {
        const auto sigma =
            notation::errorsToPeer(PeerNotation::ImpedancePy, ElementKind::D, ours, errors, rho);
        const double z0 = std::sqrt(2 * std::pow(0.3 * 2, 2) + 2 * std::pow(40 * 0.01, 2) +
                                    4 * rho * 40 * 0.3 * 2 * 0.01);
        // With rho 0 this is sqrt(0.72 + 0.32), about 1.02; rho 0.5 adds 0.48 under the root and
        // gives about 1.23.
        EXPECT_NEAR(sigma[0], z0, 1e-14 * z0);
        // tau depends on Wsc alone, so the correlation plays no part.
        EXPECT_NEAR(sigma[1], 2 * 0.3 * 0.01, 1e-16);
    }
    const std::vector<double> gValues{0.02, 5}, gErrors{0.001, 0.5};
    const auto g =
        notation::errorsToPeer(PeerNotation::ImpedancePy, ElementKind::G, gValues, gErrors);
    // The slope of 1/Kg has the size 1/Kg^2, so the error is 0.5 / 25 = 0.02.
    EXPECT_NEAR(g[1], 0.5 / 25, 1e-17); // t_G = 1/Kg
}

// Our evaluation of a circuit beside the peer's formulas over the same circuit converted.
double worstRelativeGap(const Circuit& circuit, const std::vector<double>& ours, PeerNotation peer,
                        const std::vector<double>& omegas) {
    const CircuitNotation notationOfPeer =
        peer == PeerNotation::ImpedancePy ? CircuitNotation::ImpedancePy : CircuitNotation::Cdc;
    const auto order = notation::parameterOrderOf(circuit, notationOfPeer);
    EXPECT_TRUE(order.ok()) << order.message();
    // ours has to be in our vector order; peerValues holds the same circuit's values in the peer's
    // units and order, as its formulas need them.
    const auto peerValues = notation::valuesFromOurs(*order, ours);
    const auto tree = notation::treeOfExpression(circuit.CircuitExpression());
    const auto form = compileCircuit(circuit.CircuitExpression(), 1);
    NodeValues nodes;
    nodes.size(form->elementCount);
    double worst = 0;
    for (double omega : omegas) {
        ImpedancePair z{};
        EXPECT_EQ(evaluatePlain(ours, *form, omega, nodes, nullptr, z), Evaluation::Ok);
        const Complex theirs = test::peerImpedance(peer, tree->tree, peerValues, omega);
        // negIm is negated back into an imaginary part. The gap is relative to the peer's modulus,
        // and keeping the largest one lets a single bad frequency fail the caller.
        worst = std::max(worst, std::abs(Complex(z.re, -z.negIm) - theirs) / std::abs(theirs));
    }
    return worst;
}

// Frequencies where our Ws and Wo use their fraction: sqrt(2 w) Wsc <= 5 for Wsc up to 0.3.
const std::vector<double> Omegas = {0.05, 1.7, 40, 130};

TEST(ElementConversion, EachKindAgreesWithThePeersFormula) {
    for (const KindCase& c : KindCases) {
        Circuit circuit; // the element in series with a resistor
        ASSERT_TRUE(
            ReplayCircuitCode(std::string("R*0-") + kindLetter(c.kind) + "-1-1*", circuit).ok());
        std::vector<double> ours = c.ours;
        // Only C comes before R in our vector, so the capacitor case becomes {2e-6, 20} while a
        // CPE becomes {20, 3e-5, 0.83}.
        const int rAt = c.kind == ElementKind::C ? 1 : 0;
        // Here the tested element is R1 and the added resistor R2, hence {150, 20}.
        if (c.kind == ElementKind::R)
            ours.push_back(20);
        else
            ours.insert(ours.begin() + rAt, 20.0);
        for (PeerNotation peer : Peers)
            EXPECT_LT(worstRelativeGap(circuit, ours, peer, Omegas), 1e-13)
                << c.name << " in " << notation::notationName(peer);
    }
}

// Values for every parameter of a circuit: each kind's value, a little apart per element.
std::vector<double> valuesFor(const Circuit& circuit) {
    const auto order = notation::parameterOrderOf(circuit, CircuitNotation::Code);
    std::vector<double> values;
    for (const auto& place : order->elements) {
        // The result is dereferenced directly, so each kind in the circuit must have a row in
        // KindCases; U has none.
        const auto& c = *std::find_if(KindCases.begin(), KindCases.end(),
                                      [&](const KindCase& k) { return k.kind == place.kind; });
        // R1 gets 150 * 1.1 = 165 and R2 gets 180. Distinct values matter: with equal ones, two
        // swapped elements of a kind would go unnoticed.
        for (double v : c.ours) values.push_back(v * (1 + 0.1 * place.number));
    }
    return values;
}

TEST(ElementConversion, EveryLibraryModelAgreesWithThePeersFormulas) {
    for (const auto& model : test::LibraryModels) {
        Circuit circuit;
        ASSERT_TRUE(ReplayCircuitCode(model.code, circuit).ok());
        // The scaled values are why the frequencies below stop at 40: Ws1 has Wsc = 0.33, and at
        // 130 sqrt(260) * 0.33 is about 5.3, past the switch at 5.
        const auto ours = valuesFor(circuit);
        for (PeerNotation peer : Peers)
            EXPECT_LT(worstRelativeGap(circuit, ours, peer, {0.05, 1.7, 40}), 1e-13)
                << model.code << " in " << notation::notationName(peer);
    }
}

} // namespace
} // namespace ferinax
