#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "TestPaths.h"
#include "core/CircuitTextCommands.h"
#include "core/ModelCommands.h"
#include "core/WorkspaceHost.h"

namespace ferinax::core {
namespace {

using namespace TableColumn;
using notation::CircuitNotation;

TEST(EnterCircuitText, ReplacesTheBoardsCircuitInAnyNotation) {
    for (const char* text : {"R0-p(R1,CPE1)", "R(RQ)", "R*0-R-1-1*1-P-2-2*"}) {
        Workspace ws;
        WorkspaceAssembler board(ws);
        ASSERT_TRUE(enterCircuitText(ws, board, "C1-L1").ok());
        ASSERT_TRUE(enterCircuitText(ws, board, text).ok()) << text;
        EXPECT_EQ(ws.circuit.CircuitExpression(), "(R1*(R2^P1))") << text;
        EXPECT_EQ(ws.table.parameterRows(), 4) << text;
        EXPECT_EQ(ws.table.cell(Upper, 1), "1000") << text; // the defaults
    }
}

TEST(EnterCircuitText, BadTextChangesNothingAndNamesThePosition) {
    Workspace ws;
    WorkspaceAssembler board(ws);
    ASSERT_TRUE(enterCircuitText(ws, board, "R0-C1").ok());
    std::size_t offset = 0;
    const auto entered = enterCircuitText(ws, board, "R0-p(R1,K1)", &offset);
    ASSERT_FALSE(entered.ok());
    EXPECT_EQ(offset, 8u);
    EXPECT_EQ(ws.circuit.CircuitCode(), "R*0-C-1-1*");
}

TEST(EnterCircuitText, AnExtendedCdcsValuesGoIntoTheTable) {
    Workspace ws;
    switchToFitting(ws);
    WorkspaceAssembler board(ws);
    ASSERT_TRUE(enterCircuitText(ws, board, "[R{R=100/50/200}(R{R=200f}C{C=8e-7})]").ok());
    // Rows C1, R1, R2.
    EXPECT_EQ(ws.table.cell(Result, 1), "7.9999999999999996e-07");
    EXPECT_EQ(ws.table.cell(Result, 2), "100");
    EXPECT_EQ(ws.table.cell(Lower, 2), "50");
    EXPECT_EQ(ws.table.cell(Upper, 2), "200");
    EXPECT_EQ(ws.table.cell(Upper, 1), "0.0005"); // no limit given: the default stays
    EXPECT_TRUE(ws.table.isFixed(3));
    EXPECT_EQ(ws.table.cell(Upper, 3), "200");
    // Copied as text, the same circuit and values come back.
    EXPECT_EQ(*circuitText(ws, CircuitNotation::Cdc),
              "[R{R=100/50/200}(R{R=200f}C{C=7.9999999999999996e-07/0/0.00050000000000000001})]");
    EXPECT_EQ(*circuitText(ws, CircuitNotation::ImpedancePy), "R1-p(R2,C1)");
    EXPECT_EQ(*circuitText(ws, CircuitNotation::Code), "R*0-R-1-1*1-C-2-2*");
}

TEST(ModelFileCommands, OpenedWithItsFitAndSavedAgain) {
    Workspace ws;
    switchToFitting(ws);
    WorkspaceAssembler board(ws);
    const std::string file = std::string(FERINAX_TEST_DATA_DIR) + "/impedancepy-model-fitted.json";
    ASSERT_TRUE(openModelFile(ws, board, file).ok());
    EXPECT_EQ(ws.circuit.CircuitExpression(), "(R1*((R2^C1)*A1))");
    EXPECT_EQ(ws.table.cell(Result, 2), "10"); // impedance.py's constant R0
    EXPECT_TRUE(ws.table.isFixed(2));
    EXPECT_EQ(ws.table.cell(Result, 3), "100.0167204905425");

    const auto saved = modelFileOfWorkspace(ws);
    ASSERT_TRUE(saved.ok()) << saved.message();
    EXPECT_EQ(saved->circuit, "R1-p(R2,C1)-Wo1");
    EXPECT_FALSE(saved->fit); // no fit has run here
    EXPECT_EQ(saved->constants, (std::vector<std::pair<std::string, double>>{{"R1", 10}}));
    EXPECT_EQ(saved->initialGuess[0], 100.0167204905425);

    const auto missing = openModelFile(ws, board, file + ".missing");
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(ws.circuit.CircuitExpression(), "(R1*((R2^C1)*A1))");
}

} // namespace
} // namespace ferinax::core
