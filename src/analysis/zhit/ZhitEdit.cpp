#include "analysis/zhit/ZhitEdit.h"

#include <cmath>
#include <string>

#include "common/NumberText.h"

namespace ferinax::zhit {
namespace {

constexpr double BoundTolerance = 1e-9;

// The result keeps each point's frequency, phase and modulus as measured, computed exactly as
// here: an edit since the analysis changes at least one of them, even one that keeps the
// frequencies (a constant factor, a subtracted element).
bool madeFrom(const Spectrum& measured, const ZhitResult& result) {
    const std::size_t n = measured.size();
    if (result.frequency.size() != n || result.phase.size() != n ||
        result.measuredModulus.size() != n || result.modulus.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (result.frequency[i] != hertzFrequency(measured.frequency[i]) ||
            result.phase[i] != std::atan2(-measured.negIm[i], measured.re[i]) ||
            result.measuredModulus[i] != std::hypot(measured.re[i], measured.negIm[i]))
            return false;
    return true;
}

} // namespace

Outcome<Spectrum> withRebuiltModulus(const Spectrum& measured, const ZhitResult& result,
                                     double fromHz, double toHz) {
    if (!madeFrom(measured, result))
        return fail("The Z-HIT result belongs to another spectrum: run the analysis again");
    if (!(fromHz > 0 && std::isfinite(toHz) && fromHz <= toHz))
        return fail("Invalid frequency range " + generalFormat(fromHz, 15) + " to " +
                    generalFormat(toHz, 15) +
                    " Hz: both must be above 0, the first not above "
                    "the second");
    const double low = fromHz * (1 - BoundTolerance), high = toHz * (1 + BoundTolerance);
    Spectrum edited = measured;
    bool changed = false;
    for (std::size_t i = 0; i < measured.size(); ++i) {
        const double f = result.frequency[i];
        if (f < low || f > high) continue;
        const double factor = result.modulus[i] / std::hypot(measured.re[i], measured.negIm[i]);
        edited.re[i] = measured.re[i] * factor;
        edited.negIm[i] = measured.negIm[i] * factor;
        changed = true;
    }
    if (!changed)
        return fail("No measured point lies from " + generalFormat(fromHz, 15) + " to " +
                    generalFormat(toHz, 15) + " Hz");
    return edited;
}

Status useRebuiltModulus(Spectrum& spectrum, const ZhitResult& result, double fromHz, double toHz) {
    auto edited = withRebuiltModulus(spectrum, result, fromHz, toHz);
    if (!edited) return fail(edited.message());
    spectrum = std::move(edited).value();
    return {};
}

} // namespace ferinax::zhit
