#include "analysis/AutoLinearKK.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "analysis/FrequencyCheck.h"
#include "analysis/ValueScaling.h"
#include "common/NumberText.h"
#include "data/FileReal.h"

namespace ferinax {
namespace {

std::string realText(double value) {
    return generalFormat(value, 15);
}

Status checkOptions(const AutoLinearKKOptions& options) {
    if (!(options.c > 0 && options.c <= 1))
        return fail("Invalid c = " + realText(options.c) + ": it must lie in (0, 1]");
    if (options.maxM < 1)
        return fail("Invalid maximum M = " + std::to_string(options.maxM) +
                    ": it must be at least 1");
    return {};
}

// Every point is divided by its |Z|, and the time constants come from the logarithms of the
// frequencies: both must be finite and above 0.
Status checkSpectrum(const Spectrum& spectrum) {
    if (spectrum.size() < 3)
        return fail("Too few data points for the automatic Linear KK test: " +
                    std::to_string(spectrum.size()) + "; it needs at least 3");
    if (auto frequencies = checkPositiveFrequencies(spectrum, "automatic Linear KK test");
        !frequencies)
        return frequencies;
    for (std::size_t i = 0; i < spectrum.size(); ++i) {
        const std::string point = std::to_string(i + 1);
        const double modulus = std::hypot(spectrum.re[i], spectrum.negIm[i]);
        if (!(modulus > 0 && std::isfinite(modulus) && std::isfinite(1 / modulus)))
            return fail("Invalid impedance at point " + point + ": |Z| = " + realText(modulus) +
                        "; the automatic Linear KK test divides every point by |Z|");
    }
    return {};
}

void collectResiduals(const Spectrum& spectrum, AutoLinearKKResult& result) {
    double sum = 0;
    for (std::size_t i = 0; i < spectrum.size(); ++i) {
        const double omega = spectrum.frequency[i];
        const double re = spectrum.re[i], im = -spectrum.negIm[i];
        const std::complex<double> fitted = result.model.impedance(omega);
        const double modulus = std::hypot(re, im);
        const double dRe = 100 * (re - fitted.real()) / modulus;
        const double dIm = 100 * (im - fitted.imag()) / modulus;
        result.frequency.push_back(hertzFrequency(omega));
        result.dRe.push_back(dRe);
        result.dIm.push_back(dIm);
        sum += dRe * dRe + dIm * dIm;
    }
    result.chiSquare = sum / 1e4;
}

// The coefficients of a model fitted to data divided by 2^exponent, in the data's own units.
void scaleModel(VoigtModel& model, int exponent) {
    model.R0 = std::ldexp(model.R0, exponent);
    model.L = std::ldexp(model.L, exponent);
    if (model.inverseC) model.inverseC = std::ldexp(*model.inverseC, exponent);
    for (double& R : model.R) R = std::ldexp(R, exponent);
}

} // namespace

Outcome<AutoLinearKKOptions> autoLinearKKOptions(std::string_view cText, std::string_view maxMText,
                                                 bool capacitance) {
    const auto c = parseReal(cText);
    if (!c) return fail("Invalid c: '" + std::string(cText) + "' is not a number");
    const auto maxM = parseInteger(maxMText);
    if (!maxM)
        return fail("Invalid maximum M: '" + std::string(maxMText) + "' is not a whole number");
    const AutoLinearKKOptions options{*c, *maxM, capacitance};
    if (auto checked = checkOptions(options); !checked) return fail(checked.message());
    return options;
}

Outcome<AutoLinearKKResult> autoLinearKKTest(const Spectrum& spectrum,
                                             const AutoLinearKKOptions& options) {
    if (auto checked = checkOptions(options); !checked) return fail(checked.message());
    if (auto checked = checkSpectrum(spectrum); !checked) return fail(checked.message());

    AutoLinearKKResult result;
    // At most one time constant per point: with N >= 3 the M + 3 unknowns then never outnumber
    // the 2N measured values.
    result.maximumM = static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(options.maxM), spectrum.size()));
    // The fit is linear in the data: on the data divided by a power of two near the largest value
    // it gives the same residuals and mu bit for bit, and the fitted impedance of a spectrum near
    // the largest doubles does not overflow.
    const int exponent = valueExponent(spectrum);
    const Spectrum scaled = withValuesScaled(spectrum, -exponent);
    VoigtKKFitter fitter(scaled, options.capacitance);
    for (int M = 1;; ++M) {
        result.M = M;
        result.model = fitter.fit(M);
        result.mu = resistanceMu(result.model.R);
        result.muByM.push_back(result.mu);
        if (result.mu <= options.c || M == result.maximumM) break;
    }
    collectResiduals(scaled, result);
    scaleModel(result.model, exponent);
    return result;
}

void writeAutoLinearKKData(std::ostream& out, const AutoLinearKKResult& result) {
    out << "M = " << result.M << "\r\n";
    out << "mu = " << g17(result.mu) << "\r\n";
    out << "chi2 = " << g17(result.chiSquare) << "\r\n";
    out << "Freq dRe dIm\r\n";
    for (std::size_t i = 0; i < result.frequency.size(); ++i)
        out << FileReal(result.frequency[i]) << ' ' << FileReal(result.dRe[i]) << ' '
            << FileReal(result.dIm[i]) << "\r\n";
}

} // namespace ferinax
