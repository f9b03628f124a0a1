#pragma once
// Z-HIT: the modulus of the impedance rebuilt from its phase alone (Ehm et al., Acta Chim. Hung.
// 137 (2000) 145; Schiller et al., Phys. Chem. Chem. Phys. 3 (2001) 374). With x = ln w and the
// phase phi = arg Z smoothed and interpolated by a piecewise cubic,
//     ln|Z|(x_i) = C + (2/pi) integral from x_ref to x_i of phi dx + gamma dphi/dx (x_i),
// gamma = -pi/6, x_ref the highest measured frequency, the integral and the derivative those of
// the cubic itself. C is the weighted mean of ln|Z_measured| less the rest over a window in
// log10 f. Points whose modulus departs from the rebuilt one violate the Kramers-Kronig
// relations (drift, for instance), while the phase is usually the sounder of the two.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/zhit/Smoothing.h"
#include "analysis/zhit/Splines.h"
#include "common/Outcome.h"
#include "data/Spectrum.h"

namespace ferinax::zhit {

enum class WindowShape { Boxcar, Hann };

// The points that set C, over log10 f (f in Hz): centre +- width / 2. The boxcar weighs every
// point inside 1, both ends included; the Hann window weighs cos^2(pi (log10 f - centre) /
// width), which is 0 at the ends. Default: 1 Hz to 1 kHz.
struct OffsetWindow {
    double centre = 1.5; // decades
    double width = 3;    // decades, above 0
    WindowShape shape = WindowShape::Boxcar;

    bool operator==(const OffsetWindow&) const = default;
};

struct ZhitSettings {
    SmoothingSettings smoothing;
    Interpolation interpolation = Interpolation::Makima;
    OffsetWindow window;
    // Rebuild |Y| from the phase of Y = 1/Z; the result is given back as Z.
    bool admittance = false;
    // Try every smoothing with every interpolation, each with its defaults, and keep the pair
    // with the smallest pseudo chi-square; `smoothing` and `interpolation` are then not read.
    bool automatic = false;

    bool operator==(const ZhitSettings&) const = default;
};

// One pair the automatic choice tried: its chi-square, or the reason the data refused it.
struct ZhitCandidate {
    Smoothing smoothing;
    Interpolation interpolation;
    std::optional<double> chiSquare;
    std::string refusal;
};

struct ZhitResult {
    // The settings as analysed: with `automatic`, the chosen pair in place of the given one.
    ZhitSettings settings;
    double offset = 0;    // C, of ln|Z| (of ln|Y| in admittance mode)
    double chiSquare = 0; // sum (dRe^2 + dIm^2) / 10^4
    // The window held no measured point (or only points of weight 0), so every point set C
    // with weight 1.
    bool wholeSpectrumWeighted = false;

    // One entry per point, in the spectrum's order.
    std::vector<double> frequency;       // Hz
    std::vector<double> weight;          // the point's weight in C
    std::vector<double> phase;           // arg Z measured, rad
    std::vector<double> measuredModulus; // |Z| measured
    std::vector<double> smoothedPhase;   // arg Z smoothed, rad
    std::vector<double> modulus;         // |Z| rebuilt
    std::vector<double> re, negIm;       // the rebuilt ReZ and -ImZ
    std::vector<double> dRe;             // 100 (ReZ - ReZ_rebuilt) / |Z|, |Z| measured
    std::vector<double> dIm;             // 100 (ImZ - ImZ_rebuilt) / |Z|, ImZ itself

    // The cubic through the smoothed phase over ln w in ascending order (of Y in admittance
    // mode), from which the modulus is rebuilt between the points too.
    HermiteSpline phaseSpline;
    // With `automatic`: every pair tried, those with a chi-square first, smallest first.
    std::vector<ZhitCandidate> candidates;
};

// Refused, with the reason, for fewer than 5 points, a frequency that is not above 0 or that
// repeats, a point whose |Z| is 0 or not finite, a window without width, and smoothing settings
// the data cannot support. The spectrum (angular frequencies, any order) is not changed.
Outcome<ZhitResult> analyseZhit(const Spectrum& measured, const ZhitSettings& settings = {});

// The rebuilt |Z| at an angular frequency within the measured range, for a curve between the
// points.
double rebuiltModulus(const ZhitResult& result, double omega);

// The words ferinax-cli takes and writes: "none", "savgol", "lowess", "whittaker", "modsinc";
// "makima", "akima", "pchip", "cubic". nullopt for a word it does not know.
std::optional<Smoothing> smoothingNamed(std::string_view name);
std::optional<Interpolation> interpolationNamed(std::string_view name);
const char* smoothingName(Smoothing kind);
const char* interpolationName(Interpolation rule);

// "smoothing = ", "interpolation = " (their words), "offset = ", "chi2 = " ("%.17g"), the header
// "Freq ReZ -ImZ dRe dIm" and one row per point in the spectrum's order: f in Hz, the rebuilt
// ReZ and -ImZ, dRe and dIm in per cent; "%.17g", one space apart, CR LF.
void writeZhitData(std::ostream& out, const ZhitResult& result);

} // namespace ferinax::zhit
