#pragma once
// Small circuits, noise-free spectra and a recording stand-in for the window.

#include <functional>
#include <string>
#include <vector>

#include "data/Spectrum.h"
#include "fit/FitEngine.h"
#include "fit/FitCallbacks.h"
#include "model/Circuit.h"
#include "model/CircuitForm.h"
#include "model/ParameterTable.h"
#include "model/UFormulaCalc.h"

namespace ferinax::test {

// R1 + (C1 || R2); parameters in table order C1, R1, R2.
inline constexpr const char* RandCR = "R*0-C-1-1*1-R-2-2*";
// R1 + CPE1; parameters R1, P1, n1 (R comes before CPE in kind order).
inline constexpr const char* RandCPE = "R*0-P-1-1*";
// R1 + U1; parameters R1, UP1 ... UP(UParamCount).
inline constexpr const char* RandU = "R*0-U-1-1*";

// The truth of the noise-free R1 + (C1 || R2) spectra of the tests.
inline const std::vector<double> TrueCR = {1e-5, 100, 1000}; // C1, R1, R2

// A circuit assembled from its code, with the table in the Fitting layout and its defaults.
struct Model {
    Circuit circuit;
    ParameterTable table;
    CircuitForm form;
};
Model buildModel(const std::string& code, int UParamCount = 1);

// Angular frequencies from 1 to 1e5 rad/s, logarithmically spaced.
std::vector<double> omegaGrid(int points);

// The plain evaluation of the circuit at `omega`.
Spectrum simulate(const CircuitForm& form, const std::vector<double>& parameters,
                  const std::vector<double>& omega);

// Sets columns 1 to 3 of every row from the three lists.
void setTable(ParameterTable& table, const std::vector<std::string>& upper,
              const std::vector<std::string>& lower, const std::vector<std::string>& initial);

// Records what the engine asks of the window; `onCheckpoint` runs inside every checkpoint, as the
// window's Stop handler would.
class RecordingCallbacks : public FitCallbacks {
  public:
    void setProgress(int position) override { progress.push_back(position); }
    void checkpoint() override {
        ++checkpoints;
        if (onCheckpoint) onCheckpoint(checkpoints);
    }
    void showMessage(const std::string& text) override { messages.push_back(text); }

    std::vector<int> progress;
    std::vector<std::string> messages;
    int checkpoints = 0;
    std::function<void(int)> onCheckpoint;
};

// R1 + U1 whose ReFormula "ln(0)" fails at its first evaluation, fitted to the noise-free
// R1 + (C1 || R2) spectrum: limits 0 to 1000 and 0 to 10, start and previous values (1, 2).
struct FailingFormulaFit {
    FailingFormulaFit();

    Model model;
    UFormulaCalc formulas;
    RecordingCallbacks window;
    CoordOptim engine{&window};
    std::vector<double> result = {1, 2};
};

} // namespace ferinax::test
