/*
 * Keeps the enabled state of the window's commands in step with the Workspace. One constant table
 * says what an event does to a command; applyCommandEvent walks it from top to bottom, tests the
 * condition of each matching rule against the Workspace and writes the outcome into ws.commands,
 * where it stays until a later rule changes it. A caller therefore updates mode, curves, circuit
 * or fragment first and reports the event afterwards. The states begin all off, as an empty
 * bitset, and the Start event gives them their first values. The functions at the end use these
 * states and the Workspace's fields to explain why a fit is unavailable and to choose Fitting
 * mode.
 */
#include "core/CommandRules.h"

#include <array>

#include "core/Workspace.h"

namespace ferinax::core {

namespace {

using C = Command;
using E = CommandEvent;
using R = CommandRule;

// The conditions the rules name.
bool always(const Workspace&) { return true; }
// Guards the commands that FragmentStarted turned off. While a fragment is on, the
// ExperimentalDrawn rules with this condition leave them off, and the FitUnlocked rules, which
// follow it, set SpeedButton3, SpeedButton7 and SpeedButton8 to off instead of bringing them back.
bool outsideFragment(const Workspace& ws) { return !ws.fragmentMode; }
// The two mode tests split EnterModel. In Simulation mode SimulateModel1 goes on, SpeedButton12
// goes off and FitModel1, which follows inFitting, goes off as well; in Fitting mode FitModel1
// goes on and the other two keep the state they had.
bool inSimulation(const Workspace& ws) { return !ws.fittingMode(); }
bool inFitting(const Workspace& ws) { return ws.fittingMode(); }
bool experimental(const Workspace& ws) { return ws.present.experimental; }
// Switching to Simulation turns Saveresultstofile1 off only under this condition, so while a
// fitted curve is present the command keeps the state it had in Fitting mode.
bool noFittedCurve(const Workspace& ws) { return !ws.present.fitted; }
bool fitted(const Workspace& ws) { return ws.present.fitted; }
bool simulated(const Workspace& ws) { return ws.present.simulated; }
// Either a measured or a simulated curve can keep SpeedButton8 on, so clearing the simulated one
// turns it off only when no measured curve is left. The mirror case, clearing the experimental
// curve, makes SpeedButton8 follow `simulated`.
bool noExperimental(const Workspace& ws) { return !ws.present.experimental; }
bool experimentalOrSimulated(const Workspace& ws) {
    return ws.present.experimental || ws.present.simulated;
}
// A fitted curve does not count here: FittingSelected turns ImZReZ1, ZFreq1 and ThetaFreq1 off
// when neither a measured nor a simulated curve is present, even if present.fitted is set.
bool nothingMeasuredOrSimulated(const Workspace& ws) { return !experimentalOrSimulated(ws); }
// Tests for exactly 1, so the circuit has to count the new element before ElementAdded is applied.
// At 2 or more the rule does nothing and ClearModel1 keeps the state the first element gave it; an
// event applied only after several elements were placed would not turn it on.
bool firstElement(const Workspace& ws) { return ws.circuit.elementCount() == 1; }
bool tableHasRows(const Workspace& ws) { return ws.table.hasParameterRows(); }
// ProjectOpened needs both halves before it turns FitModel1 on. In Simulation mode, or without
// parameter rows, the rule leaves FitModel1 as earlier events set it; it does not turn it off.
bool fitsInFitting(const Workspace& ws) { return ws.table.hasParameterRows() && ws.fittingMode(); }
// PlotMaximised turns CreateReport1 and Partialanalysis1 off. Without this test, opening a data
// file under a maximised plot would turn them on again before PlotRestored does.
bool plotNotMaximised(const Workspace& ws) { return !ws.plotMaximised; }
// FittedDrawn makes ShowResiduals1 follow this, so redrawing a fit that is out of date turns the
// command off even if it was on before.
bool fitInDate(const Workspace& ws) { return !ws.fitOutOfDate; }
// FitStarted turns ComboBox1 off whatever its state was, so FitUnlocked cannot simply turn it on
// again: it asks the circuit, and without a U element the box stays off.
bool uElementPlaced(const Workspace& ws) { return ws.circuit.hasUElement(); }
bool experimentalOutsideFragment(const Workspace& ws) {
    return ws.present.experimental && !ws.fragmentMode;
}
// "Subtract Equivalent Circuit" needs a circuit to fit: Fitting mode with "Fit Model" usable.
bool circuitSubtractable(const Workspace& ws) {
    // Reads a command state that other rules write, so the answer depends on the events applied
    // before, and within one event on rules higher in the table. A rule that sets FitModel1 on
    // ExperimentalDrawn or FragmentEnded would have to stand above the Subtractequivalentcircuit1
    // rule to be seen by it.
    return ws.fittingMode() && ws.commands.enabled(C::FitModel1) && !ws.fragmentMode;
}
// ExperimentalDrawn can use circuitSubtractable alone, because that event itself reports a
// measured curve. FragmentEnded says nothing about curves, so its rule needs the presence test
// too.
bool experimentalSubtractable(const Workspace& ws) {
    return ws.present.experimental && circuitSubtractable(ws);
}

// The SeriesOpened rules follow this, so a series without entries turns FitSeries1, SaveSeries1
// and SeriesDrt1 off and does not leave them on from the series before it.
bool seriesOpen(const Workspace& ws) { return !ws.series.empty(); }
// One entry with a result is enough: a series fit that ends with 3 of 10 entries fitted still
// enables SeriesParameters1. An empty series, or one not fitted yet, gives false.
bool seriesHasResults(const Workspace& ws) {
    for (const SeriesEntry& entry : ws.series.entries)
        if (entry.result) return true;
    return false;
}

// On and Off write a state only when their condition holds, while Follows writes the condition's
// value either way. A new rule needs Follows when an unmet condition has to undo an earlier state,
// and On or Off when it has to leave that state alone.
constexpr auto On = R::Enable;
constexpr auto Off = R::Disable;
// Some events in the table below form pairs that have to stay matched. Each command FitStarted
// turns off appears again under FitUnlocked, either turned on or following a condition; a command
// added to the first list alone would stay locked after the fit until some other event enabled it.
constexpr auto Follows = R::Follows;

// clang-format off
// A plain array: deducing a std::array of this many rules is beyond clang's nesting limit.
constexpr CommandRule Rules[] = {
    // At start: Simulation mode, nothing on the board, no curve.
    R{E::Start, C::ImportData1, On, always},
    R{E::Start, C::OpenProject1, On, always},
    R{E::Start, C::SaveProject1, On, always},
    R{E::Start, C::SaveSpectrum1, Off, always},
    R{E::Start, C::Savefittedspectrum1, Off, always},
    R{E::Start, C::Savesimulatedspectrum1, Off, always},
    R{E::Start, C::Saveresultstofile1, Off, always},
    R{E::Start, C::CreateReport1, Off, always},
    R{E::Start, C::Normalizebysurfacearea1, Off, always},
    R{E::Start, C::NormalizebyZmax1, Off, always},
    R{E::Start, C::Subtraction1, Off, always},
    R{E::Start, C::Subtractequivalentcircuit1, Off, always},
    R{E::Start, C::FitModel1, Off, always},
    R{E::Start, C::SimulateModel1, Off, always},
    R{E::Start, C::ClearModel1, Off, always},
    R{E::Start, C::EditElement1, Off, always},
    R{E::Start, C::UUserDefined, On, always},
    R{E::Start, C::Library1, On, always},
    R{E::Start, C::Partialanalysis1, Off, always},
    R{E::Start, C::ShowResiduals1, Off, always},
    R{E::Start, C::LinearKKCheck1, Off, always},
    R{E::Start, C::LogKKCheck1, Off, always},
    R{E::Start, C::ImZReZ1, Off, always},
    R{E::Start, C::ZFreq1, Off, always},
    R{E::Start, C::ThetaFreq1, Off, always},
    R{E::Start, C::Other1, Off, always},
    R{E::Start, C::Clear1, Off, always},
    R{E::Start, C::ClearExperimentalCurve1, Off, always},
    R{E::Start, C::ClearFittedCurve1, Off, always},
    R{E::Start, C::ClearSimulatedCurve1, Off, always},
    R{E::Start, C::Maximize2, On, always},
    R{E::Start, C::SpeedButton3, Off, always},
    R{E::Start, C::SpeedButton7, Off, always},
    R{E::Start, C::SpeedButton8, Off, always},
    R{E::Start, C::SpeedButton12, Off, always},
    R{E::Start, C::RadioButton4, Off, always},
    R{E::Start, C::RadioButton5, Off, always},
    R{E::Start, C::Weightings, Off, always},
    R{E::Start, C::ComboBox2, Off, always},
    R{E::Start, C::UFormulas, Off, always},
    R{E::Start, C::ComboBox1, Off, always},
    R{E::Start, C::SimulationFields, On, always},
    R{E::Start, C::File1, On, always},
    R{E::Start, C::Modify1, On, always},
    R{E::Start, C::Model1, On, always},
    R{E::Start, C::Analisis1, On, always},
    R{E::Start, C::Graph1, On, always},
    R{E::Start, C::GroupBox2, On, always},
    R{E::Start, C::Panel3, On, always},
    R{E::Start, C::ScrollBox1, On, always},
    R{E::Start, C::FragmentControls, On, always},

    R{E::ElementAdded, C::ClearModel1, On, firstElement},
    R{E::ElementAdded, C::EditElement1, On, always},
    R{E::UElementAdded, C::UUserDefined, Off, always},
    R{E::UElementAdded, C::UFormulas, On, always},
    R{E::UElementAdded, C::ComboBox1, On, always},

    // "Enter Model" on two elements or more.
    R{E::EnterModel, C::FitModel1, Follows, inFitting},
    R{E::EnterModel, C::RadioButton5, On, always},
    R{E::EnterModel, C::SpeedButton12, Off, inSimulation},
    R{E::EnterModel, C::SimulateModel1, On, inSimulation},
    R{E::EnterModel, C::Subtractequivalentcircuit1, On, experimentalOutsideFragment},

    R{E::ModelCleared, C::UUserDefined, On, always},
    R{E::ModelCleared, C::FitModel1, Off, always},
    R{E::ModelCleared, C::ClearModel1, Off, always},
    R{E::ModelCleared, C::SimulateModel1, Off, always},
    R{E::ModelCleared, C::EditElement1, Off, always},
    R{E::ModelCleared, C::SpeedButton12, Off, always},
    R{E::ModelCleared, C::RadioButton5, Off, always},
    R{E::ModelCleared, C::Saveresultstofile1, Off, always},
    R{E::ModelCleared, C::ShowResiduals1, Off, always},
    R{E::ModelCleared, C::Savefittedspectrum1, Off, always},
    R{E::ModelCleared, C::Savesimulatedspectrum1, Off, always},
    R{E::ModelCleared, C::UFormulas, Off, always},
    R{E::ModelCleared, C::ComboBox1, Off, always},

    R{E::SimulationSelected, C::FitModel1, Off, always},
    R{E::SimulationSelected, C::Saveresultstofile1, Off, noFittedCurve},
    R{E::SimulationSelected, C::SimulateModel1, On, tableHasRows},
    R{E::SimulationSelected, C::SpeedButton12, Off, always},
    R{E::SimulationSelected, C::Weightings, Off, always},
    R{E::SimulationSelected, C::SimulationFields, On, always},
    R{E::SimulationSelected, C::Subtractequivalentcircuit1, Off, always},

    R{E::FittingSelected, C::SimulateModel1, Off, always},
    R{E::FittingSelected, C::ImZReZ1, Off, nothingMeasuredOrSimulated},
    R{E::FittingSelected, C::ZFreq1, Off, nothingMeasuredOrSimulated},
    R{E::FittingSelected, C::ThetaFreq1, Off, nothingMeasuredOrSimulated},
    R{E::FittingSelected, C::Weightings, On, always},
    R{E::FittingSelected, C::SimulationFields, Off, always},
    R{E::FittingSelected, C::Subtractequivalentcircuit1, On, outsideFragment},

    R{E::ExperimentalDrawn, C::Clear1, On, always},
    R{E::ExperimentalDrawn, C::RadioButton4, On, always},
    R{E::ExperimentalDrawn, C::ComboBox2, On, always},
    R{E::ExperimentalDrawn, C::Weightings, On, always},
    R{E::ExperimentalDrawn, C::ClearExperimentalCurve1, On, always},
    R{E::ExperimentalDrawn, C::LinearKKCheck1, On, always},
    R{E::ExperimentalDrawn, C::Other1, On, always},
    // Fragmentary analysis keeps these off however often the curve is redrawn.
    R{E::ExperimentalDrawn, C::SpeedButton7, On, outsideFragment},
    R{E::ExperimentalDrawn, C::SpeedButton8, On, outsideFragment},
    R{E::ExperimentalDrawn, C::Subtraction1, On, outsideFragment},
    R{E::ExperimentalDrawn, C::NormalizebyZmax1, On, outsideFragment},
    R{E::ExperimentalDrawn, C::Normalizebysurfacearea1, On, outsideFragment},
    R{E::ExperimentalDrawn, C::LogKKCheck1, On, outsideFragment},
    R{E::ExperimentalDrawn, C::Subtractequivalentcircuit1, On, circuitSubtractable},

    R{E::ExperimentalEmptied, C::SpeedButton7, Off, always},
    R{E::ExperimentalEmptied, C::SpeedButton8, Off, always},
    R{E::ExperimentalEmptied, C::ClearExperimentalCurve1, Off, always},
    R{E::ExperimentalEmptied, C::LogKKCheck1, Off, always},
    R{E::ExperimentalEmptied, C::LinearKKCheck1, Off, always},
    R{E::ExperimentalEmptied, C::Subtraction1, Off, always},
    R{E::ExperimentalEmptied, C::NormalizebyZmax1, Off, always},
    R{E::ExperimentalEmptied, C::Normalizebysurfacearea1, Off, always},
    R{E::ExperimentalEmptied, C::Subtractequivalentcircuit1, Off, always},
    R{E::ExperimentalEmptied, C::Other1, Off, always},

    R{E::FittedDrawn, C::Clear1, On, always},
    R{E::FittedDrawn, C::Savefittedspectrum1, On, always},
    R{E::FittedDrawn, C::ClearFittedCurve1, On, always},
    // A fragment moved since the fit has residuals that no longer match it.
    R{E::FittedDrawn, C::ShowResiduals1, Follows, fitInDate},
    R{E::FittedEmptied, C::ShowResiduals1, Off, always},

    R{E::SimulatedDrawn, C::Clear1, On, always},
    R{E::SimulatedDrawn, C::Savesimulatedspectrum1, On, always},
    R{E::SimulatedDrawn, C::ClearSimulatedCurve1, On, always},
    R{E::SimulatedDrawn, C::SpeedButton8, On, outsideFragment},
    R{E::SimulatedEmptied, C::ClearSimulatedCurve1, Off, always},

    R{E::ExperimentalCurveCleared, C::Partialanalysis1, Off, always},
    R{E::ExperimentalCurveCleared, C::SpeedButton3, Off, always},
    R{E::ExperimentalCurveCleared, C::FitModel1, Off, always},
    R{E::ExperimentalCurveCleared, C::SpeedButton12, Off, always},
    R{E::ExperimentalCurveCleared, C::SpeedButton7, Off, always},
    R{E::ExperimentalCurveCleared, C::SpeedButton8, Follows, simulated},
    R{E::ExperimentalCurveCleared, C::RadioButton4, Off, always},
    R{E::ExperimentalCurveCleared, C::SaveSpectrum1, Off, always},
    R{E::ExperimentalCurveCleared, C::Savesimulatedspectrum1, Follows, simulated},

    R{E::FittedCurveCleared, C::ShowResiduals1, Off, always},
    R{E::FittedCurveCleared, C::Savefittedspectrum1, Off, always},
    R{E::FittedCurveCleared, C::ClearFittedCurve1, Off, always},

    R{E::SimulatedCurveCleared, C::Savesimulatedspectrum1, Off, always},
    R{E::SimulatedCurveCleared, C::SpeedButton8, Off, noExperimental},

    R{E::DataFileOpened, C::ImZReZ1, On, always},
    R{E::DataFileOpened, C::ZFreq1, On, always},
    R{E::DataFileOpened, C::ThetaFreq1, On, always},
    R{E::DataFileOpened, C::SaveProject1, On, always},
    R{E::DataFileOpened, C::SaveSpectrum1, On, always},
    R{E::DataFileOpened, C::SpeedButton3, On, always},
    R{E::DataFileOpened, C::Savesimulatedspectrum1, On, simulated},
    R{E::DataFileOpened, C::CreateReport1, On, plotNotMaximised},
    R{E::DataFileOpened, C::Partialanalysis1, On, plotNotMaximised},
    R{E::DataFileOpened, C::Savefittedspectrum1, Off, always},

    R{E::SimulationRun, C::ImZReZ1, On, always},
    R{E::SimulationRun, C::ZFreq1, On, always},
    R{E::SimulationRun, C::ThetaFreq1, On, always},

    R{E::ProjectSpectraRead, C::ImZReZ1, On, experimentalOrSimulated},
    R{E::ProjectSpectraRead, C::ZFreq1, On, experimentalOrSimulated},
    R{E::ProjectSpectraRead, C::ThetaFreq1, On, experimentalOrSimulated},

    R{E::ProjectOpened, C::Partialanalysis1, On, outsideFragment},
    R{E::ProjectOpened, C::SpeedButton3, On, outsideFragment},
    R{E::ProjectOpened, C::FitModel1, On, fitsInFitting},
    R{E::ProjectOpened, C::SaveProject1, On, always},
    R{E::ProjectOpened, C::CreateReport1, On, always},
    R{E::ProjectOpened, C::SaveSpectrum1, On, experimental},
    R{E::ProjectOpened, C::Savefittedspectrum1, On, fitted},
    R{E::ProjectOpened, C::Savesimulatedspectrum1, On, simulated},

    R{E::GraphCleared, C::Partialanalysis1, Off, always},
    R{E::GraphCleared, C::ShowResiduals1, Off, always},
    R{E::GraphCleared, C::FitModel1, Off, always},
    R{E::GraphCleared, C::SpeedButton3, Off, always},
    R{E::GraphCleared, C::SpeedButton12, Off, always},
    R{E::GraphCleared, C::SpeedButton7, Off, always},
    R{E::GraphCleared, C::SpeedButton8, Off, always},
    R{E::GraphCleared, C::RadioButton4, Off, always},
    R{E::GraphCleared, C::Savefittedspectrum1, Off, always},
    R{E::GraphCleared, C::Savesimulatedspectrum1, Off, always},
    R{E::GraphCleared, C::SaveSpectrum1, Off, always},

    R{E::PlotMaximised, C::CreateReport1, Off, always},
    R{E::PlotMaximised, C::Partialanalysis1, Off, always},
    R{E::PlotRestored, C::CreateReport1, On, always},
    R{E::PlotRestored, C::Partialanalysis1, On, always},

    // The commands that change values act on the whole spectrum only.
    R{E::FragmentStarted, C::LogKKCheck1, Off, always},
    R{E::FragmentStarted, C::Partialanalysis1, Off, always},
    R{E::FragmentStarted, C::SpeedButton3, Off, always},
    R{E::FragmentStarted, C::SpeedButton7, Off, always},
    R{E::FragmentStarted, C::SpeedButton8, Off, always},
    R{E::FragmentStarted, C::Subtraction1, Off, always},
    R{E::FragmentStarted, C::NormalizebyZmax1, Off, always},
    R{E::FragmentStarted, C::Normalizebysurfacearea1, Off, always},
    R{E::FragmentStarted, C::Subtractequivalentcircuit1, Off, always},
    R{E::FragmentStarted, C::Maximize2, Off, always},
    R{E::FragmentMoved, C::ShowResiduals1, Off, always},
    R{E::FragmentEnded, C::Partialanalysis1, On, always},
    R{E::FragmentEnded, C::SpeedButton3, On, always},
    R{E::FragmentEnded, C::ShowResiduals1, Off, always},
    R{E::FragmentEnded, C::SpeedButton7, Follows, experimental},
    R{E::FragmentEnded, C::SpeedButton8, Follows, experimentalOrSimulated},
    R{E::FragmentEnded, C::LogKKCheck1, Follows, experimental},
    R{E::FragmentEnded, C::Subtraction1, Follows, experimental},
    R{E::FragmentEnded, C::NormalizebyZmax1, Follows, experimental},
    R{E::FragmentEnded, C::Normalizebysurfacearea1, Follows, experimental},
    R{E::FragmentEnded, C::Subtractequivalentcircuit1, Follows, experimentalSubtractable},
    R{E::FragmentEnded, C::Maximize2, On, always},

    // A running fit leaves only Stop: nothing may change the data it reads.
    R{E::FitStarted, C::ComboBox2, Off, always},
    R{E::FitStarted, C::File1, Off, always},
    R{E::FitStarted, C::Modify1, Off, always},
    R{E::FitStarted, C::Model1, Off, always},
    R{E::FitStarted, C::Analisis1, Off, always},
    R{E::FitStarted, C::Graph1, Off, always},
    R{E::FitStarted, C::ClearExperimentalCurve1, Off, always},
    R{E::FitStarted, C::ClearFittedCurve1, Off, always},
    R{E::FitStarted, C::Saveresultstofile1, Off, always},
    R{E::FitStarted, C::GroupBox2, Off, always},
    R{E::FitStarted, C::Panel3, Off, always},
    R{E::FitStarted, C::ScrollBox1, Off, always},
    R{E::FitStarted, C::UFormulas, Off, always},
    R{E::FitStarted, C::FitModel1, Off, always},
    R{E::FitStarted, C::ImportData1, Off, always},
    R{E::FitStarted, C::OpenProject1, Off, always},
    R{E::FitStarted, C::SaveProject1, Off, always},
    R{E::FitStarted, C::Library1, Off, always},
    R{E::FitStarted, C::SpeedButton12, Off, always},
    // The fit reads the fragment it started with: its bounds stay where they are.
    R{E::FitStarted, C::FragmentControls, Off, always},
    R{E::FitStarted, C::SpeedButton3, Off, always},
    R{E::FitStarted, C::SpeedButton7, Off, always},
    R{E::FitStarted, C::SpeedButton8, Off, always},
    // A new U parameter count would rebuild the table under the running fit.
    R{E::FitStarted, C::ComboBox1, Off, always},

    R{E::FitUnlocked, C::ComboBox2, On, always},
    R{E::FitUnlocked, C::File1, On, always},
    R{E::FitUnlocked, C::Modify1, On, always},
    R{E::FitUnlocked, C::Model1, On, always},
    R{E::FitUnlocked, C::Analisis1, On, always},
    R{E::FitUnlocked, C::Graph1, On, always},
    R{E::FitUnlocked, C::ClearExperimentalCurve1, On, always},
    R{E::FitUnlocked, C::ClearFittedCurve1, On, always},
    R{E::FitUnlocked, C::Saveresultstofile1, On, always},
    R{E::FitUnlocked, C::GroupBox2, On, always},
    R{E::FitUnlocked, C::Panel3, On, always},
    R{E::FitUnlocked, C::ScrollBox1, On, always},
    R{E::FitUnlocked, C::UFormulas, On, always},
    R{E::FitUnlocked, C::FitModel1, On, always},
    R{E::FitUnlocked, C::ImportData1, On, always},
    R{E::FitUnlocked, C::OpenProject1, On, always},
    R{E::FitUnlocked, C::SaveProject1, On, always},
    R{E::FitUnlocked, C::Library1, On, always},
    R{E::FitUnlocked, C::SpeedButton12, On, always},
    R{E::FitUnlocked, C::FragmentControls, On, always},
    // The point tools and a second fragment stay off while fragmentary analysis is on.
    R{E::FitUnlocked, C::SpeedButton3, Follows, outsideFragment},
    R{E::FitUnlocked, C::SpeedButton7, Follows, outsideFragment},
    R{E::FitUnlocked, C::SpeedButton8, Follows, outsideFragment},
    R{E::FitUnlocked, C::ComboBox1, Follows, uElementPlaced},

    R{E::FitFinished, C::ShowResiduals1, On, always},
    // Not a second time while fragmentary analysis is on.
    R{E::FitStopped, C::Partialanalysis1, Follows, outsideFragment},

    R{E::PreviousValuesRestored, C::SpeedButton12, Off, always},

    // A series: its fit runs beside the window's own work, and locks only the series' commands.
    R{E::Start, C::OpenSeries1, On, always},
    R{E::Start, C::FitSeries1, Off, always},
    R{E::Start, C::StopSeries1, Off, always},
    R{E::Start, C::SaveSeries1, Off, always},
    R{E::Start, C::SeriesParameters1, Off, always},
    R{E::Start, C::SeriesDrt1, Off, always},
    R{E::SeriesOpened, C::FitSeries1, Follows, seriesOpen},
    R{E::SeriesOpened, C::SaveSeries1, Follows, seriesOpen},
    R{E::SeriesOpened, C::SeriesParameters1, Follows, seriesHasResults},
    R{E::SeriesOpened, C::SeriesDrt1, Follows, seriesOpen},
    R{E::SeriesFitStarted, C::OpenSeries1, Off, always},
    R{E::SeriesFitStarted, C::FitSeries1, Off, always},
    R{E::SeriesFitStarted, C::SaveSeries1, Off, always},
    R{E::SeriesFitStarted, C::StopSeries1, On, always},
    R{E::SeriesFitEnded, C::OpenSeries1, On, always},
    R{E::SeriesFitEnded, C::FitSeries1, On, always},
    R{E::SeriesFitEnded, C::SaveSeries1, On, always},
    R{E::SeriesFitEnded, C::StopSeries1, Off, always},
    R{E::SeriesFitEnded, C::SeriesParameters1, Follows, seriesHasResults},
};
// clang-format on

} // namespace

// Returns a view of the constant table, not a copy. The array lives as long as the program, so the
// span stays valid, and its order is the order in which applyCommandEvent applies the rules.
std::span<const CommandRule> commandRules() {
    return Rules;
}

// Scans the whole table for every event, so the rules of one event need not stand together: the
// series' Start rules are at the end, far from the other Start rules. If two rules of an event set
// the same command, the later one wins. An event without rules changes no state.
void applyCommandEvent(Workspace& ws, CommandEvent event) {
    for (const CommandRule& rule : Rules) {
        if (rule.event != event) continue;
        // Evaluated when the rule's turn comes, not once before the loop, so a condition that
        // reads ws.commands sees what earlier rules of the same event have just set.
        const bool holds = rule.applies(ws);
        switch (rule.effect) {
        // An unmet condition is no request for the opposite. If the experimental curve is redrawn
        // during fragmentary analysis, outsideFragment is false and LogKKCheck1 stays off as
        // FragmentStarted left it; outside a fragment the same rule turns it on.
        case CommandRule::Enable:
            if (holds) ws.commands.set(rule.command, true);
            break;
        case CommandRule::Disable:
            if (holds) ws.commands.set(rule.command, false);
            break;
        // Writes in both cases. When FitUnlocked arrives during fragmentary analysis,
        // outsideFragment is false and SpeedButton3 is set to off; without a fragment the same
        // rule sets it to on.
        case CommandRule::Follows:
            ws.commands.set(rule.command, holds);
            break;
        }
    }
    // Runs once per event, after the loop, so the listener sees the finished set of states and not
    // a half-applied one. It also runs when no state differs from before. The test is needed
    // because calling an empty std::function throws, and a Workspace may have no listener.
    if (ws.commands.changed) ws.commands.changed();
}

// Judges the circuit, the parameter table and the mode directly, not the state of FitSeries1.
// Whether a series is open or already being fitted is not considered here; the series rules in the
// table deal with that.
std::string fitSeriesUnavailableReason(const Workspace& ws) {
    // Parameter rows are required besides the elements, so two elements on the board without rows
    // in the table get the same message as a single element. This check comes before the mode, so
    // an empty board in Simulation mode is told about the circuit first.
    if (ws.circuit.elementCount() < 2 || !ws.table.hasParameterRows())
        return "Fit Series needs a circuit of two elements or more on the board";
    if (!ws.fittingMode()) return "Fit Series works in Fitting mode: choose \"Fitting\"";
    return {};
}

std::string fitModelUnavailableReason(const Workspace& ws) {
    // The command state decides alone: when FitModel1 is on, the answer is empty and none of the
    // conditions below is looked at. They serve only to find the most useful explanation once the
    // command is known to be off.
    if (ws.commands.enabled(Command::FitModel1)) return {};
    // The checks go from spectrum to circuit to mode and only the first failure is reported. With
    // no measured curve, one element and Simulation mode, the user reads about the spectrum; once
    // a data file is open, the next call names the circuit.
    if (!ws.present.experimental) return "Fit Model needs a measured spectrum: open a data file";
    if (ws.circuit.elementCount() < 2)
        return "Fit Model needs a circuit of two elements or more on the board";
    if (!ws.fittingMode()) return "Fit Model works in Fitting mode: choose \"Fitting\"";
    // Reached when spectrum, circuit and mode are all in order and the command is still off, as
    // during a running fit, since FitStarted turns FitModel1 off.
    return "Fit Model cannot be used now";
}

// RadioButton5 is off from Start until EnterModel and again after ModelCleared, so without an
// entered model a drawn curve leads to Fitting mode. With the button on, the present mode is kept:
// Simulation gives false, and Fitting gives true, which makes selectMode do nothing.
bool experimentalCurveSelectsFitting(const Workspace& ws) {
    return !ws.commands.enabled(Command::RadioButton5) || ws.mode != Mode::Simulation;
}

} // namespace ferinax::core
