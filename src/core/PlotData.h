#pragma once
// The points each curve of the main chart shows, one function per representation.

#include <cstddef>
#include <vector>

#include "data/Spectrum.h"

namespace ferinax::core {

enum class PlotView { Nyquist, Modulus, Phase };

struct CurvePoints {
    std::vector<double> x;
    std::vector<double> y;
    bool empty() const { return x.empty(); }
};

// -ImZ against ReZ for the first `count` points (never beyond the spectrum's own points).
CurvePoints nyquistPoints(const Spectrum& spectrum, std::size_t count);
inline CurvePoints nyquistPoints(const Spectrum& spectrum) {
    return nyquistPoints(spectrum, spectrum.size());
}

} // namespace ferinax::core
