#include "analysis/ValueScaling.h"

#include <algorithm>
#include <cmath>

namespace ferinax {

int valueExponent(const Spectrum& spectrum) {
    double largest = 0;
    for (std::size_t i = 0; i < spectrum.size(); ++i)
        largest = std::max({largest, std::abs(spectrum.re[i]), std::abs(spectrum.negIm[i])});
    if (!(largest > 0) || !std::isfinite(largest)) return 0;
    return std::ilogb(largest);
}

Spectrum withValuesScaled(Spectrum spectrum, int exponent) {
    for (double& re : spectrum.re) re = std::ldexp(re, exponent);
    for (double& negIm : spectrum.negIm) negIm = std::ldexp(negIm, exponent);
    return spectrum;
}

double percentDifference(double a, double b, double m) {
    const int k = std::ilogb(m);
    return (std::ldexp(a, -k) - std::ldexp(b, -k)) * 100 / std::ldexp(m, -k);
}

} // namespace ferinax
