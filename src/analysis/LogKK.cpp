#include "analysis/LogKK.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

#include "analysis/FrequencyCheck.h"
#include "data/FileReal.h"

namespace ferinax {
namespace {

constexpr double HalfPi = static_cast<double>(Pi / 2);
constexpr double TwoOverPi = static_cast<double>(2 / Pi);
constexpr double NotDefined = std::numeric_limits<double>::quiet_NaN();

// Working point i is stored point i when the spectrum runs from high to low frequency, and
// stored point N - 1 - i otherwise (ascending, or equal ends).
LogKKWorking workingOrder(const Spectrum& spectrum) {
    const std::size_t N = spectrum.size();
    const bool ascending = spectrum.frequency.front() <= spectrum.frequency.back();
    LogKKWorking v;
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t k = ascending ? N - 1 - i : i;
        v.x.push_back(std::log(spectrum.frequency[k]));
        v.theta.push_back(phaseAngle(spectrum.re[k], spectrum.negIm[k]));
        v.re.push_back(spectrum.re[k]);
        v.im.push_back(spectrum.negIm[k]);
        v.w.push_back(spectrum.frequency[k]);
    }
    return v;
}

// The trapezoidal integral I_i = (2/pi) sum_{j<i} (x_{j+1} - x_j) (theta_{j+1} + theta_j) / 2,
// kept as a running sum, and the central slopes; then the end values.
void integrateAndSlope(LogKKWorking& v) {
    const std::size_t N = v.x.size();
    v.I.assign(N, 0.0);
    v.s.assign(N, 0.0);
    double sum = 0;
    for (std::size_t i = 1; i < N; ++i) {
        sum += (v.x[i] - v.x[i - 1]) * (v.theta[i] + v.theta[i - 1]) / 2;
        v.I[i] = TwoOverPi * sum;
        if (i + 1 < N)
            v.s[i] =
                (v.theta[i + 1] - v.theta[i - 1]) / ((v.x[i + 1] - v.x[i]) + (v.x[i] - v.x[i - 1]));
    }
    v.s[0] = (v.theta[1] - v.theta[0]) / (v.x[1] - v.x[0]);
    v.s[N - 1] = v.s[N - 2];
    v.I[0] = v.I[1];
}

double modulus(const LogKKWorking& v, std::size_t i) {
    return std::hypot(v.re[i], v.im[i]);
}

// The sums below take the moduli divided by a power of two near the largest: the scaling is
// exact, so every result keeps its bits, and a spectrum near the largest doubles does not overflow
// them into inf - inf, nor one of subnormal values underflow them. Returns its exponent.
int modulusExponent(const LogKKWorking& v) {
    double largest = 0;
    for (std::size_t i = 0; i < v.x.size(); ++i) largest = std::max(largest, modulus(v, i));
    if (!(largest > 0) || !std::isfinite(largest)) return 0;
    return std::ilogb(largest);
}

double scaledModulus(const LogKKWorking& v, std::size_t i, int exponent) {
    return std::ldexp(modulus(v, i), -exponent);
}

// A = sum g_i m_i / exp(|I_i|) / sum g_i with g_i = 1 / exp(|500 s_i|): the points where the
// phase is flat set the constant. Returned divided by 2^exponent.
double scaledIntegrationConstant(const LogKKWorking& v, int exponent) {
    double weighted = 0, weights = 0;
    for (std::size_t i = 0; i < v.x.size(); ++i) {
        const double g = 1 / std::exp(std::abs(500 * v.s[i]));
        weighted += g * scaledModulus(v, i, exponent) / std::exp(std::abs(v.I[i]));
        weights += g;
    }
    return weighted / weights;
}

void collectResiduals(const LogKKWorking& v, int exponent, double scaledA, LogKKResult& result) {
    for (std::size_t i = 1; i < v.x.size(); ++i) {
        const double m = scaledModulus(v, i, exponent);
        const double c = scaledA * std::exp(std::abs(v.I[i]));
        LogKKRow row{hertzFrequency(v.w[i]), std::nullopt};
        if (m != 0) row.residual = (m - c) * 100 / m;
        result.rows.push_back(row);
        if (row.residual) result.Series3.push_back({row.frequency, *row.residual});
    }
    result.Series5 = {hertzFrequency(v.w[0]), 1};
}

} // namespace

double phaseAngle(double re, double negIm) {
    if (re != 0) return std::atan(negIm / re);
    if (negIm > 0) return HalfPi;
    if (negIm < 0) return -HalfPi;
    return 0;
}

Outcome<LogKKResult> logKKTest(const Spectrum& spectrum) {
    if (spectrum.size() < 2) return fail(LogKKTooFewPoints);
    if (auto frequencies = checkPositiveFrequencies(spectrum, "Log-KK test"); !frequencies)
        return fail(frequencies.message());
    LogKKResult result;
    LogKKWorking& v = result.working;
    v = workingOrder(spectrum);
    integrateAndSlope(v);
    const int exponent = modulusExponent(v);
    const double scaledA = scaledIntegrationConstant(v, exponent);
    v.A = std::ldexp(scaledA, exponent);
    for (std::size_t i = 0; i < v.I.size(); ++i) v.I[i] -= 0.45 * v.s[i];
    collectResiduals(v, exponent, scaledA, result);
    return result;
}

void writeLogKKData(std::ostream& out, const LogKKResult& result) {
    if (result.rows.empty()) return;
    out << "Freq d|Z|\r\n";
    for (const LogKKRow& row : result.rows)
        out << FileReal(row.frequency) << ' ' << FileReal(row.residual.value_or(NotDefined))
            << "\r\n";
}

} // namespace ferinax
