/*
 * Checks how the parameter table follows the circuit and the mode. Placing elements enters the
 * model, which builds one table row per parameter below a header row; switching modes rebuilds the
 * table in the other layout and carries the results across through SavedResults. The remaining
 * tests clear the model, change the number of U parameters, and compare a deferred replay with one
 * that enters the model after every placement.
 */
#include <gtest/gtest.h>

#include "CircuitFixtures.h"
#include "core/ModelCommands.h"
#include "core/WorkspaceHost.h"

namespace ferinax::core {
namespace {

using namespace TableColumn;

// A model needs two elements. With one, enterModel returns false and the table keeps its header
// and a single empty row.
TEST(EnterModelTest, OneElementChangesNothing) {
    Workspace ws;
    ws.circuit.clickStartLine();
    ASSERT_TRUE(placeElement(ws, ElementKind::R, 1).ok());
    EXPECT_FALSE(enterModel(ws));
    EXPECT_EQ(ws.table.rowCount(), 2);
    EXPECT_EQ(ws.table.cell(Name, 1), "");
    EXPECT_EQ(ws.form.elementCount, 0);
}

TEST(EnterModelTest, SecondElementBuildsTableInCurrentLayout) {
    Workspace ws;
    placeRC(ws);
    EXPECT_EQ(ws.circuit.CircuitExpression(), "(R1^C1)");
    EXPECT_EQ(ws.form.ParamCount, 2);
    EXPECT_EQ(ws.table.rowCount(), 3);
    // Rows do not follow the order of the expression: C1 comes before R1 although the circuit
    // reads (R1^C1). Tests that edit row 1 therefore change the capacitor.
    EXPECT_EQ(ws.table.cell(Name, 1), "   C1");
    EXPECT_EQ(ws.table.cell(Upper, 1), "0.00002"); // the Values default
    EXPECT_EQ(ws.table.cell(Upper, 2), "1000");
}

TEST(ModeSwitchTest, FittingLayoutAndHeaders) {
    Workspace ws;
    placeRC(ws);
    EXPECT_TRUE(switchToFitting(ws));
    EXPECT_EQ(ws.mode, Mode::Fitting);
    EXPECT_EQ(ws.table.columnCount(), 6);
    // The Upper column has two uses: in the simulation layout it holds the value itself, in the
    // fitting layout the upper limit. The same cell thus goes from 0.00002 to 0.0005.
    EXPECT_EQ(ws.table.cell(Upper, 1), "0.0005");
    EXPECT_EQ(ws.table.cell(Lower, 1), "0");
    EXPECT_EQ(ws.table.cell(Result, 2), "10000");
    // The rebuild writes its own header after the switch's.
    EXPECT_EQ(ws.table.cell(Error, 0), "  Error %");
}

TEST(ModeSwitchTest, WithoutCircuitTheSwitchWritesItsHeader) {
    Workspace ws;
    EXPECT_FALSE(switchToFitting(ws));
    // Three blanks before "Error" here, against two after a rebuild. The difference shows which
    // code wrote the header, as without a circuit there is no rebuild.
    EXPECT_EQ(ws.table.cell(Error, 0), "   Error %");
    EXPECT_EQ(ws.table.cell(Fix, 0), "Fix");
}

TEST(ModeSwitchTest, SimulationTakesResultsAsValues) {
    Workspace ws;
    placeRC(ws);
    switchToFitting(ws);
    // Only the first row is edited, so the second shows that an untouched starting value, 10000,
    // is carried over as well.
    ws.table.editCell(Result, 1, "3e-6");
    switchToSimulation(ws);
    EXPECT_EQ(ws.table.columnCount(), 2);
    EXPECT_EQ(ws.table.cell(Upper, 0), "Values");
    EXPECT_EQ(ws.table.cell(Upper, 1), "3e-6");
    EXPECT_EQ(ws.table.cell(Upper, 2), "10000");
    EXPECT_EQ(ws.SavedResults, (std::vector<std::string>{"3e-6", "10000"}));
}

// Separates what survives a round trip from what does not: the result 555 returns, while the limit
// 777 and the simulation value 999 are both dropped.
TEST(ModeSwitchTest, RoundTripKeepsResultsButNotTypedValues) {
    Workspace ws;
    placeRC(ws);
    switchToFitting(ws);
    ws.table.editCell(Result, 2, "555");
    ws.table.editCell(Upper, 2, "777");
    switchToSimulation(ws);
    ws.table.editCell(Upper, 2, "999");
    switchToFitting(ws);
    EXPECT_EQ(ws.table.cell(Result, 2), "555");
    EXPECT_EQ(ws.table.cell(Upper, 2), "1000000"); // limits back at their defaults
    EXPECT_EQ(ws.table.cell(Result, 1), "0.000002");
}

// Saved results are matched by number of rows, not by name. Two were saved, and the P element
// raises the parameters to four, so the edited "1" is dropped and row 1 shows its starting value
// again.
TEST(ModeSwitchTest, SavedResultsOfAnotherRowCountAreNotRestored) {
    Workspace ws;
    placeRC(ws);
    switchToFitting(ws);
    ws.table.editCell(Result, 1, "1");
    switchToSimulation(ws);
    ws.circuit.clickElement(1);
    ws.circuit.setConnectionKind(Connection::Series);
    ASSERT_TRUE(placeElement(ws, ElementKind::P, 1).ok()); // two more rows
    switchToFitting(ws);
    EXPECT_EQ(ws.table.rowCount(), 5);
    EXPECT_EQ(ws.table.cell(Result, 1), "0.000002");
}

TEST(ClearModelTest, EmptiesCircuitAndTableKeepsLayout) {
    Workspace ws;
    placeRC(ws);
    switchToFitting(ws);
    ws.AutoScaleAxes = false;
    ws.statistics[0] = "Statistics of the model:";
    clearModel(ws);
    EXPECT_EQ(ws.circuit.elementCount(), 0);
    EXPECT_EQ(ws.circuit.CircuitCode(), "");
    EXPECT_EQ(ws.table.rowCount(), 2);
    // Six columns remain because clearing the model does not change the mode, and the layout
    // belongs to the mode.
    EXPECT_EQ(ws.table.columnCount(), 6);
    EXPECT_EQ(ws.table.cell(Name, 1), "");
    EXPECT_TRUE(ws.AutoScaleAxes);
    EXPECT_EQ(ws.statistics[0], "");
}

TEST(UParamCountTest, RebuildsOnlyWithUElement) {
    Workspace ws;
    placeRC(ws);
    auto withoutU = changeUParamCount(ws, "3");
    ASSERT_TRUE(withoutU.ok());
    // Success with false means that the text was accepted but no U element needed a rebuild; the
    // stored count stays at 1.
    EXPECT_FALSE(*withoutU);
    EXPECT_EQ(ws.UParamCount, 1);

    ws.circuit.clickElement(0);
    ws.circuit.setConnectionKind(Connection::Series);
    ASSERT_TRUE(placeElement(ws, ElementKind::U, 3).ok());
    EXPECT_EQ(ws.table.rowCount(), 6); // C1, R1, UP1..UP3
    auto changed = changeUParamCount(ws, "5");
    ASSERT_TRUE(changed.ok());
    EXPECT_TRUE(*changed);
    // Header, C1, R1 and UP1 to UP5 make 8 rows, which puts UP5 in row 7.
    EXPECT_EQ(ws.table.rowCount(), 8);
    EXPECT_EQ(ws.table.cell(Name, 7), "   UP5");

    auto bad = changeUParamCount(ws, "x");
    EXPECT_FALSE(bad.ok());
    // A text that is no number fails and leaves the last good count in place.
    EXPECT_EQ(ws.UParamCount, 5);
}

// A long code, its model entered once at the end of the replay, gives the state that entering it
// after every placement gives; so does a code that fails part way.
TEST(ReplayTest, EnteringTheModelOnceLeavesWhatEveryPlacementLeaves) {
    // Builds 60 elements, each attached to the one before: the code starts
    // R*0-R-1-1*1-R-1-2*2-C-2-3* and every third step places a C.
    std::string chain = "R*";
    for (int k = 1; k < 60; ++k)
        chain += std::to_string(k - 1) + (k % 3 ? "-R-1-" : "-C-2-") + std::to_string(k) + "*";
    // In the second code the last step names element 7 when only two are placed, so the replay
    // stops after a partial circuit.
    for (const std::string& code : {chain, std::string("R*0-C-1-1*7-R-1-2*")}) {
        Workspace once, each;
        // Fitting mode makes the comparison cover the six-column table.
        once.mode = each.mode = Mode::Fitting;
        WorkspaceAssembler onceTarget(once), eachTarget(each);
        const Status replayed = replayCircuit(once, code, onceTarget);
        const Status placed = ReplayCircuitCode(code, eachTarget);
        EXPECT_EQ(replayed.ok(), placed.ok()) << code;
        // The deferral must end even when the replay fails; left set, it would keep later
        // placements from entering the model.
        EXPECT_FALSE(once.enterModelDeferred);
        EXPECT_EQ(once.circuit.CircuitCode(), each.circuit.CircuitCode());
        EXPECT_EQ(once.circuit.CircuitExpression(), each.circuit.CircuitExpression());
        EXPECT_EQ(once.form.elementCount, each.form.elementCount);
        EXPECT_EQ(once.form.ParamCount, each.form.ParamCount);
        // Has to stop the test on a mismatch, because the loops below use the row numbers of one
        // table to read both.
        ASSERT_EQ(once.table.rowCount(), each.table.rowCount());
        for (int row = 0; row < once.table.rowCount(); ++row)
            for (int column = 0; column < once.table.columnCount(); ++column)
                EXPECT_EQ(once.table.cell(column, row), each.table.cell(column, row));
    }
}

} // namespace
} // namespace ferinax::core
