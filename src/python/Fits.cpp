// fit() and fit_files(): the fit command and the batch core, with their results as Python
// objects.
#include "python/Fits.h"

#include <cmath>
#include <limits>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include "python/Circuits.h"
#include "python/FitRequest.h"
#include "python/Spectra.h"

namespace ferinax::python {
namespace {

// One fit's outcome; a file's fit also has its file, status and time, and no fitted spectrum.
struct PyFitResult {
    std::vector<std::string> names;
    std::vector<double> values;
    std::vector<std::optional<double>> errorPercent;
    std::optional<CovarianceResult> covariance;
    FitSums statistics;
    int iterations = 0;
    std::string iterationLine;
    std::optional<PySpectrum> fitted;
    std::vector<std::string> messages;
    std::string file;
    std::string status = core::BatchOk;
    double seconds = 0;
};

py::dict byName(const std::vector<std::string>& names, const auto& value) {
    py::dict d;
    for (std::size_t i = 0; i < names.size(); ++i) d[py::str(names[i])] = value(i);
    return d;
}

py::object optionalNumber(const std::optional<double>& x) {
    return x ? py::object(py::float_(*x)) : py::object(py::none());
}

py::dict standardErrors(const PyFitResult& r) {
    return byName(r.names, [&](std::size_t i) {
        return r.covariance ? optionalNumber(r.covariance->parameters[i].standardError)
                            : py::object(py::none());
    });
}

// P x P, NaN where a parameter is fixed or not determined.
py::array_t<double> correlation(const PyFitResult& r) {
    const auto P = static_cast<py::ssize_t>(r.names.size());
    py::array_t<double> matrix({P, P});
    auto m = matrix.mutable_unchecked<2>();
    for (py::ssize_t i = 0; i < P; ++i)
        for (py::ssize_t j = 0; j < P; ++j) {
            const auto c = r.covariance ? r.covariance->correlationOf(static_cast<int>(i),
                                                                      static_cast<int>(j))
                                        : std::nullopt;
            m(i, j) = c.value_or(std::numeric_limits<double>::quiet_NaN());
        }
    return matrix;
}

py::dict statistics(const PyFitResult& r) {
    py::dict d;
    d["complex"] = r.statistics.complex;
    d["imaginary"] = r.statistics.imaginary;
    d["real"] = r.statistics.real;
    d["parametric"] = r.statistics.parametric;
    d["amplitude"] = r.statistics.amplitude;
    return d;
}

std::optional<std::vector<double>> optionalValues(const PyCircuit& c, const py::handle& values,
                                                  const char* what) {
    if (values.is_none()) return std::nullopt;
    return valuesFor(c, values, what);
}

std::vector<int> fixedPositions(const PyCircuit& c, const py::handle& fixed) {
    std::vector<int> positions;
    for (const py::handle item : fixed) {
        if (py::isinstance<py::str>(item)) {
            const auto name = item.cast<std::string>();
            const auto at = std::find(c.names.begin(), c.names.end(), name);
            if (at == c.names.end()) throw py::value_error("fixed: no parameter named " + name);
            positions.push_back(static_cast<int>(at - c.names.begin()));
        } else {
            positions.push_back(item.cast<int>());
        }
    }
    return positions;
}

FitRequest requestOf(const PyCircuit& c, const py::handle& values, const std::string& algorithm,
                     const std::string& weighting, const py::handle& lower,
                     const py::handle& upper, const py::handle& fixed,
                     std::optional<int> maxIterations, int starts, std::uint64_t seed) {
    FitRequest r;
    r.circuit = c.text;
    r.values = valuesFor(c, values, "values");
    r.lower = optionalValues(c, lower, "lower");
    r.upper = optionalValues(c, upper, "upper");
    r.fixed = fixedPositions(c, fixed);
    r.algorithm = algorithm;
    r.weighting = weighting;
    r.maxIterations = maxIterations;
    r.starts = starts;
    r.seed = seed;
    return r;
}

PyFitResult fit(const PySpectrum& spectrum, const py::handle& circuit, const py::handle& values,
                const std::string& algorithm, const std::string& weighting,
                const py::handle& lower, const py::handle& upper, const py::handle& fixed,
                std::optional<int> maxIterations, int starts, std::uint64_t seed) {
    const PyCircuit c = circuitOf(circuit);
    const FitRequest request = requestOf(c, values, algorithm, weighting, lower, upper, fixed,
                                         maxIterations, starts, seed);
    Outcome<FitAnswer> answer = fail("");
    {
        py::gil_scoped_release released;
        answer = runFit(request, spectrum.data);
    }
    if (!answer) throw py::value_error(answer.message());
    FitAnswer& a = *answer;
    PySpectrum fitted{spectrum.hertz, std::move(a.result.FittedSpectrum)};
    PyFitResult r;
    r.names = std::move(a.names);
    r.values = std::move(a.values);
    r.errorPercent = std::move(a.result.errorPercent);
    r.covariance = std::move(a.result.covariance);
    r.statistics = a.result.sums;
    r.iterations = a.iterations;
    r.iterationLine = a.result.iterationLine.value_or("");
    r.fitted = std::move(fitted);
    r.messages = std::move(a.messages);
    return r;
}

std::vector<PyFitResult> fitFiles(const std::vector<std::string>& paths, const py::handle& circuit,
                                  const py::handle& values, const std::string& algorithm,
                                  const std::string& weighting, const py::handle& lower,
                                  const py::handle& upper, const py::handle& fixed,
                                  std::optional<int> maxIterations, std::uint64_t seed,
                                  std::optional<int> workers, bool chain) {
    const PyCircuit c = circuitOf(circuit);
    const auto fitTemplate = fitTemplateOf(
        requestOf(c, values, algorithm, weighting, lower, upper, fixed, maxIterations, 1, seed));
    if (!fitTemplate) throw py::value_error(fitTemplate.message());
    std::vector<core::BatchRow> rows;
    {
        py::gil_scoped_release released;
        rows = core::fitFiles(*fitTemplate, paths, {workers.value_or(0), chain, std::nullopt});
    }
    std::vector<PyFitResult> results;
    for (core::BatchRow& row : rows) {
        PyFitResult r;
        r.names = c.names;
        r.values = std::move(row.values);
        r.errorPercent = std::move(row.errorPercent);
        r.covariance = std::move(row.covariance);
        r.statistics = row.sums;
        r.iterationLine = row.iterations;
        r.messages = std::move(row.messages);
        r.file = row.file;
        r.status = row.status;
        r.seconds = row.seconds;
        results.push_back(std::move(r));
    }
    return results;
}

// Results travel between processes (a Dask cluster's workers) as tuples of plain values.
py::tuple covarianceState(const std::optional<CovarianceResult>& c) {
    if (!c) return py::tuple();
    py::list parameters;
    for (const ParameterUncertainty& p : c->parameters)
        parameters.append(
            py::make_tuple(p.name, p.value, p.fixed, p.standardError, p.relativePercent));
    return py::make_tuple(parameters, c->free, c->correlation, c->residualVariance,
                          c->degreesOfFreedom, c->rank);
}

std::optional<CovarianceResult> covarianceFromState(const py::tuple& t) {
    if (t.empty()) return std::nullopt;
    CovarianceResult c;
    for (const py::handle item : t[0].cast<py::list>()) {
        const auto p = item.cast<py::tuple>();
        c.parameters.push_back({p[0].cast<std::string>(), p[1].cast<double>(), p[2].cast<bool>(),
                                p[3].cast<std::optional<double>>(),
                                p[4].cast<std::optional<double>>()});
    }
    c.free = t[1].cast<std::vector<int>>();
    c.correlation = t[2].cast<std::vector<std::vector<std::optional<double>>>>();
    c.residualVariance = t[3].cast<double>();
    c.degreesOfFreedom = t[4].cast<int>();
    c.rank = t[5].cast<int>();
    return c;
}

py::tuple stateOf(const PyFitResult& r) {
    const FitSums& s = r.statistics;
    return py::make_tuple(r.names, r.values, r.errorPercent, covarianceState(r.covariance),
                          py::make_tuple(s.complex, s.imaginary, s.real, s.parametric, s.amplitude),
                          r.iterations, r.iterationLine, r.fitted, r.messages, r.file, r.status,
                          r.seconds);
}

PyFitResult resultFromState(const py::tuple& t) {
    PyFitResult r;
    r.names = t[0].cast<std::vector<std::string>>();
    r.values = t[1].cast<std::vector<double>>();
    r.errorPercent = t[2].cast<std::vector<std::optional<double>>>();
    r.covariance = covarianceFromState(t[3].cast<py::tuple>());
    const auto s = t[4].cast<py::tuple>();
    r.statistics = {s[0].cast<double>(), s[1].cast<double>(), s[2].cast<double>(),
                    s[3].cast<double>(), s[4].cast<double>()};
    r.iterations = t[5].cast<int>();
    r.iterationLine = t[6].cast<std::string>();
    r.fitted = t[7].cast<std::optional<PySpectrum>>();
    r.messages = t[8].cast<std::vector<std::string>>();
    r.file = t[9].cast<std::string>();
    r.status = t[10].cast<std::string>();
    r.seconds = t[11].cast<double>();
    return r;
}

} // namespace

void bindFits(py::module_& m) {
    py::class_<PyFitResult>(m, "FitResult", "The outcome of one fit.")
        .def_property_readonly(
            "values", [](const PyFitResult& r) { return byName(r.names, [&](std::size_t i) {
                return r.values.empty() ? py::object(py::none()) : py::object(py::float_(r.values[i]));
            }); },
            "The fitted values by parameter name.")
        .def_property_readonly(
            "error_percent",
            [](const PyFitResult& r) {
                return byName(r.names, [&](std::size_t i) {
                    return i < r.errorPercent.size() ? optionalNumber(r.errorPercent[i])
                                                     : py::object(py::none());
                });
            },
            "The \"Error %\" column by name: None where the search found no bound (\"###\").")
        .def_property_readonly("standard_error", &standardErrors,
                               "Standard errors by name: None where fixed or not determined.")
        .def_property_readonly("correlation", &correlation,
                               "The correlation matrix in parameter order, NaN where undefined.")
        .def_property_readonly("statistics", &statistics,
                               "The five statistics of the fit (sums divided by N - P).")
        .def(py::pickle(&stateOf, &resultFromState))
        .def_readonly("parameter_names", &PyFitResult::names)
        .def_readonly("iterations", &PyFitResult::iterations)
        .def_readonly("iteration_line", &PyFitResult::iterationLine)
        .def_readonly("fitted", &PyFitResult::fitted, "The fitted spectrum; None for a file's fit.")
        .def_readonly("messages", &PyFitResult::messages)
        .def_readonly("file", &PyFitResult::file)
        .def_readonly("status", &PyFitResult::status, "\"ok\" or the message that ended the fit.")
        .def_readonly("seconds", &PyFitResult::seconds)
        .def_property_readonly("ok", [](const PyFitResult& r) { return r.status == core::BatchOk; })
        .def("__repr__", [](const PyFitResult& r) {
            return "<ferinax.FitResult " + (r.file.empty() ? "" : r.file + " ") + r.status + ">";
        });

    m.def("fit", &fit, py::arg("spectrum"), py::arg("circuit"), py::arg("values"), py::kw_only(),
          py::arg("algorithm") = "LevMarq", py::arg("weighting") = "Amplitude",
          py::arg("lower") = py::none(), py::arg("upper") = py::none(),
          py::arg("fixed") = py::tuple(), py::arg("max_iterations") = py::none(),
          py::arg("starts") = 1, py::arg("seed") = 1,
          R"(Fits the circuit's parameters to the spectrum, as `ferinax-cli fit` does.

values: the starting values; lower, upper: the limits (None: the table's defaults); fixed:
positions or names of parameters held at their value. starts > 1 fits from that many starting
points on every core and keeps the best. Raises ValueError with the program's message.)");

    m.def("fit_files", &fitFiles, py::arg("paths"), py::arg("circuit"), py::arg("values"),
          py::kw_only(), py::arg("algorithm") = "LevMarq", py::arg("weighting") = "Amplitude",
          py::arg("lower") = py::none(), py::arg("upper") = py::none(),
          py::arg("fixed") = py::tuple(), py::arg("max_iterations") = py::none(),
          py::arg("seed") = 1, py::arg("workers") = py::none(), py::arg("chain") = false,
          R"(Fits every data file with one template, as `ferinax-cli batch` does, on `workers`
threads (None: one per core). A file that fails has its message in `status`.)");
}

} // namespace ferinax::python
