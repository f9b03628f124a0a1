#pragma once
// The Log-KK test: the logarithm of |Z| is rebuilt from the phase angle alone by integrating the
// phase over ln w, adding a correction proportional to the phase's slope and taking the
// integration constant from the points where the phase is flat; the rebuilt modulus is compared
// with the measured one point by point.

#include <iosfwd>
#include <optional>
#include <vector>

#include "analysis/Bar.h"
#include "common/Outcome.h"
#include "data/Spectrum.h"

namespace ferinax {

inline constexpr const char* LogKKTooFewPoints = "The Log-KK test needs at least 2 data points";

// The working vectors, all in the working order from the highest to the lowest frequency.
struct LogKKWorking {
    std::vector<double> x;     // ln w
    std::vector<double> theta; // arctan(-ImZ / ReZ), rad
    std::vector<double> re;    // ReZ
    std::vector<double> im;    // -ImZ
    std::vector<double> w;     // w, rad/s
    std::vector<double> s;     // d theta / d ln w
    std::vector<double> I;     // the integrated logarithmic modulus, slope correction applied
    double A = 0;              // the integration constant
};

// One line of the saved table: working points 1 ... N - 1. A residual is not defined where the
// measured modulus is 0.
struct LogKKRow {
    double frequency;               // Hz
    std::optional<double> residual; // (measured - rebuilt) * 100 / measured
};

struct LogKKResult {
    LogKKWorking working;
    std::vector<LogKKRow> rows;
    std::vector<Bar> Series3; // the residuals with a defined value, in working order
    Bar Series5{};            // the marker at the highest frequency, value 1
};

// The phase of one point; a point with ReZ = 0 takes +-pi/2 by the sign of -ImZ, 0 when both
// components are 0.
double phaseAngle(double re, double negIm);

// Runs the test on the spectrum (angular frequencies), stored in either order. Fails with fewer
// than 2 points. The spectrum is not changed.
Outcome<LogKKResult> logKKTest(const Spectrum& spectrum);

// "Save Data": nothing without results; otherwise "Freq d|Z|" and one line per working point
// 1 ... N - 1 with the frequency in Hz and the residual in FileReal form ("Nan" where not
// defined), CR LF line ends. The marker is not written.
void writeLogKKData(std::ostream& out, const LogKKResult& result);

} // namespace ferinax
