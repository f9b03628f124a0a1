#pragma once
// A fit as the Python module asks for it, in plain C++: the circuit, its values and limits as
// numbers, the settings by name. It runs through the same core commands as `ferinax-cli fit`
// (a Workspace holding the spectrum, the circuit replayed, the table filled, "Fit Model"), so
// that both give the same bits for the same inputs.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/Outcome.h"
#include "core/BatchFitting.h"
#include "data/Spectrum.h"
#include "fit/FitCommand.h"

namespace ferinax::python {

// The circuit in the program's circuit code, with the U element's count and formulas.
struct CircuitText {
    std::string code;
    int uParamCount = 1;
    std::string reFormula = "P1";
    std::string imFormula = "0";
};

struct FitRequest {
    CircuitText circuit;
    std::vector<double> values;                // starting values, table order
    std::optional<std::vector<double>> lower;  // none: the table's defaults
    std::optional<std::vector<double>> upper;
    std::vector<int> fixed;                    // 0-based table rows held at their value
    std::string algorithm = "LevMarq";
    std::string weighting = "Amplitude";
    std::optional<int> maxIterations;
    int starts = 1; // more than 1: a fit from many starts on every core
    std::uint64_t seed = 1;
};

struct FitAnswer {
    FitResult result;
    std::vector<double> values;     // the fitted parameters, table order
    std::vector<std::string> names; // the table's names: "R1", "P1", "n1"
    int iterations = 0;
    std::vector<std::string> messages; // what the fit showed along the way
};

// The template `ferinax-cli batch` builds from its options, for the same request.
Outcome<core::FitTemplate> fitTemplateOf(const FitRequest& request);

// The fit of `spectrum` (angular frequencies, as read from a data file).
Outcome<FitAnswer> runFit(const FitRequest& request, const Spectrum& spectrum);

} // namespace ferinax::python
