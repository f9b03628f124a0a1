#pragma once
// Goodness of fit: the five sums of squared deviations between the measured and the fitted
// spectrum, the statistics lines and the 2 % deviation warning.

#include <array>
#include <string>

#include "fit/FitEngine.h"

namespace ferinax {

inline constexpr const char* StatisticsHeading = "Statistics of the model:";
inline constexpr const char* DeviationWarning =
    "The relative deviation of the calculated spectrum from the measured data exceeds 2%";
inline constexpr const char* WarningCaption = "Warning:";

// Adds one point's deviations (measured re, negIm against fitted). A point with Re^2 + Im^2 = 0
// is left out of the amplitude sum, one with Re^2 = 0 or Im^2 = 0 out of the parametric sum;
// skipped points still count in N.
void Accumulate(FitSums& sums, double re, double negIm, double fittedRe, double fittedNegIm);

// Each sum divided by the degrees of freedom N - P.
FitSums dividedSums(const FitSums& sums, int N, int P);

// Memo1 lines 1 to 5 of divided sums, in the short number format with the locale's separator.
std::array<std::string, 5> statisticsLines(const FitSums& divided, char decimalSeparator);

// The figure of the weighting (its divided sum): what the error search holds against.
double referenceFigure(const FitSums& divided, Weighting weighting);

// Whether the warning shows: the amplitude figure for "Unweighted" and "Amplitude", the
// parametric figure for "Parametric", not at or below (2 %)^2.
bool deviationExceeds2Percent(const FitSums& divided, Weighting weighting);

// u = P * 0.999 / (N - P): the relative rise of the figure that bounds a parameter's error.
double ErrorThreshold(int N, int P);

} // namespace ferinax
