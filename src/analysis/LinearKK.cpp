#include "analysis/LinearKK.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "analysis/FrequencyCheck.h"
#include "analysis/SvdSolve.h"
#include "analysis/ValueScaling.h"
#include "common/NumberText.h"
#include "data/FileReal.h"

namespace ferinax {
namespace {

// Rounds to the nearest integer, a half to the even neighbour, whatever the rounding mode.
double roundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5) return below + 1;
    if (fraction < 0.5) return below;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

Status checkElementCount(double M, std::size_t N, double r) {
    const std::string counts = std::to_string(N) + " data points at ratio " + generalFormat(r, 15) +
                               " give M = " + generalFormat(M, 15);
    if (M < 2) return fail("Too few time constants: " + counts + "; the test needs at least 2");
    // More elements than points leave both fits underdetermined: they pass through every point
    // and the residuals would show a consistency the data never proved.
    if (M > static_cast<double>(N))
        return fail("Too many time constants: " + counts +
                    "; the test allows at most one per point");
    return {};
}

// Imaginary fit: A[i+1][j+1] = q / (1 + q^2) with q = w_i / w_j, b = -ImZ.
SvdSolution fitImaginary(const Spectrum& spectrum, const std::vector<double>& w, SolverMatrix& a) {
    const int N = static_cast<int>(spectrum.size()), M = static_cast<int>(w.size());
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j < M; ++j) {
            const double q = spectrum.frequency[i] / w[j];
            a(i + 1, j + 1) = q / (1 + q * q);
        }
        a(i + 1, M + 1) = spectrum.negIm[i];
    }
    return svdSolve(a, N, M);
}

// Real fit: a series resistance in column 1, then A[i+1][j+1] = 1 / (1 + q^2) for j >= 1.
SvdSolution fitReal(const Spectrum& spectrum, const std::vector<double>& w, SolverMatrix& a) {
    const int N = static_cast<int>(spectrum.size()), M = static_cast<int>(w.size());
    for (int i = 0; i < N; ++i) {
        a(i + 1, 1) = 1;
        for (int j = 1; j < M; ++j) {
            const double q = spectrum.frequency[i] / w[j];
            a(i + 1, j + 1) = 1 / (1 + q * q);
        }
        a(i + 1, M + 1) = spectrum.re[i];
    }
    return svdSolve(a, N, M);
}

double imaginaryAt(double omega, const std::vector<double>& w, const std::vector<double>& x) {
    double sum = 0;
    for (std::size_t j = 0; j < w.size(); ++j) {
        // The weight q / (q^2 + 1) is at most 1/2: taken first, it keeps q * x from overflowing
        // for a spectrum near the largest doubles, whose fitted values are finite.
        const double q = omega / w[j];
        sum += q / (q * q + 1) * x[j + 1];
    }
    return sum;
}

double realAt(double omega, const std::vector<double>& w, const std::vector<double>& x) {
    double sum = x[1];
    for (std::size_t j = 1; j < w.size(); ++j) {
        const double q = omega / w[j];
        sum += x[j + 1] / (q * q + 1);
    }
    return sum;
}

// (calculated - measured) * 100 / |measured|; not defined for a measured value of 0.
std::optional<double> residual(double calculated, double measured) {
    if (measured == 0) return std::nullopt;
    return (calculated - measured) * 100 / std::abs(measured);
}

// The residuals of the fitted values against the measured ones, both as the fits saw them.
void collectResiduals(const Spectrum& spectrum, const std::vector<double>& imCalc,
                      const std::vector<double>& reCalc, LinearKKResult& result) {
    for (std::size_t i = 0; i < spectrum.size(); ++i) {
        const double f = hertzFrequency(spectrum.frequency[i]);
        result.rows.push_back(
            {f, residual(imCalc[i], spectrum.negIm[i]), residual(reCalc[i], spectrum.re[i])});
    }
    for (const LinearKKRow& row : result.rows)
        if (row.reResidual) result.Series1.push_back({row.frequency, *row.reResidual});
    for (const LinearKKRow& row : result.rows)
        if (row.imResidual) result.Series2.push_back({row.frequency, *row.imResidual});
}

} // namespace

double elementCountFor(std::size_t N, double r) {
    return roundHalfEven(static_cast<double>(N) * r);
}

std::vector<double> characteristicFrequencies(double omegaFirst, double omegaLast, int M) {
    assert(M >= 2);
    const double omegaMin = std::min(omegaFirst, omegaLast);
    const double omegaMax = std::max(omegaFirst, omegaLast);
    const double delta = (std::log10(omegaMax) - std::log10(omegaMin)) / (M - 1);
    std::vector<double> w(M);
    w[0] = omegaFirst;
    w[M - 1] = omegaLast;
    if (omegaFirst > omegaLast) {
        double exponent = std::log10(omegaMax);
        for (int i = 1; i <= M - 2; ++i) w[i] = std::pow(10.0, exponent -= delta);
    } else {
        double exponent = std::log10(omegaMin);
        for (int i = 1; i <= M - 2; ++i) w[i] = std::pow(10.0, exponent += delta);
    }
    return w;
}

Outcome<LinearKKResult> linearKKTest(const Spectrum& spectrum, std::string_view ratioText) {
    const auto r = parseReal(ratioText);
    if (!r) return fail(InvalidRatio);
    if (auto frequencies = checkPositiveFrequencies(spectrum, "Linear KK test"); !frequencies)
        return fail(frequencies.message());
    const std::size_t N = spectrum.size();
    const double count = elementCountFor(N, *r);
    if (auto checked = checkElementCount(count, N, *r); !checked) return fail(checked.message());

    LinearKKResult result;
    result.M = static_cast<int>(count);
    result.w =
        characteristicFrequencies(spectrum.frequency.front(), spectrum.frequency.back(), result.M);
    const int exponent = valueExponent(spectrum);
    const Spectrum scaled = withValuesScaled(spectrum, -exponent);
    SolverMatrix a = SolverMatrix::Zero(static_cast<Eigen::Index>(N) + 1, result.M + 2);
    const SvdSolution im = fitImaginary(scaled, result.w, a);
    const SvdSolution re = fitReal(scaled, result.w, a);
    result.imFitUsedAllSingularValues = im.allSingularValuesUsed;
    result.reFitUsedAllSingularValues = re.allSingularValuesUsed;
    std::vector<double> imCalc, reCalc;
    for (std::size_t i = 0; i < N; ++i) {
        imCalc.push_back(imaginaryAt(scaled.frequency[i], result.w, im.x));
        reCalc.push_back(realAt(scaled.frequency[i], result.w, re.x));
        result.imCalc.push_back(std::ldexp(imCalc.back(), exponent));
        result.reCalc.push_back(std::ldexp(reCalc.back(), exponent));
    }
    collectResiduals(scaled, imCalc, reCalc, result);
    return result;
}

void writeLinearKKData(std::ostream& out, const LinearKKResult& result) {
    if (result.rows.empty()) return;
    const auto text = [](const std::optional<double>& value) {
        return FileReal(value.value_or(std::numeric_limits<double>::quiet_NaN()));
    };
    out << "Freq dIm dRe\r\n";
    for (const LinearKKRow& row : result.rows)
        out << FileReal(row.frequency) << ' ' << text(row.imResidual) << ' ' << text(row.reResidual)
            << "\r\n";
}

} // namespace ferinax
