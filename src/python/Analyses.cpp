// The Kramers-Kronig tests, their results as namespaces of arrays and numbers.
#include "python/Analyses.h"

#include <limits>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include "analysis/AutoLinearKK.h"
#include "analysis/LinearKK.h"
#include "analysis/LogKK.h"
#include "common/NumberText.h"
#include "python/Spectra.h"

namespace ferinax::python {
namespace {

// Each entry of the keyword arguments becomes an attribute of a types.SimpleNamespace, so the keys
// set in the functions below are the attribute names that Python code reads.
py::object namespaceOf(py::kwargs fields) {
    return py::module_::import("types").attr("SimpleNamespace")(**fields);
}

// Undefined residuals are NaN.
py::array_t<double> column(const auto& rows, auto field) {
    // The field function must return an optional for each row, since value_or is called on its
    // result. The array has one entry per row and so lines up with the other columns.
    std::vector<double> values;
    for (const auto& row : rows)
        values.push_back(field(row).value_or(std::numeric_limits<double>::quiet_NaN()));
    return arrayOf(values);
}

// Turns a failed outcome into a Python ValueError with the same message, and moves the result out
// of a good one. The callers pass their outcome with std::move and do not use it again.
template <class Result>
Result unwrap(Outcome<Result> outcome) {
    if (!outcome) throw py::value_error(outcome.message());
    return std::move(outcome).value();
}

py::object linearKK(const PySpectrum& s, double ratio) {
    const std::string text = g17(ratio);
    // Starts as a failure only to have a value before the block; the test assigns the real outcome
    // inside, and it must outlive the block to be unwrapped.
    Outcome<LinearKKResult> outcome = fail("");
    {
        // Other Python threads can run during the computation. No Python object may be touched
        // until the block ends, so the arrays are built afterwards.
        py::gil_scoped_release released;
        outcome = linearKKTest(s.data, text);
    }
    const LinearKKResult r = unwrap(std::move(outcome));
    py::kwargs fields;
    fields["M"] = r.M;
    fields["omega"] = arrayOf(r.w);
    // The frequency is always there; it is wrapped in an optional only because column expects one.
    fields["frequency"] = column(r.rows, [](const LinearKKRow& row) {
        return std::optional<double>(row.frequency);
    });
    fields["z_fit"] = [&] {
        py::array_t<std::complex<double>> z(static_cast<py::ssize_t>(r.reCalc.size()));
        auto out = z.mutable_unchecked<1>();
        // imCalc holds the imaginary part with its sign turned, so it is negated for Python: 10
        // and 3 become 10-3j.
        for (std::size_t k = 0; k < r.reCalc.size(); ++k) out(k) = {r.reCalc[k], -r.imCalc[k]};
        return z;
    }();
    fields["re_residual"] = column(r.rows, [](const LinearKKRow& row) { return row.reResidual; });
    fields["im_residual"] = column(r.rows, [](const LinearKKRow& row) { return row.imResidual; });
    return namespaceOf(fields);
}

// Runs in the same three steps as linearKK: compute with the interpreter lock released, unwrap
// with it held, then fill the namespace.
py::object logKK(const PySpectrum& s) {
    Outcome<LogKKResult> outcome = fail("");
    {
        py::gil_scoped_release released;
        outcome = logKKTest(s.data);
    }
    const LogKKResult r = unwrap(std::move(outcome));
    py::kwargs fields;
    fields["frequency"] = column(r.rows, [](const LogKKRow& row) {
        return std::optional<double>(row.frequency);
    });
    fields["residual"] = column(r.rows, [](const LogKKRow& row) { return row.residual; });
    return namespaceOf(fields);
}

py::object linKK(const PySpectrum& s, double c, int maxM, bool capacitance) {
    Outcome<AutoLinearKKResult> outcome = fail("");
    {
        py::gil_scoped_release released;
        // The options are filled by position, so c, maxM and capacitance must stay in the order of
        // the struct's fields.
        outcome = autoLinearKKTest(s.data, AutoLinearKKOptions{c, maxM, capacitance});
    }
    const AutoLinearKKResult r = unwrap(std::move(outcome));
    py::kwargs fields;
    fields["M"] = r.M;
    fields["mu"] = r.mu;
    fields["chi_square"] = r.chiSquare;
    fields["mu_by_M"] = arrayOf(r.muByM);
    fields["frequency"] = arrayOf(r.frequency);
    fields["re_residual"] = arrayOf(r.dRe);
    fields["im_residual"] = arrayOf(r.dIm);
    fields["R0"] = r.model.R0;
    fields["L"] = r.model.L;
    fields["tau"] = arrayOf(r.model.tau);
    fields["R"] = arrayOf(r.model.R);
    // The model stores the inverse of the capacitance, so 1e5 is reported as 1e-5. Without that
    // term C is None rather than a number.
    fields["C"] = r.model.inverseC ? py::object(py::float_(1 / *r.model.inverseC))
                                   : py::object(py::none());
    return namespaceOf(fields);
}

} // namespace

void bindAnalyses(py::module_& m) {
    m.def("linear_kk", &linearKK, py::arg("spectrum"), py::arg("ratio"),
          R"(The linear Kramers-Kronig test with M = round(N * ratio) Voigt elements: the fitted
impedance and the residuals in percent of each component (NaN where undefined).)");
    m.def("log_kk", &logKK, py::arg("spectrum"),
          "The logarithmic Kramers-Kronig test: the residual of each point in percent.");
    m.def("linkk", &linKK, py::arg("spectrum"), py::arg("c") = 0.85, py::arg("max_m") = 50,
          py::arg("capacitance") = false,
          R"(The automatic linear Kramers-Kronig test (Schoenleber et al. 2014): M chosen by the
mu criterion, residuals in percent of |Z|, the Voigt model.)");
}

} // namespace ferinax::python
