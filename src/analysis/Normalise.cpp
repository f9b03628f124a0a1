#include "analysis/Normalise.h"

#include <cmath>
#include <vector>

#include "analysis/FloatingPointCheck.h"

namespace ferinax {

Status multiplyByConstant(Spectrum& spectrum, double k) {
    Spectrum result = spectrum;
    for (std::size_t i = 0; i < result.size(); ++i) {
        result.negIm[i] = k * spectrum.negIm[i];
        result.re[i] = k * spectrum.re[i];
        if (!allFinite({result.negIm[i], result.re[i]}))
            return fail(atPoint(evaluationMessage(Evaluation::Overflow), i));
    }
    spectrum = std::move(result);
    return {};
}

Status normaliseByZmax(Spectrum& spectrum) {
    const std::size_t N = spectrum.size();
    std::vector<double> theta(N), m(N);
    double mmax = -1e80;
    for (std::size_t i = 0; i < N; ++i) {
        const double R = spectrum.re[i], X = spectrum.negIm[i];
        theta[i] = std::atan(X / (R == 0 ? 1e-7 : R));
        m[i] = std::sqrt(X * X + R * R);
        if (!std::isfinite(m[i])) return fail(atPoint(evaluationMessage(Evaluation::Overflow), i));
        if (m[i] > mmax) mmax = m[i];
    }
    if (N > 0 && mmax == 0) return fail(LargestModulusIsZero);

    Spectrum result = spectrum;
    for (std::size_t i = 0; i < N; ++i) {
        const double scaled = m[i] / mmax;
        result.negIm[i] = std::sin(theta[i]) * scaled;
        result.re[i] = std::cos(theta[i]) * scaled;
    }
    spectrum = std::move(result);
    return {};
}

} // namespace ferinax
