// fit() and fit_files(): the fit command and the batch core, with their results as Python
// objects.
#include "python/Fits.h"

#include <cmath>
#include <limits>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include "python/Circuits.h"
#include "model/notation/ModelFileConversion.h"
#include "python/FitFigures.h"
#include "python/FitRequest.h"
#include "python/Spectra.h"

namespace ferinax::python {
namespace {

// One fit's outcome; a file's fit also has its file, status and time, and no fitted spectrum.
struct PyFitResult {
    FitFigures figures;
    FitSums statistics;
    int iterations = 0;
    // A file's fit fills only this text; its iterations number stays 0.
    std::string iterationLine;
    std::optional<PySpectrum> fitted;
    std::vector<std::string> messages;
    std::string file;
    // fit() leaves this as it is, since a failure there raises instead of returning a result.
    std::string status = core::BatchOk;
    double seconds = 0;
};

// value is called with the position, not the name. Should a name occur twice, the later position
// overwrites the earlier one in the dict.
py::dict byName(const std::vector<std::string>& names, const auto& value) {
    py::dict d;
    for (std::size_t i = 0; i < names.size(); ++i) d[py::str(names[i])] = value(i);
    return d;
}

py::object optionalNumber(const std::optional<double>& x) {
    return x ? py::object(py::float_(*x)) : py::object(py::none());
}

// None for every name when the figures are missing (a file that failed).
py::dict optionalByName(const std::vector<std::string>& names,
                        const std::vector<std::optional<double>>& values) {
    return byName(names, [&](std::size_t i) {
        // Positions past the end give None, so three names with an empty vector give a dict of
        // three None entries rather than an empty dict.
        return i < values.size() ? optionalNumber(values[i]) : py::object(py::none());
    });
}

// The matrix is P by P for P names even when no correlation was determined; it is then filled with
// NaN, so callers can index it without asking first.
py::array_t<double> correlation(const PyFitResult& r) {
    const auto P = static_cast<py::ssize_t>(r.figures.names.size());
    py::array_t<double> matrix({P, P});
    // Unchecked access skips the bounds test on each element; both loops stop at the P the array
    // was made with.
    auto m = matrix.mutable_unchecked<2>();
    for (py::ssize_t i = 0; i < P; ++i)
        for (py::ssize_t j = 0; j < P; ++j)
            m(i, j) = r.figures.correlation.empty()
                          ? std::numeric_limits<double>::quiet_NaN()
                          : r.figures.correlation[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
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

// The limits as the program's. A peer notation's limits go together: one of ours may depend on
// two of the notation's (impedance.py's Z0 on Wsr and Wsc), and the box of ours must hold theirs.
void setLimits(const PyCircuit& c, const py::handle& lower, const py::handle& upper,
               FitRequest& r) {
    // Without a peer notation the parameters are the program's own, so either limit may be given
    // alone and the other stays at the table's defaults.
    if (!c.peer) {
        if (!lower.is_none()) r.lower = givenValues(c, lower, "lower");
        if (!upper.is_none()) r.upper = givenValues(c, upper, "upper");
        return;
    }
    // With neither given, r keeps both limits empty and prepare() leaves those columns untouched.
    if (lower.is_none() && upper.is_none()) return;
    if (lower.is_none() || upper.is_none())
        throw py::value_error("with a circuit in impedance.py or CDC notation, give lower and "
                              "upper together");
    // Both lists are read in the notation's order and come back in the program's order, which may
    // have another length.
    const auto ours = notation::limitsToOurs(*c.peer, givenValues(c, lower, "lower"),
                                             givenValues(c, upper, "upper"));
    // The conversion can yield an infinite or undefined limit, which cannot be passed on to the
    // table. The message uses programNames because the index now counts the program's parameters,
    // not the notation's.
    for (std::size_t i = 0; i < ours.lower.size(); ++i)
        if (!std::isfinite(ours.lower[i]) || !std::isfinite(ours.upper[i]))
            throw py::value_error("lower, upper: these limits leave " + c.programNames[i] +
                                  " without a finite limit");
    r.lower = ours.lower;
    r.upper = ours.upper;
}

// Positions or names in the circuit's order, as the program's positions.
std::vector<int> fixedPositions(const PyCircuit& c, const py::handle& fixed) {
    // One mark for each parameter makes repeats harmless and sorts the output. Without a peer,
    // fixed = [2, "R1"] with R1 at position 0 marks positions 0 and 2 and returns 0, 2, whatever
    // order was given.
    std::vector<bool> marks(c.names.size(), false);
    for (const py::handle item : fixed) {
        std::size_t position = 0;
        // Strings are tried first, and everything else must convert to an int.
        if (py::isinstance<py::str>(item)) {
            const auto name = item.cast<std::string>();
            const auto at = std::find(c.names.begin(), c.names.end(), name);
            if (at == c.names.end()) throw py::value_error("fixed: no parameter named " + name);
            position = static_cast<std::size_t>(at - c.names.begin());
        } else {
            const int index = item.cast<int>();
            // A negative index is refused here; it does not count from the end as it would in a
            // Python list.
            if (index < 0 || index >= static_cast<int>(c.names.size()))
                throw py::value_error("fixed: " + std::to_string(index) +
                                      " is not a parameter's position");
            position = static_cast<std::size_t>(index);
        }
        marks[position] = true;
    }
    // Up to here marks follows the notation's parameters. fixedToOurs can refuse a choice that has
    // no counterpart in the program's circuit; on success marks follows the program's parameters.
    if (c.peer) {
        auto ours = notation::fixedToOurs(*c.peer, marks);
        if (!ours) throw py::value_error("fixed: " + ours.message());
        marks = *ours;
    }
    std::vector<int> positions;
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i]) positions.push_back(static_cast<int>(i));
    return positions;
}

// Reads every Python argument while the interpreter lock is held, so that the request it returns
// is plain C++ and can be used after the lock is released. Values, limits and fixed marks all
// leave here in the program's order, as setColumn and setFixed expect.
FitRequest requestOf(const PyCircuit& c, const py::handle& values, const std::string& algorithm,
                     const std::string& weighting, const py::handle& lower,
                     const py::handle& upper, const py::handle& fixed,
                     std::optional<int> maxIterations, int starts, std::uint64_t seed) {
    FitRequest r;
    r.circuit = c.text;
    r.values = valuesFor(c, values, "values");
    setLimits(c, lower, upper, r);
    r.fixed = fixedPositions(c, fixed);
    r.algorithm = algorithm;
    r.weighting = weighting;
    r.maxIterations = maxIterations;
    r.starts = starts;
    r.seed = seed;
    return r;
}

// Runs one fit in three stages: Python arguments to a request, the fit without the interpreter
// lock, then the answer back to Python's view. The circuit's peer goes to figuresOf with the
// fitted values, which are still the program's at that point.
PyFitResult fit(const PySpectrum& spectrum, const py::handle& circuit, const py::handle& values,
                const std::string& algorithm, const std::string& weighting,
                const py::handle& lower, const py::handle& upper, const py::handle& fixed,
                std::optional<int> maxIterations, int starts, std::uint64_t seed) {
    const PyCircuit c = circuitOf(circuit);
    const FitRequest request = requestOf(c, values, algorithm, weighting, lower, upper, fixed,
                                         maxIterations, starts, seed);
    // A placeholder that the block below overwrites; answer has to be declared outside it to
    // survive the block.
    Outcome<FitAnswer> answer = fail("");
    {
        // Other Python threads can run during the fit. Nothing inside this block may touch a
        // Python object or raise a Python exception, which is why the failure is checked after the
        // block has taken the lock back.
        py::gil_scoped_release released;
        answer = runFit(request, spectrum.data);
    }
    if (!answer) throw py::value_error(answer.message());
    FitAnswer& a = *answer;
    // The fitted spectrum reuses the measured Hz values instead of converting the angular ones
    // back, so its frequencies equal the input's to the last bit.
    PySpectrum fitted{spectrum.hertz, std::move(a.result.FittedSpectrum)};
    PyFitResult r;
    r.figures = figuresOf(c.programNames, a.values, a.result.errorPercent, a.result.covariance,
                          c.peer);
    r.statistics = a.result.sums;
    r.iterations = a.iterations;
    r.iterationLine = a.result.iterationLine.value_or("");
    r.fitted = std::move(fitted);
    r.messages = std::move(a.messages);
    return r;
}

// Builds one template and lets the batch core apply it to each path. A wrong circuit, value or
// limit raises ValueError for the whole call before a file is read, whereas a file that fails
// later only reports it in the status of its own result.
std::vector<PyFitResult> fitFiles(const std::vector<std::string>& paths, const py::handle& circuit,
                                  const py::handle& values, const std::string& algorithm,
                                  const std::string& weighting, const py::handle& lower,
                                  const py::handle& upper, const py::handle& fixed,
                                  std::optional<int> maxIterations, std::uint64_t seed,
                                  std::optional<int> workers, bool chain) {
    const PyCircuit c = circuitOf(circuit);
    // The 1 is the number of starts: a batch offers no fit from many starts.
    const auto fitTemplate = fitTemplateOf(
        requestOf(c, values, algorithm, weighting, lower, upper, fixed, maxIterations, 1, seed));
    if (!fitTemplate) throw py::value_error(fitTemplate.message());
    std::vector<core::BatchRow> rows;
    {
        py::gil_scoped_release released;
        // The number 0 stands for no choice of workers, which the core takes as one thread per
        // core.
        rows = core::fitFiles(*fitTemplate, paths, {workers.value_or(0), chain, std::nullopt});
    }
    std::vector<PyFitResult> results;
    // Results keep the order of the rows. A row has no fitted spectrum and only a text for its
    // iterations, so those two fields keep their initial values.
    for (core::BatchRow& row : rows) {
        PyFitResult r;
        r.figures = figuresOf(c.programNames, row.values, row.errorPercent, row.covariance, c.peer);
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
py::tuple stateOf(const PyFitResult& r) {
    // The order of this tuple is a contract with resultFromState, which reads it by position: 13
    // entries, with the five sums nested at index 5. A new field needs an index in both functions.
    const FitFigures& f = r.figures;
    const FitSums& s = r.statistics;
    // r.fitted goes in as a Spectrum object or None, so pickling a result also relies on the
    // pickle support of Spectrum.
    return py::make_tuple(f.names, f.values, f.errorPercent, f.standardError, f.correlation,
                          py::make_tuple(s.complex, s.imaginary, s.real, s.parametric, s.amplitude),
                          r.iterations, r.iterationLine, r.fitted, r.messages, r.file, r.status,
                          r.seconds);
}

// Rebuilds the result from the positions stateOf wrote. A cast fails with an exception if an entry
// has another type, so a tuple in a different layout seldom passes unnoticed.
PyFitResult resultFromState(const py::tuple& t) {
    PyFitResult r;
    r.figures = {t[0].cast<std::vector<std::string>>(), t[1].cast<std::vector<double>>(),
                 t[2].cast<std::vector<std::optional<double>>>(),
                 t[3].cast<std::vector<std::optional<double>>>(),
                 t[4].cast<std::vector<std::vector<double>>>()};
    const auto s = t[5].cast<py::tuple>();
    // The sums are taken in the order stateOf packed them: complex, imaginary, real, parametric,
    // amplitude.
    r.statistics = {s[0].cast<double>(), s[1].cast<double>(), s[2].cast<double>(),
                    s[3].cast<double>(), s[4].cast<double>()};
    r.iterations = t[6].cast<int>();
    r.iterationLine = t[7].cast<std::string>();
    r.fitted = t[8].cast<std::optional<PySpectrum>>();
    r.messages = t[9].cast<std::vector<std::string>>();
    r.file = t[10].cast<std::string>();
    r.status = t[11].cast<std::string>();
    r.seconds = t[12].cast<double>();
    return r;
}

} // namespace

// Registers FitResult, whose properties build new Python objects at each access, and the two
// functions. Editing a dict or a matrix taken from a result therefore leaves the result unchanged.
void bindFits(py::module_& m) {
    py::class_<PyFitResult>(m, "FitResult", "The outcome of one fit.")
        .def_property_readonly(
            "values",
            [](const PyFitResult& r) {
                const FitFigures& f = r.figures;
                // The values are either all present or all missing, so one test of the vector
                // decides for every name.
                return byName(f.names, [&](std::size_t i) {
                    return f.values.empty() ? py::object(py::none())
                                            : py::object(py::float_(f.values[i]));
                });
            },
            "The fitted values by parameter name.")
        .def_property_readonly(
            "error_percent",
            [](const PyFitResult& r) {
                return optionalByName(r.figures.names, r.figures.errorPercent);
            },
            "The \"Error %\" column by name: None where the search found no bound (\"###\").")
        .def_property_readonly(
            "standard_error",
            [](const PyFitResult& r) {
                return optionalByName(r.figures.names, r.figures.standardError);
            },
                               "Standard errors by name: None where fixed or not determined.")
        .def_property_readonly("correlation", &correlation,
                               "The correlation matrix in parameter order, NaN where undefined.")
        .def_property_readonly("statistics", &statistics,
                               "The five statistics of the fit (sums divided by N - P).")
        .def(py::pickle(&stateOf, &resultFromState))
        .def_property_readonly("parameter_names",
                               [](const PyFitResult& r) { return r.figures.names; })
        .def_readonly("iterations", &PyFitResult::iterations)
        .def_readonly("iteration_line", &PyFitResult::iterationLine)
        .def_readonly("fitted", &PyFitResult::fitted, "The fitted spectrum; None for a file's fit.")
        .def_readonly("messages", &PyFitResult::messages)
        .def_readonly("file", &PyFitResult::file)
        .def_readonly("status", &PyFitResult::status, "\"ok\" or the message that ended the fit.")
        .def_readonly("seconds", &PyFitResult::seconds)
        .def_property_readonly("ok", [](const PyFitResult& r) { return r.status == core::BatchOk; })
        .def("__repr__", [](const PyFitResult& r) {
            // A fit from fit() has no file and prints its status alone; a file's fit puts the path
            // in front.
            return "<ferinax.FitResult " + (r.file.empty() ? "" : r.file + " ") + r.status + ">";
        });

    // Everything after values is keyword-only, so options can be added or reordered without
    // breaking callers. fixed defaults to an empty tuple rather than None because fixedPositions
    // iterates over it. The defaults repeat those of FitRequest and have to be changed together
    // with them.
    m.def("fit", &fit, py::arg("spectrum"), py::arg("circuit"), py::arg("values"), py::kw_only(),
          py::arg("algorithm") = "LevMarq", py::arg("weighting") = "Amplitude",
          py::arg("lower") = py::none(), py::arg("upper") = py::none(),
          py::arg("fixed") = py::tuple(), py::arg("max_iterations") = py::none(),
          py::arg("starts") = 1, py::arg("seed") = 1,
          R"(Fits the circuit's parameters to the spectrum, as `ferinax-cli fit` does.

values: the starting values; lower, upper: the limits (None: the table's defaults); fixed:
positions or names of parameters held at their value. starts > 1 fits from that many starting
points on every core and keeps the best. Raises ValueError with the program's message.)");

    // The defaults shared with fit() are written out again here, so a change to one belongs in the
    // other too.
    m.def("fit_files", &fitFiles, py::arg("paths"), py::arg("circuit"), py::arg("values"),
          py::kw_only(), py::arg("algorithm") = "LevMarq", py::arg("weighting") = "Amplitude",
          py::arg("lower") = py::none(), py::arg("upper") = py::none(),
          py::arg("fixed") = py::tuple(), py::arg("max_iterations") = py::none(),
          py::arg("seed") = 1, py::arg("workers") = py::none(), py::arg("chain") = false,
          R"(Fits every data file with one template, as `ferinax-cli batch` does, on `workers`
threads (None: one per core). A file that fails has its message in `status`.)");
}

} // namespace ferinax::python
