#pragma once
// Which of the window's commands can be used, as data: each event of the window's life names the
// commands it enables or disables, each under a condition over the Workspace. Core commands and
// the window report events; the Workspace keeps the resulting states, and the window copies them
// onto its controls with one function.

#include <bitset>
#include <functional>
#include <span>
#include <string>

namespace ferinax::core {

class Workspace;

// Every command or control whose enabled state the rules set, named as the window names it. A
// menu command stands for its tool button too (they share one action); one command may stand
// for a group the rules always treat together (both U items, the three weightings).
enum class Command {
    // File
    ImportData1,
    OpenProject1,
    SaveProject1,
    SaveSpectrum1,
    Savefittedspectrum1,
    Savesimulatedspectrum1,
    Saveresultstofile1,
    CreateReport1,
    // Edit
    Normalizebysurfacearea1,
    NormalizebyZmax1,
    Subtraction1,
    Subtractequivalentcircuit1,
    // Model and board
    FitModel1,
    SimulateModel1,
    ClearModel1,
    EditElement1,
    UUserDefined, // the U items of both element menus
    Library1,
    // The series of spectra
    OpenSeries1,
    FitSeries1,
    StopSeries1,
    SaveSeries1,
    SeriesParameters1,
    SeriesDrt1,
    // Analysis
    Partialanalysis1,
    ShowResiduals1,
    LinearKKCheck1,
    LogKKCheck1,
    // Graph and the chart's menus
    ImZReZ1,
    ZFreq1,
    ThetaFreq1,
    Other1,
    Clear1,
    ClearExperimentalCurve1,
    ClearFittedCurve1,
    ClearSimulatedCurve1,
    Maximize2,
    // Tool buttons without a menu item of their own
    SpeedButton3,
    SpeedButton7,
    SpeedButton8,
    SpeedButton12,
    // Settings
    RadioButton4,     // the "Fitting" mode button
    RadioButton5,     // the "Simulation" mode button
    Weightings,       // RadioButton1 to RadioButton3
    ComboBox2,        // the algorithm
    UFormulas,        // Edit1 and Edit2
    ComboBox1,        // the U parameter count
    SimulationFields, // DEdit1, UEdit2, Edit7
    // What a running fit locks
    File1,
    Modify1,
    Model1,
    Analisis1,
    Graph1,
    GroupBox2,        // the mode group
    Panel3,           // the parameter table's panel
    ScrollBox1,       // the board
    FragmentControls, // ScrollBar1, ScrollBar2 and Button5
    Count
};

inline constexpr std::size_t CommandCount = static_cast<std::size_t>(Command::Count);

// What changes command states, in the words of the window's command-state rules.
enum class CommandEvent {
    Start,
    ElementAdded,
    UElementAdded,
    EnterModel,
    ModelCleared,
    SimulationSelected,
    FittingSelected,
    ExperimentalDrawn,
    ExperimentalEmptied,
    FittedDrawn,
    FittedEmptied,
    SimulatedDrawn,
    SimulatedEmptied,
    ExperimentalCurveCleared, // "Clear Experimental Curve"
    FittedCurveCleared,       // "Clear Fitted Curve", or a fit that no longer fits the spectrum
    SimulatedCurveCleared,    // "Clear Simulated Curve"
    DataFileOpened,
    SimulationRun,
    ProjectSpectraRead,
    ProjectOpened,
    GraphCleared,
    PlotMaximised,
    PlotRestored,
    FragmentStarted,
    FragmentMoved,
    FragmentEnded,
    FitStarted,
    FitUnlocked, // a fit has ended or been stopped: the locked controls come back
    FitFinished,
    FitStopped,
    PreviousValuesRestored,
    SeriesOpened,
    SeriesFitStarted,
    SeriesFitEnded,
};

// The enabled state of every command, and whom to tell when it changes.
class CommandStates {
  public:
    bool enabled(Command command) const { return m_on.test(index(command)); }
    void set(Command command, bool on) { m_on.set(index(command), on); }

    // Called after each event has been applied; the window copies the states onto its controls.
    std::function<void()> changed;

  private:
    static std::size_t index(Command command) { return static_cast<std::size_t>(command); }
    std::bitset<CommandCount> m_on;
};

// One rule: on `event`, when `applies` holds, the command is enabled or disabled; a rule that
// `follows` its condition sets the command to the condition's value instead.
struct CommandRule {
    enum Effect { Enable, Disable, Follows };
    CommandEvent event;
    Command command;
    Effect effect;
    bool (*applies)(const Workspace&);
};

std::span<const CommandRule> commandRules();

// Applies the rules of one event, in the table's order, then tells `ws.commands.changed`.
void applyCommandEvent(Workspace& ws, CommandEvent event);

// A drawn experimental curve selects Fitting mode unless "Simulation" is usable and selected.
bool experimentalCurveSelectsFitting(const Workspace& ws);

// Why "Fit Series" cannot fit the series with the board's circuit now; empty when it can.
std::string fitSeriesUnavailableReason(const Workspace& ws);

// Why "Fit Model" cannot be used now, for a user who asked for it anyway (its key); empty when
// it can.
std::string fitModelUnavailableReason(const Workspace& ws);

} // namespace ferinax::core
