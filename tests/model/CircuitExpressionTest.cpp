/*
 * Follows a circuit from bracketed text to a table of operations. A name is found as a whole
 * token, an element is joined to it, names give way to indices, and the indexed text is compiled.
 * One circuit, `(R1*(P1^(R2*W1)))`, runs through the insertion, translation and compilation tests,
 * so each step's expected output is the next one's input.
 */
#include <gtest/gtest.h>

#include "model/CircuitExpression.h"

namespace ferinax {
namespace {

KindCounts counts(std::initializer_list<std::pair<ElementKind, int>> entries) {
    KindCounts result{};
    // A kind that is not listed keeps the zero from the initialisation.
    for (auto [kind, count] : entries) result[kindOrder(kind)] = static_cast<std::uint16_t>(count);
    return result;
}

TEST(FindName, MatchesWholeTokensOnly) {
    EXPECT_EQ(findName("(R10*R1)", "R1"), 5u);
    EXPECT_EQ(findName("(R10*R11)", "R1"), std::string_view::npos);
    EXPECT_EQ(findName("R1", "R1"), 0u);
}

TEST(AddToExpression, ReplacesOnlyTheClickedElement) {
    EXPECT_EQ(AddToExpression("", "", "R1", Connection::Series), "R1");
    EXPECT_EQ(AddToExpression("(R1*(P1^R2))", "R2", "W1", Connection::Series), "(R1*(P1^(R2*W1)))");
    EXPECT_EQ(AddToExpression("(R10*R1)", "R1", "C1", Connection::Parallel), "(R10*(R1^C1))");
}

TEST(TranslateNames, ReplacesNamesByTheirIndexInKindOrder) {
    const KindCounts k = counts({{ElementKind::R, 2}, {ElementKind::W, 1}, {ElementKind::P, 1}});
    // Indices run on from kind to kind: R1 is 0, R2 is 1, W1 is 2 and P1 is 3.
    EXPECT_EQ(TranslateNames("(R1*(P1^(R2*W1)))", k), "(0*(3^(1*2)))");
    // U is always last.
    EXPECT_EQ(TranslateNames("(U1*C1)", counts({{ElementKind::C, 1}, {ElementKind::U, 1}})),
              "(1*0)");
}

TEST(CompileExpression, WorkedExampleWithAndWithoutTheOuterPair) {
    // Elements are nodes 0 to 3 and each operation makes the next node: `1*2` makes 4, `3^4` makes
    // 5 and `0*5` makes 6.
    const OperationTable expected = {
        {1, 2, Connection::Series}, {3, 4, Connection::Parallel}, {0, 5, Connection::Series}};
    for (const char* text : {"(0*(3^(1*2)))", "0*(3^(1*2))"}) {
        const auto table = CompileExpression(text, 4);
        ASSERT_TRUE(table.ok()) << text;
        EXPECT_EQ(*table, expected) << text;
    }
}

TEST(CompileExpression, OperationsReadyTogetherComeLeftmostFirst) {
    // (C1^R1)*(P1^(R2*W1)) with C1 0, R1 1, R2 2, W1 3, P1 4.
    const auto table = CompileExpression("(0^1)*(4^(2*3))", 5);
    ASSERT_TRUE(table.ok());
    // `0^1` and `2*3` both need elements alone, so the left one makes node 5 and the other node 6.
    // Then `4^6` makes 7 and `5*7` makes 8.
    const OperationTable expected = {{0, 1, Connection::Parallel},
                                     {2, 3, Connection::Series},
                                     {4, 6, Connection::Parallel},
                                     {5, 7, Connection::Series}};
    EXPECT_EQ(*table, expected);
}

TEST(CompileExpression, RefusesMalformedText) {
    EXPECT_FALSE(CompileExpression("(0*)", 2).ok());
    EXPECT_FALSE(CompileExpression("(0*1", 3).ok());
    EXPECT_FALSE(CompileExpression("(0*7)", 2).ok()); // node 7 does not exist yet
}

} // namespace
} // namespace ferinax
