#pragma once
// What "Fit Details" shows of the last fit: each parameter's value, standard error, relative
// standard error and the one-sided "Error %" of the table, and the correlations between the free
// parameters; as cells for the window and as tab-separated text for the clipboard.

#include <optional>
#include <string>
#include <vector>

#include "fit/Covariance.h"

namespace ferinax {
struct FitResult;
class ParameterTable;
} // namespace ferinax

namespace ferinax::core {

struct FitDetails {
    std::vector<std::string> names; // the table's names: "R1", "P1", "n1"
    std::vector<double> values;
    std::vector<std::optional<double>> errorPercent; // none where column 4 shows "###"
    std::optional<CovarianceResult> covariance;
    std::string covarianceMessage; // why there is no covariance

    bool empty() const { return names.empty(); }
};

// The details of a finished fit whose results are in the table.
FitDetails fitDetailsOf(const FitResult& result, const ParameterTable& table,
                        const std::vector<double>& values);

inline constexpr const char* FitDetailsColumns[] = {"Parameter", "Value", "Standard error",
                                                    "Relative %", "Error %"};

// One row per parameter, the columns above; "fixed" or "not determined" in place of an error.
std::vector<std::vector<std::string>> parameterRows(const FitDetails& details);

// The correlation matrix of the free parameters: their names, then the coefficients row by row
// (none where a parameter is not determined).
struct CorrelationGrid {
    std::vector<std::string> names;
    std::vector<std::vector<std::optional<double>>> values;
};
CorrelationGrid correlationGrid(const FitDetails& details);

// Both tables as tab-separated lines ("-" for a missing correlation), "\n" line ends.
std::string fitDetailsText(const FitDetails& details);

} // namespace ferinax::core
