#include "analysis/Residuals.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

#include "analysis/ValueScaling.h"
#include "data/FileReal.h"

namespace ferinax {

namespace {

std::optional<double> percent(double experimental, double fitted) {
    if (experimental == 0) return std::nullopt;
    const double residual = percentDifference(experimental, fitted, std::fabs(experimental));
    // A fit of ohms to a spectrum of subnormal values is off by more than the largest double.
    if (!std::isfinite(residual)) return std::nullopt;
    return residual;
}

void addBar(std::vector<Bar>& series, double frequency, const std::optional<double>& value) {
    if (value) series.push_back({frequency, *value});
}

std::string text(const std::optional<double>& value) {
    return FileReal(value.value_or(std::numeric_limits<double>::quiet_NaN()));
}

} // namespace

ResidualsResult residuals(const ResidualsInput& in) {
    ResidualsResult result;
    result.bode = in.bode;
    result.phase = in.phase;
    const std::size_t offset = in.lowerBound - 1;
    const std::size_t experimental = std::min(in.experimentalX.size(), in.experimentalY.size());
    std::size_t n = std::min({in.fittedX.size(), in.fittedY.size(), in.hertz.size()});
    n = std::min(n, experimental > offset ? experimental - offset : 0);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = k + offset;
        const double f = in.hertz[k];
        const auto y = percent(in.experimentalY[i], in.fittedY[k]);
        if (in.bode) {
            addBar(result.Series3, f, y);
            result.rows.push_back({f, y, std::nullopt});
            continue;
        }
        const auto x = percent(in.experimentalX[i], in.fittedX[k]);
        addBar(result.Series2, f, x);
        addBar(result.Series1, f, y);
        result.rows.push_back({f, y, x});
    }
    return result;
}

void writeResidualsData(std::ostream& out, const ResidualsResult& result) {
    if (result.rows.empty()) return;
    if (result.bode) {
        out << "Freq delta\r\n";
        for (const ResidualRow& row : result.rows)
            out << FileReal(row.frequency) << ' ' << text(row.y) << "\r\n";
        return;
    }
    out << "Freq dIm dRe\r\n";
    for (const ResidualRow& row : result.rows)
        out << FileReal(row.frequency) << ' ' << text(row.y) << ' ' << text(row.x) << "\r\n";
}

} // namespace ferinax
