#pragma once
// The linear Kramers-Kronig test: M parallel-RC elements with characteristic frequencies spread
// logarithmically over the measured range are fitted by linear least squares, separately to the
// -ImZ and to the ReZ values; the residuals of the fitted components are shown in percent.

#include <iosfwd>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/Bar.h"
#include "common/Outcome.h"
#include "data/Spectrum.h"

namespace ferinax {

inline constexpr const char* InvalidRatio = "Invalid N/M ratio";
inline constexpr const char* DefaultRatio = "0.5";

// One point of the saved table. A residual is not defined where the measured component is 0.
struct LinearKKRow {
    double frequency;                 // Hz
    std::optional<double> imResidual; // (imCalc - (-ImZ)) * 100 / |-ImZ|
    std::optional<double> reResidual; // (reCalc - ReZ) * 100 / |ReZ|
};

struct LinearKKResult {
    int M = 0;
    std::vector<double> w;      // characteristic angular frequencies, rad/s
    std::vector<double> imCalc; // fitted -ImZ per point
    std::vector<double> reCalc; // fitted ReZ per point
    bool imFitUsedAllSingularValues = true;
    bool reFitUsedAllSingularValues = true;
    std::vector<LinearKKRow> rows; // one per point, in the spectrum's order
    std::vector<Bar> Series1;      // ReZ residuals (right axis), points with a defined residual
    std::vector<Bar> Series2;      // ImZ residuals (left axis), points with a defined residual
};

// M = round(N * r), a half rounded to the even neighbour; kept real, since a typed ratio may ask
// for any count.
double elementCountFor(std::size_t N, double r);

// w[0] and w[M - 1] are the first and last measured angular frequencies exactly; the interior
// values follow by repeated addition (ascending data) or subtraction (descending data) of the
// logarithmic step to a running decimal logarithm. Requires M >= 2.
std::vector<double> characteristicFrequencies(double omegaFirst, double omegaLast, int M);

// Runs the test on the spectrum (angular frequencies) with the ratio as typed ("." decimal
// separator). Fails with "Invalid N/M ratio" when the text does not convert, and with a message
// of its own when the ratio gives fewer than 2 elements or more elements than points. The spectrum
// is not changed.
Outcome<LinearKKResult> linearKKTest(const Spectrum& spectrum, std::string_view ratioText);

// "Save Data": nothing without results; otherwise "Freq dIm dRe" and one line per point with
// the frequency in Hz, the ImZ and the ReZ residual in FileReal form ("Nan" where not defined),
// CR LF line ends.
void writeLinearKKData(std::ostream& out, const LinearKKResult& result);

} // namespace ferinax
