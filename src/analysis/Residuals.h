#pragma once
// "Show Residuals": the relative deviation in percent of the experimental curve from the fitted
// curve at every point of the last fit, in the representation the main chart shows.

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <span>
#include <vector>

#include "analysis/Bar.h"

namespace ferinax {

// The curves as the main chart shows them.
struct ResidualsInput {
    std::span<const double> experimentalX, experimentalY; // the whole measured curve
    std::span<const double> fittedX, fittedY;             // the fitted curve, point k of the fit
    std::span<const double> hertz; // frequency of fitted point k (the experimental spectrum's)
    std::size_t lowerBound = 1;    // first point of the fragment, 1 outside fragmentary analysis
    bool bode = false;             // "| Z |  vs  Freq" or "Theta  vs  Freq"
    bool phase = false;            // "Theta  vs  Freq"
};

// One point of the saved table; a residual whose experimental value is 0 is not defined, nor one
// beyond the largest double.
struct ResidualRow {
    double frequency; // Hz
    std::optional<double> y, x;
};

struct ResidualsResult {
    bool bode = false;
    bool phase = false;
    std::vector<Bar> Series1; // -ImZ residuals (left axis)
    std::vector<Bar> Series2; // ReZ residuals (right axis)
    std::vector<Bar> Series3; // |Z| or phase residuals
    std::vector<ResidualRow> rows;
};

// (experimental - fitted) * 100 / |experimental| for fitted point k against experimental point
// k + lowerBound - 1, as far as both curves reach.
ResidualsResult residuals(const ResidualsInput& input);

// "Save Data": "Freq dIm dRe" and a line per point in the Nyquist representation, "Freq delta"
// and a line per point in the others; numbers in FileReal form, "Nan" where not defined, CR LF.
// Nothing without points.
void writeResidualsData(std::ostream& out, const ResidualsResult& result);

} // namespace ferinax
