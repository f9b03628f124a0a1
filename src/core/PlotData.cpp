#include "core/PlotData.h"

#include <algorithm>

namespace ferinax::core {

CurvePoints nyquistPoints(const Spectrum& spectrum, std::size_t count) {
    const std::size_t n = std::min(count, spectrum.size());
    CurvePoints points;
    points.x.assign(spectrum.re.begin(), spectrum.re.begin() + static_cast<std::ptrdiff_t>(n));
    points.y.assign(spectrum.negIm.begin(),
                    spectrum.negIm.begin() + static_cast<std::ptrdiff_t>(n));
    return points;
}

} // namespace ferinax::core
