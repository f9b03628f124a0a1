#pragma once
// impedance.py model files against the program's circuit and parameter table: reading one gives
// a code to replay and the settings of its parameters; writing one takes the current model.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/Outcome.h"
#include "data/ImpedancePyModelFile.h"
#include "model/Circuit.h"
#include "model/notation/CircuitText.h"

namespace ferinax::notation {

// The circuit of the file, with every parameter's value (the fitted one when the file holds a
// fit, else its initial guess) in our units and order; its constants are fixed. A constant that
// is mixed from two of ours (Z0 of Ws and Wo, R_G of G) is refused unless the element's other
// parameter is a constant too.
Outcome<CircuitReading> circuitOfModelFile(const ImpedancePyModel& file, int UParamCount = 1);

// The current model, all in our vector order. With errors the file holds a fit: the values are
// its "Parameters" and the standard errors, carried over to first order, its "Confidence".
struct ModelFileValues {
    std::optional<std::string> name;
    std::vector<double> values;
    std::vector<bool> fixed;
    std::vector<double> initial;                  // the initial guess; the values when empty
    std::optional<std::vector<double>> errors;    // standard errors (NaN: not determined)
    std::vector<std::vector<double>> correlation; // between our parameters; none when empty
};

// A peer parameter is a constant when every one of ours it depends on is fixed. Refused for a
// circuit with a U element.
Outcome<ImpedancePyModel> modelFileOf(const Circuit& circuit, const ModelFileValues& model);

// The box of our parameters that holds the box the notation's limits describe, element by
// element: each of ours is monotone in each of the notation's parameters, so its bounds lie at
// the corners. Where a parameter depends on one of the notation's alone, this is that limit
// carried over exactly.
struct OurLimits {
    std::vector<double> lower;
    std::vector<double> upper;
};
OurLimits limitsToOurs(const ParameterOrder& order, std::span<const double> lower,
                       std::span<const double> upper);

// The Fix marks of the notation's parameters (positions in its order) as ours. A mixed
// parameter can be fixed only together with the rest of its element.
Outcome<std::vector<bool>> fixedToOurs(const ParameterOrder& order, const std::vector<bool>& fixed);

} // namespace ferinax::notation
