// The distribution of relaxation times and Z-HIT, their results as namespaces of arrays and
// numbers, their settings by the words ferinax-cli takes.
#include "python/Relaxation.h"

#include <complex>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include "analysis/drt/DrtAnalysis.h"
#include "analysis/zhit/Zhit.h"
#include "python/Spectra.h"

namespace ferinax::python {
namespace {

// Gives callers attribute access, as in result.tau, without a bound class for each kind of result.
// The keys of fields become the attribute names, so they must be valid Python identifiers.
py::object namespaceOf(py::kwargs fields) {
    return py::module_::import("types").attr("SimpleNamespace")(**fields);
}

// Unwraps the result of a lookup by name. The other two arguments serve only the message: an empty
// lookup of the part "x" raises ValueError with: unknown part "x".
template <class T>
T named(std::optional<T> value, const char* what, const std::string& word) {
    if (!value) throw py::value_error(std::string("unknown ") + what + " \"" + word + "\"");
    return *value;
}

py::array_t<double> barValues(const std::vector<Bar>& bars) {
    std::vector<double> values;
    for (const Bar& bar : bars) values.push_back(bar.value);
    return arrayOf(values);
}

// The words are all resolved before the lock is released, so a misspelt one raises before any
// computing starts. The settings then hold no Python objects and the analysis can run beside other
// Python threads.
py::object drt(const PySpectrum& s, std::optional<double> lambda, const std::string& method,
               const std::string& part, const std::string& basis, double shape, int order,
               bool inductance, bool isSigned, bool band) {
    drt::DrtSettings settings;
    // None arrives as an empty optional and leaves the choice of lambda to the method; a number is
    // used as given.
    settings.lambda = lambda;
    settings.method = named(drt::lambdaMethodNamed(method), "lambda method", method);
    settings.options.part = named(drt::partNamed(part), "part", part);
    settings.options.basis = named(drt::basisNamed(basis), "basis", basis);
    settings.options.shape = shape;
    settings.options.order = order;
    settings.options.inductance = inductance;
    settings.options.isSigned = isSigned;
    settings.band = band;
    // Only a placeholder, replaced inside the block; the error is raised after it, once the
    // interpreter lock is held again.
    Outcome<drt::DrtAnalysis> outcome = fail("");
    {
        py::gil_scoped_release released;
        outcome = drt::analyseDrt(s.data, settings);
    }
    if (!outcome) throw py::value_error(outcome.message());
    const drt::DrtAnalysis& a = *outcome;
    py::kwargs fields;
    fields["tau"] = arrayOf(a.curve.tau);
    fields["gamma"] = arrayOf(a.curve.gamma);
    // Both attributes exist in either case, with None when no band was asked for, so reading them
    // never raises AttributeError.
    fields["gamma_low"] = band ? py::object(arrayOf(a.curve.gammaLo)) : py::object(py::none());
    fields["gamma_high"] = band ? py::object(arrayOf(a.curve.gammaHi)) : py::object(py::none());
    // The underscore is needed because lambda is a Python keyword and could not be written as an
    // attribute or an argument.
    fields["lambda_"] = a.solution.lambda;
    fields["R_inf"] = a.solution.Rinf;
    fields["L"] = a.solution.L;
    fields["R_pol"] = a.curve.Rpol;
    // The peaks are split into four parallel arrays: index i means the same peak in each. Without
    // peaks all four are empty arrays, not None.
    std::vector<double> peakTau, peakHertz, peakR, peakGamma;
    for (const drt::DrtPeak& peak : a.curve.peaks) {
        peakTau.push_back(peak.tau);
        peakHertz.push_back(peak.hertz);
        peakR.push_back(peak.R);
        peakGamma.push_back(peak.gamma);
    }
    fields["peak_tau"] = arrayOf(peakTau);
    fields["peak_frequency"] = arrayOf(peakHertz);
    fields["peak_R"] = arrayOf(peakR);
    fields["peak_gamma"] = arrayOf(peakGamma);
    fields["re_residual"] = barValues(a.reResiduals);
    fields["im_residual"] = barValues(a.imResiduals);
    return namespaceOf(fields);
}

// Follows the same course as drt: words to settings, the analysis without the lock, then a
// namespace. The two booleans hann and admittance are passed as plain choices and need no lookup.
py::object zhit(const PySpectrum& s, const std::string& smoothing,
                const std::string& interpolation, double windowCentre, double windowWidth,
                bool hann, bool admittance, bool automatic) {
    zhit::ZhitSettings settings;
    // The word selects only the kind of smoothing; defaultSmoothing supplies the parameters that
    // go with it, and these cannot be set from Python.
    settings.smoothing =
        zhit::defaultSmoothing(named(zhit::smoothingNamed(smoothing), "smoothing", smoothing));
    settings.interpolation =
        named(zhit::interpolationNamed(interpolation), "interpolation", interpolation);
    settings.window = {windowCentre, windowWidth,
                       hann ? zhit::WindowShape::Hann : zhit::WindowShape::Boxcar};
    settings.admittance = admittance;
    settings.automatic = automatic;
    Outcome<zhit::ZhitResult> outcome = fail("");
    {
        py::gil_scoped_release released;
        outcome = zhit::analyseZhit(s.data, settings);
    }
    if (!outcome) throw py::value_error(outcome.message());
    const zhit::ZhitResult& r = *outcome;
    std::vector<std::complex<double>> z;
    // negIm holds the imaginary part with its sign turned, so re = 3 and negIm = 4 become 3 - 4j.
    for (std::size_t k = 0; k < r.re.size(); ++k) z.emplace_back(r.re[k], -r.negIm[k]);
    py::kwargs fields;
    // The names come from the settings stored in the result, not from the arguments, so they tell
    // what the analysis recorded.
    fields["smoothing"] = zhit::smoothingName(r.settings.smoothing.kind);
    fields["interpolation"] = zhit::interpolationName(r.settings.interpolation);
    fields["offset"] = r.offset;
    fields["chi_square"] = r.chiSquare;
    fields["frequency"] = arrayOf(r.frequency);
    fields["modulus"] = arrayOf(r.modulus);
    // The array constructor copies from the pointer, so the local vector may go out of scope after
    // the return.
    fields["z"] = py::array_t<std::complex<double>>(static_cast<py::ssize_t>(z.size()), z.data());
    fields["phase"] = arrayOf(r.phase);
    fields["smoothed_phase"] = arrayOf(r.smoothedPhase);
    fields["re_residual"] = arrayOf(r.dRe);
    fields["im_residual"] = arrayOf(r.dIm);
    return namespaceOf(fields);
}

} // namespace

// The argument names given here are the public ones and need not match the C++ parameters:
// isSigned is offered as signed, a word C++ reserves. Their order, however, must match the
// function's, as pybind11 pairs them by position.
void bindRelaxation(py::module_& m) {
    m.def("drt", &drt, py::arg("spectrum"), py::kw_only(), py::arg("lambda_") = py::none(),
          py::arg("method") = "mgcv", py::arg("part") = "both", py::arg("basis") = "gaussian",
          py::arg("shape") = 0.5, py::arg("order") = 1, py::arg("inductance") = false,
          py::arg("signed") = false, py::arg("band") = false,
          R"(The distribution of relaxation times by Tikhonov-regularised least squares, as
`ferinax-cli drt` computes it: gamma over tau (s), the peaks, R_inf, R_pol, the regularisation
lambda_ (given, or chosen by method: "mgcv", "gcv", "rgcv", "lcurve", "reim"), and with band=True
the 95 % credible band.)");
    // The three window arguments are joined into one window in zhit(); hann=False selects the
    // boxcar shape.
    m.def("zhit", &zhit, py::arg("spectrum"), py::kw_only(), py::arg("smoothing") = "modsinc",
          py::arg("interpolation") = "makima", py::arg("window_centre") = 1.5,
          py::arg("window_width") = 3.0, py::arg("hann") = false, py::arg("admittance") = false,
          py::arg("automatic") = false,
          R"(Z-HIT: the modulus rebuilt from the phase, as `ferinax-cli zhit` computes it, with the
residuals in per cent of |Z|. smoothing: "none", "savgol", "lowess", "whittaker", "modsinc";
interpolation: "makima", "akima", "pchip", "cubic"; the offset window over log10 f.)");
}

} // namespace ferinax::python
