/*
 * Turns circuit expressions into parameter tables and checks the text that lands in the cells.
 * Tables come from BuildParameterTable, or from EnterModel with a replayed circuit, and are read
 * back cell by cell, with row 0 as the header and the parameters from row 1 on. The fitting layout
 * fills both limits and the result, while the simulation layout keeps one value per row in the
 * Upper column. The later tests fix, edit, rebuild or clear a built table, so they depend on the
 * row order that the build tests pin.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "model/Circuit.h"
#include "model/CircuitForm.h"
#include "model/ParameterTable.h"

namespace ferinax {
namespace {

using namespace TableColumn;

struct Row {
    std::string name, upper, lower, result;
};

// Starts at row 1 to leave out the header, so index i of the returned vector is table row i + 1.
std::vector<Row> rows(const ParameterTable& table) {
    std::vector<Row> result;
    for (int r = 1; r < table.rowCount(); ++r)
        result.push_back({table.cell(Name, r), table.cell(Upper, r), table.cell(Lower, r),
                          table.cell(Result, r)});
    return result;
}

ParameterTable fittingTable(const std::string& expression, int UParamCount = 1) {
    ParameterTable table;
    table.setColumnCount(ParameterTable::FittingColumns);
    BuildParameterTable(table, expression, UParamCount, true);
    return table;
}

MATCHER_P4(IsRow, name, upper, lower, result, "") {
    return arg.name == name && arg.upper == upper && arg.lower == lower && arg.result == result;
}

// The expression names R first, yet C1 gets the first row: the rows follow the kind of element and
// not its place in the text.
TEST(BuildParameterTable, RowsComeInKindOrderWithTheFittingDefaults) {
    const ParameterTable table = fittingTable("(R1^C1)");
    EXPECT_EQ(table.cell(Upper, 0), "Upper Limit");
    EXPECT_EQ(table.cell(Error, 0), "  Error %");
    ASSERT_EQ(table.rowCount(), 3);
    const auto r = rows(table);
    EXPECT_THAT(r[0], IsRow("   C1", "0.0005", "0", "0.000002"));
    EXPECT_THAT(r[1], IsRow("   R1", "1000000", "0", "10000"));
}

// C, R, W and L take one row each, P, D, A and G take two, and U takes UParamCount rows, here 4 +
// 8 + 2 = 14.
TEST(BuildParameterTable, EveryKindHasItsRowsAndDefaults) {
    const ParameterTable table = fittingTable("(((((((C1*R1)*W1)*P1)*L1)*D1)*A1)*(G1*U1))", 2);
    const std::vector<std::array<const char*, 4>> expected = {
        {"   C1", "0.0005", "0", "0.000002"}, {"   R1", "1000000", "0", "10000"},
        {"   Aw1", "10000000", "0", "10000"}, {"   P1", "0.0005", "0", "0.000002"},
        {"   n1", "1", "0", "0.8"},           {"   L1", "0.00001", "0", "0.000001"},
        {"   Wsr1", "10000000", "0", "10000"}, {"   Wsc1", "10", "0", "0.5"},
        {"   Wor1", "10000000", "0", "10000"}, {"   Woc1", "10", "0", "0.5"},
        {"   Yg1", "1", "0", "0.5"},           {"   Kg1", "0.25", "0", "0.1"},
        {"   UP1", "1", "0", "0.5"},           {"   UP2", "1", "0", "0.5"},
    };
    const auto r = rows(table);
    // A size mismatch must stop the test here, because the loop uses one index for both vectors.
    ASSERT_EQ(r.size(), expected.size());
    for (std::size_t i = 0; i < r.size(); ++i)
        EXPECT_THAT(r[i], IsRow(expected[i][0], expected[i][1], expected[i][2], expected[i][3]));
}

// The defaults differ from the fitting ones: R1 starts at 1000 here, against a fitting result of
// 10000.
TEST(BuildParameterTable, SimulationLayoutWritesTheValuesColumnOnly) {
    ParameterTable table;
    BuildParameterTable(table, "(((L1*D1)*A1)*(R1*W1))", 1, false);
    EXPECT_EQ(table.cell(Upper, 0), "Values");
    std::vector<std::pair<std::string, std::string>> values;
    for (int r = 1; r < table.rowCount(); ++r)
        values.emplace_back(table.cell(Name, r), table.cell(Upper, r));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"   R1", "1000"}, {"   Aw1", "5000"}, {"   L1", "0.00001"}, {"   Wsr1", "5000"},
        {"   Wsc1", "10"}, {"   Wor1", "5000"}, {"   Woc1", "10"}};
    EXPECT_EQ(values, expected);
    EXPECT_EQ(table.cell(Lower, 1), "");
}

TEST(BuildParameterTable, TwoCpeElementsAlternateCoefficientAndExponent) {
    const auto r = rows(fittingTable("((P1^R1)*P2)"));
    std::vector<std::string> names;
    for (const auto& row : r) names.push_back(row.name);
    EXPECT_EQ(names, (std::vector<std::string>{"   R1", "   P1", "   n1", "   P2", "   n2"}));
}

// The parameter count grows from 3 to 5, so the table has a header, R1 and five UP rows, 7 in all.
// Neither the edited result nor the tick may survive the rebuild.
TEST(BuildParameterTable, ARebuildRestoresDefaultsAndUnticksEveryRow) {
    ParameterTable table = fittingTable("(R1*U1)", 3);
    table.setCell(Result, 1, "42");
    table.setFixed(2, true);
    BuildParameterTable(table, "(R1*U1)", 5, true);
    ASSERT_EQ(table.rowCount(), 7);
    EXPECT_EQ(table.cell(Name, 6), "   UP5");
    EXPECT_EQ(table.cell(Result, 1), "10000");
    for (int r = 1; r < table.rowCount(); ++r) EXPECT_FALSE(table.isFixed(r));
}

TEST(FixRules, TickingCopiesTheValueIntoBothLimitsAndUntickingRestoresThem) {
    ParameterTable table = fittingTable("(P1^R1)");
    // Row 1 is R1 and row 2 is P1, which puts the exponent in row 3.
    const int exponentRow = 3;
    ASSERT_EQ(table.cell(Name, exponentRow), "   n1");
    table.setFixed(exponentRow, true);
    EXPECT_EQ(table.cell(Upper, exponentRow), "0.8");
    EXPECT_EQ(table.cell(Lower, exponentRow), "0.8");
    table.setFixed(exponentRow, false);
    EXPECT_EQ(table.cell(Upper, exponentRow), "1");
    EXPECT_EQ(table.cell(Lower, exponentRow), "0");
}

TEST(FixRules, EditsOfAFixedRowKeepTheLimitsOnTheValue) {
    ParameterTable table = fittingTable("(C1^R1)");
    table.setFixed(1, true);
    // A limit typed into a fixed row is overruled by the row's result, whereas a new result moves
    // both limits with it.
    table.editCell(Upper, 1, "0.5");
    EXPECT_EQ(table.cell(Upper, 1), "0.000002");
    table.editCell(Result, 1, "0.00003");
    EXPECT_EQ(table.cell(Upper, 1), "0.00003");
    EXPECT_EQ(table.cell(Lower, 1), "0.00003");
    table.editCell(Upper, 2, "7"); // row 2 is not fixed
    EXPECT_EQ(table.cell(Upper, 2), "7");
}

// EnterModel must refuse before it writes anything, so the earlier cell text and the empty form
// both stay as they were.
TEST(EnterModel, DoesNothingWithOneElement) {
    Circuit circuit;
    ASSERT_TRUE(ReplayCircuitCode("R*", circuit).ok());
    ParameterTable table;
    table.setCell(Name, 1, "kept");
    CircuitForm form;
    EXPECT_FALSE(EnterModel(circuit, 1, false, table, form));
    EXPECT_EQ(table.cell(Name, 1), "kept");
    EXPECT_EQ(form.elementCount, 0);
}

TEST(EnterModel, BuildsTheTableAndTheOperationTable) {
    Circuit circuit;
    ASSERT_TRUE(ReplayCircuitCode("C*0-R-2-1*", circuit).ok());
    ParameterTable table;
    CircuitForm form;
    ASSERT_TRUE(EnterModel(circuit, 1, false, table, form));
    EXPECT_EQ(form.ParamCount, 2);
    // The tuple reads as elements 0 and 1 joined in parallel.
    EXPECT_EQ(form.operations, (OperationTable{{0, 1, Connection::Parallel}}));
    EXPECT_EQ(table.cell(Name, 1), "   C1");
    EXPECT_EQ(table.cell(Upper, 1), "0.00002");
}

TEST(ClearParameters, EmptiesTheRowsAndKeepsTheLayout) {
    ParameterTable table = fittingTable("(C1^R1)");
    table.clearParameters();
    // What remains is the header and one blank row, not a table of zero parameter rows.
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.columnCount(), ParameterTable::FittingColumns);
    EXPECT_EQ(table.cell(Name, 1), "");
    EXPECT_EQ(table.cell(Name, 0), "Parameters");
}

} // namespace
} // namespace ferinax
