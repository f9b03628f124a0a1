/*
 * Covers the conversion between impedance.py model files and circuits with parameter settings, in
 * both directions. circuitOfModelFile yields a circuit code and one setting per parameter in our
 * vector order; modelFileOf takes a Circuit with values, fix marks and optional errors in that
 * order and arranges them in the peer's. Constants in the file correspond to fixed parameters, and
 * are absent from its parameters and initial guess. For Ws and Wo the file holds Z0 = sqrt(2) * r
 * * c and tau = c^2, where r and c are our two values, so Z0 depends on both.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/Circuit.h"
#include "model/notation/ElementConversion.h"
#include "model/notation/ModelFileConversion.h"

namespace ferinax {
namespace {

using notation::CircuitNotation;

// What impedance.py's CustomCircuit.save wrote after a fit (tests/data/files has the file).
const ImpedancePyModel Fitted{
    "sample",
    "R0-p(R1,C1)-Wo1",
    {100, 1e-06, 50, 0.2},
    {{"R0", 10}},
    true,
    {100.0167204905425, 9.998898412025989e-07, 50.075495276446865, 0.19975786940940238},
    {1.0018048835753726, 2.9319309931158213e-08, 4.015182795905636, 0.016018340558909175}};

TEST(ModelFile, OpensAsACircuitWithItsFittedValuesAndConstantsFixed) {
    const auto reading = notation::circuitOfModelFile(Fitted);
    ASSERT_TRUE(reading.ok()) << reading.message();
    Circuit circuit;
    ASSERT_TRUE(ReplayCircuitCode(reading->code, circuit).ok());
    // In an expression * joins in series and ^ in parallel. Numbers start at 1 here, so the file's
    // R0 and R1 become R1 and R2.
    EXPECT_EQ(circuit.CircuitExpression(), "(R1*((R2^C1)*A1))");
    // Our order: C1, R1 (impedance.py's R0), R2, Wor1, Woc1.
    const auto wo =
        notation::fromPeer(notation::PeerNotation::ImpedancePy, ElementKind::A,
                           std::vector<double>{50.075495276446865, 0.19975786940940238});
    // The file's fitted values run R1, C1, Wo1_0, Wo1_1, without the constant R0. Its second
    // number therefore lands at index 0, the constant 10 at index 1 and its first number at index
    // 2.
    const std::vector<std::optional<double>> values = {9.998898412025989e-07, 10, 100.0167204905425,
                                                       wo[0], wo[1]};
    const std::vector<bool> fixed = {false, true, false, false, false};
    ASSERT_EQ(reading->settings.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(reading->settings[i].value, values[i]) << i;
        EXPECT_EQ(reading->settings[i].fixed, fixed[i]) << i;
    }
    // Without a fit the values come from the initial guess, so index 2 holds 100 instead of
    // 100.0167.
    ImpedancePyModel unfitted = Fitted;
    unfitted.fit = false;
    EXPECT_EQ(notation::circuitOfModelFile(unfitted)->settings[2].value, 100);
}

TEST(ModelFile, WrittenWithOurFitAsItsFitAndOurFixedRowsAsConstants) {
    const auto reading = notation::circuitOfModelFile(Fitted);
    Circuit circuit;
    ASSERT_TRUE(ReplayCircuitCode(reading->code, circuit).ok());
    notation::ModelFileValues model;
    model.name = "sample";
    for (const auto& setting : reading->settings) {
        // Every setting read from this file has a value, as the test above checks, so the
        // dereference is valid.
        model.values.push_back(*setting.value);
        model.fixed.push_back(setting.fixed);
    }
    // In our order C1, R1, R2, Wor1, Woc1. The 0 belongs to the fixed R1 and does not appear in
    // the file.
    model.errors = std::vector<double>{2.9319309931158213e-08, 0, 1.0018048835753726, 3, 0.02};
    const auto file = notation::modelFileOf(circuit, model);
    ASSERT_TRUE(file.ok()) << file.message();
    EXPECT_EQ(file->circuit, "R1-p(R2,C1)-Wo1");
    EXPECT_EQ(file->constants, (std::vector<std::pair<std::string, double>>{{"R1", 10}}));
    ASSERT_TRUE(file->fit);
    ASSERT_EQ(file->parameters.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) // each value back to within its last digit
        EXPECT_LE(std::abs(file->parameters[k] - Fitted.parameters[k]),
                  std::abs(Fitted.parameters[k]) * 2.3e-16)
            << k;
    EXPECT_EQ(file->initialGuess, file->parameters);
    // The circuit string puts R2 before C1, so our error at index 2 comes first and the one at
    // index 0 second.
    EXPECT_EQ(file->confidence[0], 1.0018048835753726);
    EXPECT_EQ(file->confidence[1], 2.9319309931158213e-08);
    // tau = Woc^2: sigma_tau = 2 Woc sigma_Woc.
    EXPECT_NEAR(file->confidence[3], 2 * model.values[4] * 0.02, 1e-17);
}

// The window's table can lag the board: a G placed on a cleared board left one empty row, and
// saving its model file read past the single value typed there.
TEST(ModelFile, ValuesThatDoNotMatchTheCircuitAreRefused) {
    Circuit circuit;
    ASSERT_TRUE(ReplayCircuitCode("G*0-R-1-1*", circuit).ok());
    notation::ModelFileValues model;
    // The circuit needs three values: one for the resistor and two for G.
    model.values = {1e308};
    model.fixed = {false};
    const auto file = notation::modelFileOf(circuit, model);
    ASSERT_FALSE(file.ok());
    EXPECT_EQ(file.message(), "1 values are given; the circuit has 3 parameters");
    // From here one mismatch is mended at a time, so each refusal has a single cause: first the
    // fix marks, then the errors, which may be left out but must match in number when given.
    model.values = {1, 2, 0.5};
    EXPECT_FALSE(notation::modelFileOf(circuit, model).ok()) << "one fix mark for three values";
    model.fixed = {false, false, false};
    EXPECT_TRUE(notation::modelFileOf(circuit, model).ok());
    model.errors = std::vector<double>{0.1};
    EXPECT_FALSE(notation::modelFileOf(circuit, model).ok()) << "one error for three values";
}

TEST(ModelFile, AMixedConstantAloneIsRefused) {
    ImpedancePyModel file{std::nullopt, "R0-Wo1", {1, 2}, {{"Wo1_0", 5}}, false, {}, {}};
    const auto reading = notation::circuitOfModelFile(file);
    ASSERT_FALSE(reading.ok());
    EXPECT_EQ(reading.message(), "In the model file: impedance.py's Wo1_0 depends on both "
                                 "parameters of Wo1: it cannot be fixed or limited alone here");
    // With both constants known, tau = 0.25 gives Woc = 0.5 and Z0 = 5 then gives Wor = 5 /
    // (sqrt(2) * 0.5), so both can be fixed. The guess shrinks to the one free parameter, R0.
    file.constants.push_back({"Wo1_1", 0.25});
    file.initialGuess = {1};
    ASSERT_TRUE(notation::circuitOfModelFile(file).ok());
    EXPECT_TRUE(notation::circuitOfModelFile(file)->settings[1].fixed);
    EXPECT_TRUE(notation::circuitOfModelFile(file)->settings[2].fixed);
    file.initialGuess = {1, 2};
    EXPECT_EQ(notation::circuitOfModelFile(file).message(),
              "In the model file: 2 values are given for 1 parameters that are not constants");
}

// The box of (Wsr, Wsc) that holds Z0 in [10, 40] and tau in [0.04, 0.25].
TEST(ModelFile, LimitsOfMixedParametersGiveTheBoxThatHoldsThem) {
    Circuit circuit;
    ASSERT_TRUE(ReplayCircuitCode("R*0-D-1-1*", circuit).ok());
    const auto order = *notation::parameterOrderOf(circuit, CircuitNotation::ImpedancePy);
    // Both vectors are in the peer's order: R, Z0, tau. Wsc = sqrt(tau) runs from 0.2 to 0.5, and
    // Wsr = Z0 / (sqrt(2) * Wsc) falls as Wsc grows, so its extremes pair opposite ends.
    const std::vector<double> lower{1, 10, 0.04}, upper{2, 40, 0.25};
    const auto ours = notation::limitsToOurs(order, lower, upper);
    EXPECT_EQ(ours.lower[0], 1);
    EXPECT_EQ(ours.upper[0], 2);
    // About 14.14, with an upper limit of about 141.4. The box is wider than the peer's region:
    // its corner Wsr = 14.14, Wsc = 0.2 has Z0 = 4, below the limit of 10.
    EXPECT_DOUBLE_EQ(ours.lower[1], 10 / (std::sqrt(2.0) * 0.5)); // Z0 low, Wsc high
    EXPECT_DOUBLE_EQ(ours.upper[1], 40 / (std::sqrt(2.0) * 0.2)); // Z0 high, Wsc low
    EXPECT_DOUBLE_EQ(ours.lower[2], 0.2);
    EXPECT_DOUBLE_EQ(ours.upper[2], 0.5);
    // tau alone determines Wsc, so it can be fixed by itself. Z0 alone would tie Wsr to Wsc
    // without fixing either, and is refused unless tau is fixed too.
    const auto fixed = notation::fixedToOurs(order, {false, false, true});
    EXPECT_EQ(*fixed, (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(notation::fixedToOurs(order, {false, true, false}).ok());
    EXPECT_EQ(*notation::fixedToOurs(order, {false, true, true}),
              (std::vector<bool>{false, true, true}));
}

} // namespace
} // namespace ferinax
