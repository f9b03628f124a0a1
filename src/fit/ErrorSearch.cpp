#include "fit/ErrorSearch.h"

#include <cmath>
#include <vector>

#include "common/NumberText.h"
#include "fit/FitEngine.h"
#include "fit/FitStatistics.h"
#include "model/ParameterTable.h"
#include "model/UFormulaCalc.h"

namespace ferinax {
namespace {

constexpr double UpwardStep = 0.1;
constexpr double SearchReach = 15;
constexpr double BisectionWidth = 1e-6;

bool sameStrictSign(double a, double b) {
    return (a < 0 && b < 0) || (a > 0 && b > 0);
}

// The weighted sum of the circuit at `parameters` over all points, without the zero conditions
// of the statistics sums. No value when the plain evaluation fails.
std::optional<double> weightedSum(CoordOptim& e, const std::vector<double>& parameters) {
    if (e.plainSweep.evaluatePlain(parameters) != Evaluation::Ok) return std::nullopt;
    const std::span<const double> re = e.plainSweep.re(), negIm = e.plainSweep.negIm();
    double sum = 0;
    for (int j = 0; j < e.PointCount; ++j)
        sum += weightedTerm(e.FitFunction, e.measuredRe[j], e.measuredNegIm[j], {re[j], negIm[j]});
    return sum;
}

} // namespace

std::optional<double> relativeError(double p, const FigureDifference& G) {
    const auto atFit = G(p);
    if (!atFit) return std::nullopt;
    double gLo = *atFit;

    // Upward in 10 % steps until G turns positive.
    double v = p;
    double d = 0;
    while (!(d > 0)) {
        const double next = v + UpwardStep * v;
        // A value that no longer grows (0, or too small to) would never reach 15 p.
        if (SearchReach * p < next || !(next > v)) return std::nullopt;
        v = next;
        const auto g = G(v);
        if (!g) return std::nullopt;
        d = *g;
    }

    // Bisection of [p, v] while |(lo - hi) / (hi + lo)| > 1e-6.
    double lo = p, hi = v;
    while (std::fabs((lo - hi) / (hi + lo)) > BisectionWidth) {
        const double mid = (hi + lo) / 2;
        if (mid == lo || mid == hi) break; // no double left between them
        const auto g = G(mid);
        if (!g) return std::nullopt;
        if (sameStrictSign(gLo, *g)) {
            lo = mid;
            gLo = *g;
        } else {
            hi = mid;
        }
    }
    hi = (hi + lo) / 2;
    return std::fabs(p - hi) / p;
}

std::string errorText(std::optional<double> error) {
    return error ? shortNumber(100 * *error, '.') : NoErrorText;
}

ParameterErrors ErrorSearch(CoordOptim& e, ParameterTable& table) {
    const int N = e.PointCount, P = e.ParamCount;
    const double R = referenceFigure(e.Sums, e.FitFunction);
    const double u = ErrorThreshold(N, P);
    std::vector<double> v(e.ResultValues);
    ParameterErrors errors;
    for (int i = 0; i < P; ++i) {
        v = e.ResultValues;
        // G(v) = |R - sum / (N - P)| - u R
        const FigureDifference G = [&](double value) -> std::optional<double> {
            v[i] = value;
            const auto sum = weightedSum(e, v);
            if (!sum) return std::nullopt;
            return std::fabs(R - *sum / (N - P)) - u * R;
        };
        errors.relative.push_back(relativeError(e.ResultValues[i], G));
        table.setCell(TableColumn::Error, i + 1, errorText(errors.relative.back()));
        errors.formulaFailed = errors.formulaFailed || e.FormulaError();
    }
    return errors;
}

} // namespace ferinax
