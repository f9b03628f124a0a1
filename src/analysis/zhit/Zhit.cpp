#include "analysis/zhit/Zhit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <string>

#include "analysis/FrequencyCheck.h"
#include "analysis/ValueScaling.h"
#include "common/NumberText.h"

namespace ferinax::zhit {
namespace {

using std::numbers::pi;

// The weight of the phase's slope in the second-order approximation.
constexpr double Gamma = -pi / 6;
// A point on a window's edge stays inside although the edge, centre +- width / 2, is rounded.
constexpr double EdgeTolerance = 1e-9; // decades

constexpr Smoothing AllSmoothings[] = {Smoothing::None, Smoothing::SavitzkyGolay, Smoothing::Lowess,
                                       Smoothing::Whittaker, Smoothing::ModifiedSinc};
constexpr Interpolation AllInterpolations[] = {Interpolation::Makima, Interpolation::Akima,
                                               Interpolation::Pchip, Interpolation::Cubic};

std::string realText(double value) {
    return generalFormat(value, 15);
}

// The measured spectrum in ascending frequency, as the analysis reads it.
struct Ascending {
    std::vector<std::size_t> index; // index[k]: the spectrum's point at the k-th lowest w
    std::vector<double> x;          // ln w
    std::vector<double> phase;      // arg Z, or arg Y = -arg Z
    std::vector<double> lnModulus;  // ln|Z|, or ln|Y| = -ln|Z|
    std::vector<double> weight;     // in C
    bool wholeSpectrum = false;
};

Status checkSpectrum(const Spectrum& s) {
    if (s.size() < 5)
        return fail("Too few data points for Z-HIT: " + std::to_string(s.size()) +
                    "; it needs at least 5");
    if (auto frequencies = checkPositiveFrequencies(s, "Z-HIT analysis"); !frequencies)
        return frequencies;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double modulus = std::hypot(s.re[i], s.negIm[i]);
        if (!(modulus > 0 && std::isfinite(modulus)))
            return fail("Invalid impedance at point " + std::to_string(i + 1) + ": |Z| = " +
                        realText(modulus) + "; Z-HIT takes the logarithm of |Z| of every point");
    }
    return {};
}

Status checkWindow(const OffsetWindow& w) {
    if (!std::isfinite(w.centre))
        return fail("The window's centre must be a number of decades, not " + realText(w.centre));
    if (!(w.width > 0 && std::isfinite(w.width)))
        return fail("The window's width must be above 0 decades, not " + realText(w.width));
    return {};
}

double windowWeight(const OffsetWindow& w, double hertz) {
    const double u = std::log10(hertz) - w.centre;
    if (w.shape == WindowShape::Boxcar) return std::abs(u) <= w.width / 2 + EdgeTolerance;
    if (std::abs(u) >= w.width / 2) return 0;
    const double c = std::cos(pi * u / w.width);
    return c * c;
}

Outcome<Ascending> ascending(const Spectrum& s, const ZhitSettings& settings) {
    Ascending a;
    a.index.resize(s.size());
    std::iota(a.index.begin(), a.index.end(), std::size_t{0});
    std::stable_sort(a.index.begin(), a.index.end(),
                     [&](std::size_t i, std::size_t j) { return s.frequency[i] < s.frequency[j]; });
    for (std::size_t k = 0; k + 1 < a.index.size(); ++k) {
        const std::size_t i = a.index[k], j = a.index[k + 1];
        if (s.frequency[i] == s.frequency[j])
            return fail("Repeated frequency at points " + std::to_string(std::min(i, j) + 1) +
                        " and " + std::to_string(std::max(i, j) + 1) + ": " +
                        realText(hertzFrequency(s.frequency[i])) +
                        " Hz; Z-HIT integrates over frequency and needs each one once");
    }
    const double sign = settings.admittance ? -1.0 : 1.0;
    double weights = 0;
    for (std::size_t i : a.index) {
        a.x.push_back(std::log(s.frequency[i]));
        a.phase.push_back(sign * std::atan2(-s.negIm[i], s.re[i]));
        a.lnModulus.push_back(sign * std::log(std::hypot(s.re[i], s.negIm[i])));
        a.weight.push_back(windowWeight(settings.window, hertzFrequency(s.frequency[i])));
        weights += a.weight.back();
    }
    if (!(weights > 0)) {
        a.wholeSpectrum = true;
        a.weight.assign(a.weight.size(), 1.0);
    }
    return a;
}

// The rebuilt spectrum from the smoothed phase (ascending, of Z or Y) by one interpolation.
ZhitResult rebuild(const Spectrum& measured, const Ascending& a, const ZhitSettings& settings,
                   const std::vector<double>& smoothed) {
    ZhitResult r;
    r.settings = settings;
    r.wholeSpectrumWeighted = a.wholeSpectrum;
    r.phaseSpline = interpolate(settings.interpolation, a.x, smoothed);
    const std::size_t n = a.x.size();
    const double top = r.phaseSpline.integralFromStart(a.x[n - 1]);
    std::vector<double> partial(n);
    double weighted = 0, weights = 0;
    for (std::size_t k = 0; k < n; ++k) {
        partial[k] = 2 / pi * (r.phaseSpline.integralFromStart(a.x[k]) - top) +
                     Gamma * r.phaseSpline.slopes()[k];
        weighted += a.weight[k] * (a.lnModulus[k] - partial[k]);
        weights += a.weight[k];
    }
    r.offset = weighted / weights;

    const std::size_t N = measured.size();
    for (auto* v : {&r.frequency, &r.weight, &r.phase, &r.measuredModulus, &r.smoothedPhase,
                    &r.modulus, &r.re, &r.negIm, &r.dRe, &r.dIm})
        v->resize(N);
    const double sign = settings.admittance ? -1.0 : 1.0;
    double sum = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = a.index[k];
        const double phase = sign * smoothed[k];
        const double modulus = std::exp(sign * (r.offset + partial[k]));
        const double measuredModulus = std::hypot(measured.re[i], measured.negIm[i]);
        r.frequency[i] = hertzFrequency(measured.frequency[i]);
        r.weight[i] = a.weight[k];
        r.phase[i] = sign * a.phase[k];
        r.measuredModulus[i] = measuredModulus;
        r.smoothedPhase[i] = phase;
        r.modulus[i] = modulus;
        r.re[i] = modulus * std::cos(phase);
        r.negIm[i] = -modulus * std::sin(phase);
        r.dRe[i] = percentDifference(measured.re[i], r.re[i], measuredModulus);
        r.dIm[i] = percentDifference(r.negIm[i], measured.negIm[i], measuredModulus);
        sum += r.dRe[i] * r.dRe[i] + r.dIm[i] * r.dIm[i];
    }
    r.chiSquare = sum / 1e4;
    return r;
}

