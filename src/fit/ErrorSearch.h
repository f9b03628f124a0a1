#pragma once
// The relative error of every fitted parameter: moving one parameter alone upwards from its
// fitted value, the distance at which the figure of the chosen weighting has risen by the
// relative amount ErrorThreshold above the fitted figure.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ferinax {

class CoordOptim;
class ParameterTable;

inline constexpr const char* NoErrorText = "###";

// Figure difference G(v) of one trial value of the moving parameter: negative near the fitted
// value, positive once the figure has moved away by more than the threshold. No value when the
// circuit cannot be evaluated there.
using FigureDifference = std::function<std::optional<double>(double)>;

// |p - h| / p for the value h above p where G changes sign, found by 10 % steps up to 15 p and
// bisection to a relative width of 1e-6. No value ("###") when the interval reaches beyond 15 p
// (a value of p at or below 0 among them, which does not grow) or when G has no value.
std::optional<double> relativeError(double p, const FigureDifference& G);

// Column 4 text: 100 * error in the short number format with ".", or "###".
std::string errorText(std::optional<double> error);

struct ParameterErrors {
    // Relative error of every parameter in table order; none where column 4 shows "###".
    std::vector<std::optional<double>> relative;
    // A U formula failed during the search (that parameter and the ones after it show "###").
    bool formulaFailed = false;
};

// Fills column 4 of rows 1..P from ResultValues and the divided Sums of a finished fit, each
// trial evaluated with the plain evaluation over all points, and returns the errors.
ParameterErrors ErrorSearch(CoordOptim& engine, ParameterTable& table);

} // namespace ferinax
