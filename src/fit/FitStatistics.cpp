/*
 * Turns the deviations of a fit into its statistics. Accumulate takes one point at a time into
 * sums that start at zero, dividedSums scales them once after the last point, and the text lines,
 * the reference figure and the warning all read the divided sums.
 */
#include "fit/FitStatistics.h"

#include "common/NumberText.h"

namespace ferinax {

void Accumulate(FitSums& sums, double re, double negIm, double fittedRe, double fittedNegIm) {
    const double dRe = re - fittedRe;
    const double dIm = negIm - fittedNegIm;
    const double re2 = re * re, im2 = negIm * negIm;
    sums.complex += dRe * dRe + dIm * dIm;
    if (re2 + im2 != 0) sums.amplitude += (dRe * dRe + dIm * dIm) / (re2 + im2);
    if (re2 != 0 && im2 != 0) sums.parametric += dRe * dRe / re2 + dIm * dIm / im2;
    sums.imaginary += dIm * dIm;
    sums.real += dRe * dRe;
}

FitSums dividedSums(const FitSums& sums, int N, int P) {
    // N has to exceed P, as N = P makes the divisor 0. With 50 points and 4 parameters it is 46.
    const double freedom = N - P;
    return {sums.complex / freedom, sums.imaginary / freedom, sums.real / freedom,
            sums.parametric / freedom, sums.amplitude / freedom};
}

std::array<std::string, 5> statisticsLines(const FitSums& divided, char decimalSeparator) {
    auto line = [&](const char* label, double value) {
        return label + shortNumber(value, decimalSeparator);
    };
    return {
        line("r^2 (complex) = ", divided.complex), line("r^2 (Z** values) = ", divided.imaginary),
        line("r^2 (Z* values) = ", divided.real), line("r^2 (parametric) = ", divided.parametric),
        line("r^2 (amplitude) = ", divided.amplitude)};
}

double referenceFigure(const FitSums& divided, Weighting weighting) {
    switch (weighting) {
    case Weighting::Unweighted:
        return divided.complex;
    case Weighting::Amplitude:
        return divided.amplitude;
    case Weighting::Parametric:
        return divided.parametric;
    }
    return divided.amplitude;
}

bool deviationExceeds2Percent(const FitSums& divided, Weighting weighting) {
    const double figure =
        weighting == Weighting::Parametric ? divided.parametric : divided.amplitude;
    // Written as a negation so that a NaN figure also raises the warning.
    return !(figure <= 4e-4);
}

double ErrorThreshold(int N, int P) {
    // For N = 50 and P = 4 this gives 3.996 / 46, about 0.087.
    return P * 0.999 / (N - P);
}

} // namespace ferinax
