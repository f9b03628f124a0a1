#pragma once
// Everything the main window owns apart from its controls: the circuit, the parameter table,
// the four spectra and the window-level state the commands read and change. The window holds
// one; tests and command-line tools make their own.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/CommandRules.h"
#include "core/FitDetails.h"
#include "core/Series.h"
#include "data/FragmentBounds.h"
#include "data/ProjectFile.h"
#include "data/Spectrum.h"
#include "fit/FitEngine.h"
#include "model/Circuit.h"
#include "model/CircuitForm.h"
#include "model/ParameterTable.h"
#include "model/Simulation.h"
#include "model/UFormulaCalc.h"

namespace ferinax::core {

enum class Mode { Fitting, Simulation };

// Whether a spectrum's curve holds points: what decides that a spectrum is present, for the
// command states, the project writer and the savers.
struct CurvePresence {
    bool experimental = false;
    bool fitted = false;
    bool simulated = false;
};

class Workspace {
  public:
    // Numbers inside the U formulas and in the statistics lines use the locale's separator.
    explicit Workspace(char decimalSeparator = '.');
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    char decimalSeparator() const { return formulas.decimalSeparator(); }

    Circuit circuit;
    ParameterTable table;
    CircuitForm form;
    int UParamCount = 1;
    UFormulaCalc formulas;
    // The state of the last fit: Restore reads its starting values, the exports its sums.
    CoordOptim engine;
    // A fit has run since the model was last cleared: the engine's weighting and sums are its.
    bool fitDone = false;
    // Set while a circuit code is replayed: the placements skip "Enter Model", which runs once
    // when the replay ends.
    bool enterModelDeferred = false;
    // What "Fit Details" shows: the last fit's uncertainties (empty without a fit).
    FitDetails lastFit;

    // Which commands can be used: kept by the command-state rules, copied onto the window.
    CommandStates commands;
    // The chart fills the window: what it covers cannot be used.
    bool plotMaximised = false;

    Mode mode = Mode::Simulation;
    bool fittingMode() const { return mode == Mode::Fitting; }
    // The texts of the settings controls (the fit and simulation settings, the U parameter count
    // and formulas, the weighting) as a project keeps them; the window copies every change of
    // its controls here.
    ProjectSettings controls;

    Spectrum ExperimentalSpectrum; // angular frequencies
    Spectrum FullSpectrum;         // the whole measured spectrum during fragmentary analysis
    Spectrum FittedSpectrum;       // point i belongs to frequency i of ExperimentalSpectrum
    Spectrum SimulatedSpectrum;    // frequencies in Hz
    CurvePresence present;

    std::string DataFolder;
    std::string DataFileName; // the last file chosen in "Open Data File"
    std::pair<int, int> FitFragmentBounds{0, 0};
    // Set when a fragment bound moves after a fit: the residuals no longer match the fit.
    bool fitOutOfDate = false;
    // The measured spectrum (the whole of it during fragmentary analysis) that the fitted curve
    // and the statistics were made from; an edit of the spectrum since leaves them stale.
    Spectrum fittedMeasurement;
    std::vector<std::string> SavedResults;
    bool AutoScaleAxes = true;
    std::array<std::string, 7> statistics; // the lines of the statistics box
    SimulationGrid lastSimulation;         // what the last simulation ran with

    // Fragmentary analysis: FullSpectrum holds the whole spectrum, ExperimentalSpectrum the
    // selected run of points, `fragment` its ends (the positions of ScrollBar1 and ScrollBar2).
    bool fragmentMode = false;
    FragmentBounds fragment;

    // The series of spectra the series panel shows; opening a project leaves it as it is.
    Series series;
};

} // namespace ferinax::core
