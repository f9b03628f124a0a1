#include "core/OtherPlots.h"

#include <cmath>

namespace ferinax::core {

namespace {

constexpr const char* LogFrequency = "log(Frequency, Hz)";
constexpr const char* ArithmeticError = "error: Division by zero";

void add(CurvePoints& curve, double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    curve.x.push_back(x);
    curve.y.push_back(y);
}

// Reads a point and returns false when the representation stops with a message.
using PointRule = bool (*)(OtherPlotData&, double omega, double re, double negIm);

bool imZ(OtherPlotData& d, double omega, double, double negIm) {
    add(d.left, std::log10(hertzFrequency(omega)), negIm);
    return true;
}

bool reZ(OtherPlotData& d, double omega, double re, double) {
    add(d.left, std::log10(hertzFrequency(omega)), re);
    return true;
}

bool imY(OtherPlotData& d, double omega, double, double negIm) {
    // A point with -ImZ = 0 is drawn at 1e10; the window is not shown.
    if (negIm == 0) d.message = "Division by zero. ImZ = 0";
    add(d.left, std::log10(hertzFrequency(omega)), negIm == 0 ? 1e10 : 1 / negIm);
    return true;
}

bool reY(OtherPlotData& d, double omega, double re, double) {
    if (re == 0) {
        d.message = "Division by zero. ReZ=0";
        return true;
    }
    add(d.left, std::log10(hertzFrequency(omega)), 1 / re);
    return true;
}

bool capacitance(OtherPlotData& d, double omega, double, double negIm) {
    if (negIm * omega == 0) {
        d.message = ArithmeticError;
        return false;
    }
    add(d.left, std::log10(hertzFrequency(omega)), std::log10(std::fabs(1 / (negIm * omega))));
    return true;
}

bool warburg(OtherPlotData& d, double omega, double re, double negIm) {
    const double root = std::sqrt(omega);
    if (negIm * root == 0 || re * root == 0) {
        d.message = ArithmeticError;
        return false;
    }
    const double x = std::log10(hertzFrequency(omega));
    add(d.left, x, std::log10(std::fabs(negIm) * root));
    add(d.right, x, std::log10(std::fabs(re) * root));
    return true;
}

bool admittance(OtherPlotData& d, double omega, double re, double negIm) {
    const double modulus = std::sqrt(re * re + negIm * negIm);
    if (modulus == 0) {
        d.message = ArithmeticError;
        return false;
    }
    add(d.left, std::log10(omega), std::log10(1 / modulus));
    return true;
}

struct PlotRule {
    PointRule point;
    const char* leftTitle;
    const char* bottomTitle;
};

PlotRule ruleOf(OtherPlot plot) {
    switch (plot) {
    case OtherPlot::ImZvsFreq:
        return {imZ, "-ImZ, Ohm", LogFrequency};
    case OtherPlot::ReZvsFreq:
        return {reZ, "ReZ, Ohm", LogFrequency};
    case OtherPlot::ImY:
        return {imY, "-ImY, S", LogFrequency};
    case OtherPlot::ReYvsFreq:
        return {reY, "-ReY, S", LogFrequency};
    case OtherPlot::YFreqFreq:
        return {capacitance, "log(|ImY| / omega)", LogFrequency};
    case OtherPlot::ZsqrtomegaFreq:
        return {warburg, "log[|ImZ| sqrt ( omega )]", LogFrequency};
    case OtherPlot::logYlogomega:
        break;
    }
    return {admittance, "log(|Y|)", "log(omega)"};
}

} // namespace

OtherPlotData otherPlot(OtherPlot plot, const Spectrum& spectrum) {
    const PlotRule rule = ruleOf(plot);
    OtherPlotData data;
    data.leftTitle = rule.leftTitle;
    data.bottomTitle = rule.bottomTitle;
    if (plot == OtherPlot::ZsqrtomegaFreq) {
        data.rightAxis = true;
        data.colouredAxes = true;
        data.rightTitle = "log[|ReZ| sqrt ( omega )]";
    }
    if (plot == OtherPlot::logYlogomega) data.fixed = PlotRanges{{-4, 8}, {-12, 2}};
    for (std::size_t i = 0; i < spectrum.size(); ++i) {
        // Every representation puts the logarithm of the frequency on its bottom axis: a point
        // at f = 0 (a DC point) has no place there.
        if (!(spectrum.frequency[i] > 0)) continue;
        if (!rule.point(data, spectrum.frequency[i], spectrum.re[i], spectrum.negIm[i])) break;
    }
    return data;
}

} // namespace ferinax::core
