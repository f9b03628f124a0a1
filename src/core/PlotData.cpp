#include "core/PlotData.h"

#include <algorithm>
#include <cmath>

namespace ferinax::core {

CurvePoints nyquistPoints(const Spectrum& spectrum, std::size_t count) {
    const std::size_t n = std::min(count, spectrum.size());
    CurvePoints points;
    points.x.assign(spectrum.re.begin(), spectrum.re.begin() + static_cast<std::ptrdiff_t>(n));
    points.y.assign(spectrum.negIm.begin(),
                    spectrum.negIm.begin() + static_cast<std::ptrdiff_t>(n));
    return points;
}

std::vector<double> hertzOf(const Spectrum& spectrum, FrequencyUnit unit) {
    if (unit == FrequencyUnit::Hertz) return spectrum.frequency;
    std::vector<double> hertz(spectrum.size());
    std::transform(spectrum.frequency.begin(), spectrum.frequency.end(), hertz.begin(),
                   hertzFrequency);
    return hertz;
}

CurvePoints modulusPoints(const Spectrum& values, std::span<const double> hertz) {
    const std::size_t n = std::min(values.size(), hertz.size());
    CurvePoints points;
    points.x.assign(hertz.begin(), hertz.begin() + static_cast<std::ptrdiff_t>(n));
    points.y.resize(n);
    // hypot: a spectrum with values beyond 1e154 (one multiplied by a large constant) would
    // square to infinity and draw |Z| as inf.
    for (std::size_t i = 0; i < n; ++i) points.y[i] = std::hypot(values.re[i], values.negIm[i]);
    return points;
}

CurvePoints phasePoints(const Spectrum& values, std::span<const double> hertz, double zeroRe) {
    const std::size_t n = std::min(values.size(), hertz.size());
    CurvePoints points;
    points.x.assign(hertz.begin(), hertz.begin() + static_cast<std::ptrdiff_t>(n));
    points.y.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double re = values.re[i] == 0 ? zeroRe : values.re[i];
        points.y[i] = std::atan(values.negIm[i] / re);
    }
    return points;
}

CurvePoints viewPoints(PlotView view, const Spectrum& spectrum, FrequencyUnit unit, double zeroRe) {
    switch (view) {
    case PlotView::Modulus:
        return modulusPoints(spectrum, hertzOf(spectrum, unit));
    case PlotView::Phase:
        return phasePoints(spectrum, hertzOf(spectrum, unit), zeroRe);
    case PlotView::Nyquist:
        break;
    }
    return nyquistPoints(spectrum);
}

CurvePoints fittedViewPoints(PlotView view, const Spectrum& fitted, const Spectrum& experimental) {
    const std::vector<double> hertz = hertzOf(experimental, FrequencyUnit::Angular);
    switch (view) {
    case PlotView::Modulus:
        return modulusPoints(fitted, hertz);
    case PlotView::Phase:
        return phasePoints(fitted, hertz);
    case PlotView::Nyquist:
        break;
    }
    return nyquistPoints(fitted, experimental.size());
}

CurvePoints positiveFrequencies(const CurvePoints& points) {
    CurvePoints shown;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!(points.x[i] > 0)) continue;
        shown.x.push_back(points.x[i]);
        shown.y.push_back(points.y[i]);
    }
    return shown;
}

} // namespace ferinax::core
