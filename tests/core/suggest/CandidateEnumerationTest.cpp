#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/LibraryModels.h"
#include "core/suggest/CandidateEnumeration.h"
#include "core/suggest/CandidateRules.h"
#include "model/notation/CdcText.h"

namespace ferinax::core::suggest {
namespace {

using K = ElementKind;

CircuitTree cdcTree(const char* text) {
    auto cdc = notation::parseCdc(text);
    EXPECT_TRUE(cdc) << text << ": " << cdc.message();
    return cdc ? cdc->tree : CircuitTree{};
}

// The number of series-parallel circuits of n elements over k kinds, from the generating
// function rather than from trees: a connection's branches are a multiset (of two or more) of
// elements and connections of the other type, and by symmetry there are as many series- as
// parallel-rooted circuits. With a(1) = k, a(m) = s(m), b the Euler transform of a,
// s(n) = b(n) - a(n): the multisets of weight n with two or more members.
std::vector<long long> countsByGeneratingFunction(int k, int largest) {
    std::vector<long long> a(largest + 1), b(largest + 1), c(largest + 1), total(largest + 1);
    b[0] = 1;
    a[1] = k;
    auto divisorSum = [&](int n, bool proper) {
        long long sum = 0;
        for (int d = 1; d <= (proper ? n - 1 : n); ++d)
            if (n % d == 0) sum += d * a[d];
        return sum;
    };
    c[1] = divisorSum(1, false);
    b[1] = a[1];
    total[1] = k;
    for (int n = 2; n <= largest; ++n) {
        long long sum = divisorSum(n, true);
        for (int j = 1; j < n; ++j) sum += c[j] * b[n - j];
        const long long s = sum / n;
        a[n] = s;
        b[n] = a[n] + s;
        c[n] = divisorSum(n, false);
        total[n] = 2 * s;
    }
    return total;
}

TEST(CandidateEnumeration, CountsMatchTheGeneratingFunctionAndTheKnownSequence) {
    // One kind: the series-parallel networks of n like edges, 1, 2, 4, 10, 24, 66 (A000084).
    const std::vector<long long> networks = {0, 1, 2, 4, 10, 24, 66};
    EXPECT_EQ(countsByGeneratingFunction(1, 6), networks);
    const std::vector<std::vector<K>> sets = {
        {K::R}, {K::R, K::C}, {K::R, K::C, K::P}, {K::R, K::C, K::P, K::W, K::L}};
    for (const auto& kinds : sets) {
        const int largest = kinds.size() > 3 ? 4 : 6;
        const auto expected = countsByGeneratingFunction(static_cast<int>(kinds.size()), largest);
        for (int n = 1; n <= largest; ++n)
            EXPECT_EQ(static_cast<long long>(seriesParallelTrees(kinds, n).size()), expected[n])
                << kinds.size() << " kinds, " << n << " elements";
    }
}

TEST(CandidateEnumeration, EveryTreeIsCanonicalAndComesOnce) {
    const std::vector<K> kinds = {K::R, K::C, K::P};
    for (int n = 1; n <= 5; ++n) {
        std::set<std::string> shapes;
        for (const CircuitTree& tree : seriesParallelTrees(kinds, n)) {
            EXPECT_EQ(canonical(tree), tree) << shapeText(tree);
            EXPECT_EQ(notation::elementCount(tree), n);
            EXPECT_TRUE(shapes.insert(shapeText(tree)).second) << shapeText(tree) << " twice";
        }
    }
}

TEST(CandidateEnumeration, OrderAndGroupingDoNotMatter) {
    const struct {
        const char* a;
        const char* b;
    } same[] = {
        {"R(RC)", "(CR)R"},
        {"R(RC)(RQ)", "(QR)R(CR)"},
        {"R[R[CW]]", "RRWC"},               // nested series merge
        {"(R(CQ))", "((RC)Q)"},              // nested parallel merge
        {"R(C[RW])", "R([WR]C)"},
    };
    for (const auto& c : same)
        EXPECT_EQ(shapeText(canonical(cdcTree(c.a))), shapeText(canonical(cdcTree(c.b))))
            << c.a << " vs " << c.b;
    EXPECT_NE(shapeText(canonical(cdcTree("R(RC)W"))), shapeText(canonical(cdcTree("R(R[CW])"))));
    EXPECT_EQ(shapeText(canonical(cdcTree("(CR)R"))), "[R(RC)]");
}

// Two kinds up to three elements, by hand: of the 2 + 6 + 20 circuits only R + C and
// R + (R || C) keep the rules; the library adds its models of R and C alone, 2 and 10.
TEST(CandidateEnumeration, SmallSetHoldsTheSensibleCircuitsAndTheLibrary) {
    const auto candidates = enumerateCandidates({{K::R, K::C}, 3});
    std::set<std::string> enumerated;
    std::set<int> library;
    for (const Candidate& c : candidates) {
        if (c.libraryNumber) {
            library.insert(c.libraryNumber);
        } else {
            enumerated.insert(c.shape);
        }
    }
    EXPECT_EQ(enumerated, (std::set<std::string>{"[RC]", "[R(RC)]"}));
    EXPECT_EQ(library, (std::set<int>{2, 10}));
}

// Every kind up to eight elements takes minutes: a Stop (the window's, or its closing) ends the
// enumeration at the next tree instead of after the last.
TEST(CandidateEnumeration, AStopEndsItAtOnce) {
    int asked = 0;
    const auto candidates =
        enumerateCandidates({{K::R, K::C, K::P, K::W, K::L, K::D, K::A, K::G}, 8},
                            [&asked] { return ++asked >= 1000; });
    EXPECT_TRUE(candidates.empty());
    EXPECT_EQ(asked, 1000);
}

TEST(CandidateEnumeration, DefaultSetKeepsTheRulesHoldsItsLibraryModelsAndDrawsEach) {
    const auto candidates = enumerateCandidates({});
    std::set<std::string> shapes;
    std::set<int> library;
    for (const Candidate& c : candidates) {
        EXPECT_TRUE(shapes.insert(c.shape).second) << c.shape << " twice";
        if (c.libraryNumber) {
            library.insert(c.libraryNumber);
        } else {
            EXPECT_TRUE(isSensible(c.tree)) << c.shape;
            EXPECT_LE(c.elementCount(), 5) << c.shape;
        }
        // The code draws the circuit back.
        const auto again = candidateOf(c.tree);
        ASSERT_TRUE(again) << c.shape;
        EXPECT_EQ(again->code, c.code);
        EXPECT_EQ(again->shape, c.shape);
        EXPECT_EQ(static_cast<int>(c.names.size()), c.parameterCount());
    }
    // Every model whose elements are R, C, CPE, W and L.
    std::set<int> expected;
    for (std::size_t k = 0; k < libraryTrees().size(); ++k) {
        bool within = true;
        for (K kind : notation::elementKinds(libraryTrees()[k]))
            within = within && (kind == K::R || kind == K::C || kind == K::P || kind == K::W ||
                                kind == K::L);
        if (within) expected.insert(static_cast<int>(k) + 1);
    }
    EXPECT_EQ(library, expected);
    EXPECT_EQ(expected.size(), 19u); // all but 18 (G), 19 (Wo) and 20 (Ws)
}

TEST(CandidateEnumeration, CandidateCarriesItsCodeCdcAndParameterPlaces) {
    const auto randles = candidateOf(cdcTree("R(Q[RW])"));
    ASSERT_TRUE(randles) << randles.message();
    EXPECT_EQ(randles->shape, "[R(P[RW])]");
    EXPECT_EQ(randles->code, libraryModel(5).CircuitCode);
    EXPECT_EQ(randles->cdc, "[R(Q[RW])]");
    EXPECT_EQ(randles->names, (std::vector<std::string>{"R1", "R2", "Aw1", "P1", "n1"}));
    // Text order R, CPE, R, W: each element's first parameter in table order.
    ASSERT_EQ(randles->elementSlots.size(), 4u);
    EXPECT_EQ(randles->elementSlots[0].kind, K::R);
    EXPECT_EQ(randles->elementSlots[0].offset, 0);
    EXPECT_EQ(randles->elementSlots[1].kind, K::P);
    EXPECT_EQ(randles->elementSlots[1].offset, 3);
    EXPECT_EQ(randles->elementSlots[2].offset, 1);
    EXPECT_EQ(randles->elementSlots[3].kind, K::W);
    EXPECT_EQ(randles->elementSlots[3].offset, 2);
    EXPECT_FALSE(candidateOf(cdcTree("R"))); // "Enter Model" needs two elements
}

} // namespace
} // namespace ferinax::core::suggest
