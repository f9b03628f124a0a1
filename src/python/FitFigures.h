#pragma once
// A fit's figures by parameter, in the terms of the notation its circuit was written in: the
// program's own parameters for a circuit code, impedance.py's or the CDC's for a circuit given in
// theirs. Values convert exactly; errors and standard errors to first order, each element with
// its own correlation; a correlation only where each parameter has one counterpart of ours.

#include <optional>
#include <string>
#include <vector>

#include "fit/Covariance.h"
#include "model/notation/CircuitText.h"

namespace ferinax::python {

struct FitFigures {
    std::vector<std::string> names;
    std::vector<double> values;
    std::vector<std::optional<double>> errorPercent;  // none: "###"
    std::vector<std::optional<double>> standardError; // none: fixed or not determined
    std::vector<std::vector<double>> correlation;     // NaN where undefined
};

// `peer` is the circuit's order in a peer notation; none for a circuit code. `values` empty
// (a file that failed) gives empty figures with the names.
FitFigures figuresOf(const std::vector<std::string>& names, const std::vector<double>& values,
                     const std::vector<std::optional<double>>& errorPercent,
                     const std::optional<CovarianceResult>& covariance,
                     const std::optional<notation::ParameterOrder>& peer);

} // namespace ferinax::python
