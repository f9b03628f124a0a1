// The control texts turned into fit and simulation settings: the one conversion the window, the
// command line and the report share.
#include <gtest/gtest.h>

#include "core/ControlSettings.h"

namespace ferinax::core::test {
namespace {

TEST(ControlSettings, TheRadioButtonsSelectTheWeighting) {
    // A project may hold a value that checks no button: the fit then weights by amplitude.
    const std::pair<int, Weighting> cases[] = {{1, Weighting::Unweighted},
                                               {2, Weighting::Amplitude},
                                               {3, Weighting::Parametric},
                                               {0, Weighting::Amplitude},
                                               {7, Weighting::Amplitude}};
    // The value is printed on failure, since the table has several rows that expect Amplitude.
    for (const auto& [FitFunction, expected] : cases)
        EXPECT_EQ(weightingOf(FitFunction), expected) << FitFunction;
}

// The controls hold different texts, so two settings swapped by mistake would show up: iterations
// is 123 and powellIterations 45, for example.
TEST(ControlSettings, EveryTextReachesItsSetting) {
    ProjectSettings controls;
    controls.FitAlgorithm = "Powell";
    controls.plusPoints = "4";
    controls.triesLimit = "50";
    controls.iterations = "123";
    controls.powellIterations = "45";
    controls.from = "0.1";
    controls.to = "1e4";
    controls.points = "17";
    controls.UParamCount = "3";
    controls.ReFormula = "P1*w";
    controls.ImFormula = "P2";
    controls.FitFunction = 3;
    // The decimal separator comes from the workspace, not from the controls. The texts are passed
    // on as typed, so "0.1" keeps its point even with a comma set here.
    Workspace ws(',');

    const FitSettings fit = fitSettingsOf(controls, ws);
    EXPECT_EQ(fit.FitAlgorithm, "Powell");
    EXPECT_EQ(fit.FitFunction, Weighting::Parametric);
    EXPECT_EQ(fit.iterations, "123");
    EXPECT_EQ(fit.powellIterations, "45");
    EXPECT_EQ(fit.plusPoints, "4");
    EXPECT_EQ(fit.triesLimit, "50");
    EXPECT_EQ(fit.UParamCount, "3");
    EXPECT_EQ(fit.ReFormula, "P1*w");
    EXPECT_EQ(fit.ImFormula, "P2");
    EXPECT_EQ(fit.decimalSeparator, ',');
    // Fragment mode is off, so the settings carry no bounds at all rather than bounds covering the
    // whole spectrum.
    EXPECT_FALSE(fit.fragment.has_value());

    // The U parameter count and both formulas go to the fit and the simulation alike, from the
    // same controls.
    const SimulationSettings simulation = simulationSettingsOf(controls);
    EXPECT_EQ(simulation.points, "17");
    EXPECT_EQ(simulation.from, "0.1");
    EXPECT_EQ(simulation.to, "1e4");
    EXPECT_EQ(simulation.uParamCount, "3");
    EXPECT_EQ(simulation.ReFormula, "P1*w");
    EXPECT_EQ(simulation.ImFormula, "P2");
}

TEST(ControlSettings, AFitDuringFragmentaryAnalysisRunsOnTheFragment) {
    Workspace ws;
    ws.fragmentMode = true;
    ws.fragment = {3, 9};
    // The controls are left at their defaults, which shows that the fragment is taken from the
    // workspace alone, with bounds 3 and 9 unchanged.
    const FitSettings fit = fitSettingsOf({}, ws);
    // Must be an assertion that stops the test, because the lines below dereference the optional.
    ASSERT_TRUE(fit.fragment.has_value());
    EXPECT_EQ(fit.fragment->lower, 3);
    EXPECT_EQ(fit.fragment->upper, 9);
}

} // namespace
} // namespace ferinax::core::test