// Every pair with its defaults; the smoothing is computed once for its four interpolations.
ZhitResult chooseAutomatically(const Spectrum& measured, const Ascending& a,
                               const ZhitSettings& settings) {
    std::optional<ZhitResult> best;
    std::vector<ZhitCandidate> tried;
    for (Smoothing kind : AllSmoothings) {
        ZhitSettings candidate = settings;
        candidate.smoothing = defaultSmoothing(kind);
        const Status usable = checkSmoothing(candidate.smoothing, a.x.size());
        const std::vector<double> smoothed =
            usable ? smooth(candidate.smoothing, a.x, a.phase) : std::vector<double>{};
        for (Interpolation rule : AllInterpolations) {
            if (!usable) {
                tried.push_back({kind, rule, std::nullopt, usable.message()});
                continue;
            }
            candidate.interpolation = rule;
            ZhitResult r = rebuild(measured, a, candidate, smoothed);
            tried.push_back({kind, rule, r.chiSquare, {}});
            if (!best || r.chiSquare < best->chiSquare) best = std::move(r);
        }
    }
    // Ranked by chi-square; the refused after them, in the order tried.
    std::stable_sort(tried.begin(), tried.end(),
                     [](const ZhitCandidate& p, const ZhitCandidate& q) {
                         const bool pRanked = p.chiSquare && !std::isnan(*p.chiSquare);
                         const bool qRanked = q.chiSquare && !std::isnan(*q.chiSquare);
                         if (pRanked != qRanked) return pRanked;
                         return pRanked && *p.chiSquare < *q.chiSquare;
                     });
    // No smoothing always suits 5 points or more, so `best` is set.
    best->candidates = std::move(tried);
    return std::move(*best);
}

// Near the largest doubles the rebuilt modulus can lie beyond them; it is not shown as inf.
Outcome<ZhitResult> withinRange(ZhitResult result) {
    for (double modulus : result.modulus)
        if (!std::isfinite(modulus))
            return fail("The rebuilt modulus is beyond the largest number: the spectrum's values "
                        "are too large");
    return result;
}

} // namespace

Outcome<ZhitResult> analyseZhit(const Spectrum& measured, const ZhitSettings& settings) {
    if (auto checked = checkSpectrum(measured); !checked) return fail(checked.message());
    if (auto checked = checkWindow(settings.window); !checked) return fail(checked.message());
    if (!settings.automatic) {
        if (auto checked = checkSmoothing(settings.smoothing, measured.size()); !checked)
            return fail(checked.message());
    }
    auto a = ascending(measured, settings);
    if (!a) return fail(a.message());
    if (settings.automatic) return withinRange(chooseAutomatically(measured, *a, settings));
    return withinRange(rebuild(measured, *a, settings, smooth(settings.smoothing, a->x, a->phase)));
}

double rebuiltModulus(const ZhitResult& result, double omega) {
    const HermiteSpline& s = result.phaseSpline;
    const double x = std::log(omega);
    const double lnModulus =
        result.offset + 2 / pi * (s.integralFromStart(x) - s.integralFromStart(s.knots().back())) +
        Gamma * s.derivative(x);
    return std::exp(result.settings.admittance ? -lnModulus : lnModulus);
}

} // namespace ferinax::zhit
