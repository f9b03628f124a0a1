#include "core/suggest/SpectrumFeatures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "analysis/drt/DrtAnalysis.h"

namespace ferinax::core::suggest {
namespace {

// A resistance the data put at or below 0 still needs a positive start: a thousandth of the
// largest modulus stands for "small".
constexpr double SmallShare = 1e-3;

std::vector<std::size_t> byFrequency(const Spectrum& s) {
    std::vector<std::size_t> order(s.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&s](std::size_t a, std::size_t b) { return s.frequency[a] < s.frequency[b]; });
    return order;
}

SpectrumRange rangeOf(const Spectrum& s, const std::vector<std::size_t>& order) {
    SpectrumRange range;
    range.omegaMin = s.frequency[order.front()];
    range.omegaMax = s.frequency[order.back()];
    range.modulusMin = range.modulusMax = std::hypot(s.re[0], s.negIm[0]);
    for (std::size_t k = 0; k < s.size(); ++k) {
        const double modulus = std::hypot(s.re[k], s.negIm[k]);
        range.modulusMin = std::min(range.modulusMin, modulus);
        range.modulusMax = std::max(range.modulusMax, modulus);
    }
    return range;
}

// From the top down, the first pair of neighbours where -ImZ changes sign gives the intercept
// by linear interpolation; without one, ReZ at the highest frequency.
double highIntercept(const Spectrum& s, const std::vector<std::size_t>& order) {
    for (std::size_t j = order.size() - 1; j > 0; --j) {
        const std::size_t hi = order[j], lo = order[j - 1];
        if ((s.negIm[hi] <= 0) != (s.negIm[lo] <= 0)) {
            const double t = s.negIm[lo] / (s.negIm[lo] - s.negIm[hi]);
            return s.re[lo] + t * (s.re[hi] - s.re[lo]);
        }
    }
    return s.re[order.back()];
}

std::vector<Relaxation> relaxationsOf(const Spectrum& s) {
    drt::DrtSettings settings;
    settings.options.inductance =
        std::any_of(s.negIm.begin(), s.negIm.end(), [](double v) { return v < 0; });
    const auto analysis = drt::analyseDrt(s, settings);
    std::vector<Relaxation> peaks;
    if (!analysis) return peaks;
    for (const drt::DrtPeak& peak : analysis->curve.peaks)
        if (peak.R > 0) peaks.push_back({peak.tau, peak.R, zarcExponent(peak.gamma, peak.R)});
    return peaks;
}

} // namespace

double zarcExponent(double height, double R) {
    return 1 - 2 * std::atan(R / (2 * std::numbers::pi * height)) / std::numbers::pi;
}

SpectrumFeatures featuresOf(const Spectrum& s) {
    SpectrumFeatures f;
    const std::vector<std::size_t> order = byFrequency(s);
    f.range = rangeOf(s, order);
    const double small = SmallShare * f.range.modulusMax;
    const std::size_t low = order.front(), high = order.back();

    const double intercept = highIntercept(s, order);
    f.seriesResistance = intercept > 0 ? intercept : small;
    const double polarisation = s.re[low] - f.seriesResistance;
    f.polarisation = polarisation > 0 ? polarisation : small;
    const double lowReactance = s.negIm[low] > 0 ? s.negIm[low] : f.range.modulusMin;
    f.lowCapacitance = 1 / (f.range.omegaMin * lowReactance);
    f.lowWarburg = lowReactance * std::sqrt(f.range.omegaMin);
    f.inductance = s.negIm[high] < 0 ? -s.negIm[high] / f.range.omegaMax : 0;
    f.peaks = relaxationsOf(s);
    return f;
}

} // namespace ferinax::core::suggest
