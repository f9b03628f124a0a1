/*
 * Follows the enabled state of the commands while a workspace is built up, switched between modes,
 * drawn on, fitted and cleared. Each test that needs a workspace makes its own, drives it through
 * calls such as placeRC and switchToFitting or raises an event with applyCommandEvent, then reads
 * ws.commands.enabled. What an event does can depend on the workspace as well as on the event, so
 * tests set flags such as fragmentMode or fitOutOfDate before raising it. The later tests also
 * check how drawing and clearing curves choose the mode, and which reason is given when a fit is
 * unavailable.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "core/CommandRules.h"
#include "CircuitFixtures.h"
#include "core/CurveCommands.h"
#include "core/FragmentCommands.h"
#include "core/ModelCommands.h"
#include "core/Workspace.h"
#include "core/WorkspaceHost.h"

namespace ferinax::core {
namespace {

using C = Command;
using E = CommandEvent;

// Announces an experimental curve without storing any points. That is enough for command states
// and the mode; a test that needs data fills ExperimentalSpectrum first.
void drawExperimental(Workspace& ws) {
    curveDrawn(ws, Curve::Experimental);
}

// Keeps each command beside its state, in the order given, so one EXPECT_EQ compares the whole
// list. The expected list must use the same order.
std::vector<std::pair<C, bool>> statesOf(const Workspace& ws, std::initializer_list<C> commands) {
    std::vector<std::pair<C, bool>> states;
    for (C c : commands) states.emplace_back(c, ws.commands.enabled(c));
    return states;
}

// Together the two checks allow exactly one Start rule per command: a failed insert reveals a
// duplicate, and a set smaller than CommandCount reveals a command that has no starting state.
TEST(CommandRulesTest, EveryCommandHasItsStateAtStart) {
    std::set<C> atStart;
    for (const CommandRule& rule : commandRules()) {
        // Only Start rules are counted, because the same command may well appear again under other
        // events.
        if (rule.event != E::Start) continue;
        EXPECT_TRUE(atStart.insert(rule.command).second) << "twice: " << int(rule.command);
    }
    EXPECT_EQ(atStart.size(), CommandCount);
}

TEST(CommandRulesTest, AFreshWorkspaceHasTheStartStates) {
    // The workspace is const and no event is raised, so these states come from construction alone.
    const Workspace ws;
    const std::vector<std::pair<C, bool>> expected = {
        {C::SaveProject1, true},   {C::SaveSpectrum1, false}, {C::FitModel1, false},
        {C::SimulateModel1, false}, {C::UUserDefined, true},  {C::RadioButton4, false},
        {C::RadioButton5, false},  {C::ImportData1, true},   {C::SimulationFields, true},
        {C::Weightings, false},    {C::File1, true},          {C::Maximize2, true}};
    for (const auto& [command, on] : expected)
        EXPECT_EQ(ws.commands.enabled(command), on) << static_cast<int>(command);
}

TEST(CommandRulesTest, TwoElementsInSimulationModeSimulateButDoNotFit) {
    Workspace ws;
    // The first element goes on the start line; later ones are placed after clicking an element
    // that is already there.
    ws.circuit.clickStartLine();
    ASSERT_TRUE(placeElement(ws, ElementKind::R, 1).ok());
    // One element: "Clear Model" and "Edit Element", nothing to simulate yet.
    EXPECT_TRUE(ws.commands.enabled(C::ClearModel1));
    EXPECT_TRUE(ws.commands.enabled(C::EditElement1));
    EXPECT_FALSE(ws.commands.enabled(C::SimulateModel1));
    EXPECT_FALSE(ws.commands.enabled(C::RadioButton5));

    ws.circuit.clickElement(0);
    ASSERT_TRUE(placeElement(ws, ElementKind::C, 1).ok());
    for (C on : {C::SimulateModel1, C::RadioButton5})
        EXPECT_TRUE(ws.commands.enabled(on)) << static_cast<int>(on);
    // The circuit is now large enough, but a new workspace is in Simulation mode, so fitting stays
    // off until the mode is switched.
    for (C off : {C::FitModel1, C::SpeedButton12})
        EXPECT_FALSE(ws.commands.enabled(off)) << static_cast<int>(off);
}

// All four states are compared after each switch, because every one of them has to flip: fitting
// and its weightings against simulating and its fields.
TEST(CommandRulesTest, TheModeSwitchesTradeFittingForSimulating) {
    Workspace ws;
    placeRC(ws);
    switchToFitting(ws);
    EXPECT_EQ(statesOf(ws, {C::FitModel1, C::SimulateModel1, C::Weightings, C::SimulationFields}),
              (std::vector<std::pair<C, bool>>{{C::FitModel1, true},
                                               {C::SimulateModel1, false},
                                               {C::Weightings, true},
                                               {C::SimulationFields, false}}));
    // Going back must undo the first switch completely. A rule that only turns commands on would
    // leave FitModel1 and Weightings enabled here.
    switchToSimulation(ws);
    EXPECT_EQ(statesOf(ws, {C::FitModel1, C::SimulateModel1, C::Weightings, C::SimulationFields}),
              (std::vector<std::pair<C, bool>>{{C::FitModel1, false},
                                               {C::SimulateModel1, true},
                                               {C::Weightings, false},
                                               {C::SimulationFields, true}}));
}

TEST(CommandRulesTest, AUElementTakesTheUItemsAndOpensItsFields) {
    Workspace ws;
    ws.circuit.clickStartLine();
    ASSERT_TRUE(placeElement(ws, ElementKind::U, 2).ok());
    EXPECT_FALSE(ws.commands.enabled(C::UUserDefined));
    EXPECT_TRUE(ws.commands.enabled(C::UFormulas));
    EXPECT_TRUE(ws.commands.enabled(C::ComboBox1));
    // Clearing has to give back what placing the U element took: UUserDefined is on again and
    // UFormulas off, as no U element is left.
    clearModel(ws);
    EXPECT_TRUE(ws.commands.enabled(C::UUserDefined));
    EXPECT_FALSE(ws.commands.enabled(C::UFormulas));
    EXPECT_FALSE(ws.commands.enabled(C::ClearModel1));
}

// Each block starts from a new workspace, so the mode left by one case cannot decide the next.
TEST(CommandRulesTest, AnExperimentalCurveSelectsFittingUnlessSimulationIsChosenAndUsable) {
    {
        Workspace ws; // "Simulation" not usable: no circuit
        // A new workspace is in Simulation mode, yet without a circuit that choice cannot be used,
        // so the curve moves it to Fitting.
        drawExperimental(ws);
        EXPECT_EQ(ws.mode, Mode::Fitting);
    }
    {
        Workspace ws; // usable and selected: the user's choice stands
        placeRC(ws);
        drawExperimental(ws);
        EXPECT_EQ(ws.mode, Mode::Simulation);
        // Subtraction depends on the fit command being usable, which it is not in Simulation mode,
        // even with both a circuit and a measured curve present.
        EXPECT_FALSE(ws.commands.enabled(C::Subtractequivalentcircuit1));
    }
    {
        Workspace ws; // usable but Fitting selected
        placeRC(ws);
        switchToFitting(ws);
        drawExperimental(ws);
        EXPECT_EQ(ws.mode, Mode::Fitting);
        // With "Fit Model" usable in Fitting mode the circuit can be subtracted.
        EXPECT_TRUE(ws.commands.enabled(C::Subtractequivalentcircuit1));
    }
}

TEST(CommandRulesTest, FragmentaryAnalysisKeepsTheValueEditsOffThroughRedraws) {
    Workspace ws;
    placeRC(ws);
    switchToFitting(ws);
    drawExperimental(ws);
    // The flag goes first: the redraw below must find it set in order to keep the edits off.
    ws.fragmentMode = true;
    applyCommandEvent(ws, E::FragmentStarted);
    // A view change empties and redraws the curve.
    applyCommandEvent(ws, E::ExperimentalEmptied);
    // Outside a fragment this event enables commands such as Subtractequivalentcircuit1 when a
    // circuit is there in Fitting mode. Here it must not undo what FragmentStarted turned off.
    applyCommandEvent(ws, E::ExperimentalDrawn);
    for (C off : {C::SpeedButton7, C::SpeedButton8, C::LogKKCheck1, C::Subtraction1,
                  C::NormalizebyZmax1, C::Normalizebysurfacearea1, C::Subtractequivalentcircuit1,
                  C::Partialanalysis1, C::Maximize2})
        EXPECT_FALSE(ws.commands.enabled(off)) << static_cast<int>(off);
    EXPECT_TRUE(ws.commands.enabled(C::LinearKKCheck1));

    // The flag is cleared before the event. No curve is redrawn afterwards, so FragmentEnded
    // itself has to bring the commands back.
    ws.fragmentMode = false;
    applyCommandEvent(ws, E::FragmentEnded);
    for (C on : {C::SpeedButton7, C::SpeedButton8, C::LogKKCheck1, C::Subtraction1,
                 C::Subtractequivalentcircuit1, C::Partialanalysis1, C::Maximize2})
        EXPECT_TRUE(ws.commands.enabled(on)) << static_cast<int>(on);
    // No fitted curve has been drawn in this test, so there are no residuals to show, and ending
    // the fragment must not enable them.
    EXPECT_FALSE(ws.commands.enabled(C::ShowResiduals1));
}

// The same event is raised twice and only fitOutOfDate differs, which shows that the rule reads
// the workspace and not just the event.
TEST(CommandRulesTest, ResidualsFollowWhetherTheFitStillMatchesTheFragment) {
    Workspace ws;
    ws.present.fitted = true;
    applyCommandEvent(ws, E::FittedDrawn);
    EXPECT_TRUE(ws.commands.enabled(C::ShowResiduals1));
    ws.fitOutOfDate = true;
    applyCommandEvent(ws, E::FittedDrawn);
    EXPECT_FALSE(ws.commands.enabled(C::ShowResiduals1));
}

TEST(CommandRulesTest, ARunningFitLocksAllButItsOwnEnd) {
    Workspace ws;
    placeRC(ws);
    switchToFitting(ws);
    drawExperimental(ws);
    // The fit is started inside a fragment on purpose, so that the unlocking can be checked
    // against the fragment's own restrictions.
    ws.fragmentMode = true;
    applyCommandEvent(ws, E::FragmentStarted);
    applyCommandEvent(ws, E::FitStarted);
    for (C off : {C::File1, C::Modify1, C::Model1, C::Analisis1, C::Graph1, C::GroupBox2,
                  C::Panel3, C::ScrollBox1, C::FragmentControls, C::ComboBox2, C::FitModel1,
                  C::ImportData1, C::Library1})
        EXPECT_FALSE(ws.commands.enabled(off)) << static_cast<int>(off);

    // The end of a fit is two events in this order. Between them they must reopen the menus and
    // panels without forgetting that fragmentary analysis is still on.
    applyCommandEvent(ws, E::FitUnlocked);
    applyCommandEvent(ws, E::FitFinished);
    for (C on : {C::File1, C::Graph1, C::GroupBox2, C::FragmentControls, C::FitModel1,
                 C::SpeedButton12, C::ShowResiduals1})
        EXPECT_TRUE(ws.commands.enabled(on)) << static_cast<int>(on);
    // Still in fragmentary analysis: no point tools, no second fragment, no U count to change.
    for (C off : {C::SpeedButton3, C::SpeedButton7, C::SpeedButton8, C::ComboBox1})
        EXPECT_FALSE(ws.commands.enabled(off)) << static_cast<int>(off);
}

TEST(CommandRulesTest, TheListenerHearsEveryEventOnce) {
    Workspace ws;
    int heard = 0;
    // The callback takes no arguments, so a listener has to read the states again for itself. It
    // is called once per event, however many commands the event switches.
    ws.commands.changed = [&heard] { ++heard; };
    applyCommandEvent(ws, E::PlotMaximised);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(ws.commands.enabled(C::CreateReport1));
    applyCommandEvent(ws, E::PlotRestored);
    EXPECT_EQ(heard, 2);
    EXPECT_TRUE(ws.commands.enabled(C::CreateReport1));
}

// "Clear Model" as the menu and the project reader run it, for the window and the command line.
TEST(CommandRulesTest, ClearModelEmptiesTheModelCurvesAndTheModeFollowsTheMeasuredCurve) {
    Workspace ws;
    drawExperimental(ws);
    placeRC(ws);
    curveDrawn(ws, Curve::Fitted);
    curveDrawn(ws, Curve::Simulated);
    // Simulation is selected just before clearing, so the Fitting mode expected below can only
    // come from clearModelAndCurves: the measured curve stays, but no circuit is left to simulate.
    switchToSimulation(ws);
    ASSERT_TRUE(ws.commands.enabled(C::ClearFittedCurve1));

    clearModelAndCurves(ws);
    EXPECT_EQ(ws.circuit.elementCount(), 0);
    EXPECT_EQ(ws.mode, Mode::Fitting);
    EXPECT_TRUE(ws.present.experimental);
    EXPECT_FALSE(ws.present.fitted);
    EXPECT_FALSE(ws.present.simulated);
    EXPECT_FALSE(ws.commands.enabled(C::ClearModel1));
    EXPECT_FALSE(ws.commands.enabled(C::ShowResiduals1));
    EXPECT_FALSE(ws.commands.enabled(C::ClearSimulatedCurve1));
}

TEST(CommandRulesTest, ClearGraphEndsTheFragmentEmptiesEveryCurveAndSelectsSimulation) {
    Workspace ws;
    // Points are stored as well as announced here, because clearing the graph must empty the
    // spectrum itself and not only its curve.
    ws.ExperimentalSpectrum = Spectrum{{1, 2, 3}, {1, 1, 1}, {1, 1, 1}};
    drawExperimental(ws);
    ASSERT_TRUE(enterFragment(ws).ok());
    // Makes the later check meaningful: the mode must really change from Fitting to Simulation
    // when the graph is cleared.
    ASSERT_EQ(ws.mode, Mode::Fitting);

    clearGraphAndCurves(ws);
    EXPECT_FALSE(ws.fragmentMode);
    EXPECT_TRUE(ws.ExperimentalSpectrum.empty());
    EXPECT_FALSE(ws.present.experimental);
    EXPECT_EQ(ws.mode, Mode::Simulation);
    EXPECT_FALSE(ws.commands.enabled(C::RadioButton4));
    EXPECT_FALSE(ws.commands.enabled(C::SaveSpectrum1));
    EXPECT_FALSE(endFragmentaryAnalysis(ws)); // already off: nothing to end
}

// Only one reason is given at a time, in the order spectrum, circuit, mode. The new workspace
// lacks the spectrum and the circuit, but just the spectrum is named.
TEST(CommandRulesTest, TheFitKeySaysWhatIsMissing) {
    Workspace ws;
    EXPECT_EQ(fitModelUnavailableReason(ws), "Fit Model needs a measured spectrum: open a data file");
    drawExperimental(ws);
    EXPECT_EQ(fitModelUnavailableReason(ws),
              "Fit Model needs a circuit of two elements or more on the board");
    placeRC(ws);
    EXPECT_EQ(fitModelUnavailableReason(ws), ""); // Fitting mode, selected by the curve
    // Spectrum and circuit are both present now, so the mode is the one obstacle left to report.
    switchToSimulation(ws);
    EXPECT_EQ(fitModelUnavailableReason(ws), "Fit Model works in Fitting mode: choose \"Fitting\"");
}

} // namespace
} // namespace ferinax::core
