/*
 * Follows a simulation from its settings to the finished spectrum. The grid is expanded into
 * logarithmically spaced frequencies, the typed settings are validated against the circuit form,
 * and the run evaluates the circuit at each frequency with the values in the table's Upper column.
 * Most tests get their circuit from model(), which replays a circuit code and then enters the
 * model, in that order, because EnterModel fills the table and the form from the circuit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/Circuit.h"
#include "model/Simulation.h"
#include "model/UFormulaCalc.h"

namespace ferinax {
namespace {

struct Model {
    Circuit circuit;
    ParameterTable table;
    CircuitForm form;
};

// Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a function
// that returns a Model.
Model model(const std::string& code, int UParamCount = 1) {
    Model m;
    EXPECT_TRUE(ReplayCircuitCode(code, m.circuit).ok());
    EXPECT_TRUE(EnterModel(m.circuit, UParamCount, false, m.table, m.form));
    return m;
}

SimulationGrid grid(int points, double from, double to) { return SimulationGrid{points, from, to}; }

// Eight decades over 100 steps make 0.08 of a decade per step, so point 50 lies four decades above
// 0.001, at 10. The ends are compared exactly because they must not pass through a logarithm and
// back.
TEST(SimulationFrequencies, DefaultsSpreadEightDecadesOverAHundredStepsWithExactEnds) {
    const std::vector<double> f = simulationFrequencies(grid(101, 0.001, 100000));
    ASSERT_EQ(f.size(), 101u);
    EXPECT_EQ(f[0], 0.001);
    EXPECT_EQ(f[100], 100000);
    EXPECT_NEAR(f[50], 10, 1e-12);
    for (int i = 1; i < 101; ++i) EXPECT_NEAR(f[i] / f[i - 1], std::pow(10.0, 0.08), 1e-12);
}

// A single point takes the lower end and ignores the upper one.
TEST(SimulationFrequencies, SmallGridsAndEqualEnds) {
    EXPECT_EQ(simulationFrequencies(grid(1, 5, 7)), (std::vector<double>{5}));
    EXPECT_EQ(simulationFrequencies(grid(2, 5, 7)), (std::vector<double>{5, 7}));
    EXPECT_EQ(simulationFrequencies(grid(5, 3, 3)), (std::vector<double>(5, 3)));
}

TEST(SimulationFrequencies, TheInnerExponentIsAccumulated) {
    const std::vector<double> f = simulationFrequencies(grid(4, 1, 1000));
    double a = 0;
    const double step = 3.0 / 3;
    // Repeats the additions rather than multiplying i by the step, since the two can round
    // differently and the comparison is exact. Here the step is 1, and the inner points are 10 and
    // 100.
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(f[i], std::pow(10.0, a + step));
        a += step;
    }
}

TEST(ValidateSimulation, MessagesInTheirOrder) {
    const Model m = model("C*0-R-2-1*");
    struct Case {
        SimulationSettings settings;
        const char* message;
    };
    // Starts from the default settings, so each case differs from them only in the fields it sets.
    auto with = [](auto change) {
        SimulationSettings s;
        change(s);
        return s;
    };
    const Case cases[] = {
        {with([](auto& s) { s.points = "0"; }), "Invalid numeric imput: Points!"},
        {with([](auto& s) { s.points = "ten"; s.from = "x"; }), "Invalid numeric imput: Points!"},
        {with([](auto& s) { s.from = "0"; }), "invalid Frequency range"},
        {with([](auto& s) { s.from = "1,5"; }), "invalid Frequency range"},
        {with([](auto& s) { s.to = "-3"; }), "invalid Frequency range"},
        {with([](auto& s) { s.from = "10"; s.to = "1"; }), "invalid Frequency range"},
        {with([](auto& s) { s.uParamCount = "two"; }), "Invalid number of U-element parameters"},
    };
    // The case with both a bad point count and a bad lower end expects the Points message, which
    // shows that the points are checked first.
    for (const Case& c : cases) {
        const auto result = validateSimulation(c.settings, m.form);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.message(), c.message);
    }
    // Equal ends are a valid range; only a lower end above the upper one is refused.
    SimulationSettings equalEnds;
    equalEnds.from = equalEnds.to = "10";
    EXPECT_TRUE(validateSimulation(equalEnds, m.form).ok());
}

TEST(ValidateSimulation, TheHighestUParameterMustAppearInAFormula) {
    const Model m = model("R*0-U-1-1*", 2);
    SimulationSettings settings;
    settings.uParamCount = "2";
    settings.ReFormula = "P1";
    const auto refused = validateSimulation(settings, m.form);
    EXPECT_EQ(refused.message(), "Parser error: number of parameters misfit in U[2]");
    // The parameter may stand in either formula, and this check accepts a lower-case p.
    settings.ImFormula = "w*p2";
    EXPECT_TRUE(validateSimulation(settings, m.form).ok());
}

TEST(RunSimulation, ComputesEveryPointInHertzWithTheValuesColumn) {
    Model m = model("C*0-R-2-1*");
    m.table.setCell(TableColumn::Upper, 1, "1e-6"); // C1
    m.table.setCell(TableColumn::Upper, 2, "100");  // R1
    UFormulaCalc formulas;
    const SimulationGrid g = grid(3, 1, 100);
    const auto spectrum = runSimulation(g, SimulationSettings{}, m.form, m.table, formulas);
    ASSERT_TRUE(spectrum.ok()) << spectrum.message();
    ASSERT_EQ(spectrum->size(), 3u);
    EXPECT_EQ(spectrum->frequency, (std::vector<double>{1, 10, 100}));
    for (std::size_t i = 0; i < 3; ++i) {
        // With R = 100 and C = 1e-6, the product RC is 1e-4. The expected parts are R/(1 + x^2)
        // and R*x/(1 + x^2) for x = wRC, and the second is positive because the spectrum stores
        // the negated imaginary part.
        const double wRC = angularFrequency(spectrum->frequency[i]) * 1e-6 * 100;
        EXPECT_NEAR(spectrum->re[i], 100 / (1 + wRC * wRC), 1e-9);
        EXPECT_NEAR(spectrum->negIm[i], 100 * wRC / (1 + wRC * wRC), 1e-9);
    }
}

// These runs skip validateSimulation, so the messages come from the run itself: one from reading a
// cell that is not a number, the other from the arithmetic.
TEST(RunSimulation, FailuresDuringTheRun) {
    UFormulaCalc formulas;
    Model notANumber = model("C*0-R-2-1*");
    notANumber.table.setCell(TableColumn::Upper, 2, "1.0.0");
    EXPECT_EQ(runSimulation(grid(5, 1, 10), {}, notANumber.form, notANumber.table, formulas).message(),
              "invalid fixed value");

    Model zeroCpe = model("P*0-R-1-1*");
    zeroCpe.table.setCell(TableColumn::Upper, 2, "0"); // Q of CPE1
    EXPECT_EQ(runSimulation(grid(5, 1, 10), {}, zeroCpe.form, zeroCpe.table, formulas).message(),
              "Floating point division by zero");
}

} // namespace
} // namespace ferinax
