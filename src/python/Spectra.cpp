/*
 * Carries spectra between Python, data files and the C++ core. A PySpectrum keeps its frequencies
 * twice, in Hz for the user and as angular frequencies inside data for computing, and both lists
 * must stay equal in length and order. data holds the imaginary part negated, so the conversions
 * from and to complex numbers here turn its sign. The array helpers at the end also serve the
 * other bindings.
 */
#include "python/Spectra.h"

#include <cerrno>
#include <cmath>
#include <complex>
#include <fstream>

#include <pybind11/complex.h>
#include <pybind11/stl.h>

#include "data/DataFile.h"
#include "data/DataFormat.h"

namespace ferinax::python {
namespace {

PySpectrum makeSpectrum(const py::handle& frequency, const py::handle& z) {
    const std::vector<double> hertz = doublesOf(frequency, "frequency");
    // forcecast lets lists and real arrays through by converting them to complex. ensure gives an
    // empty handle instead of raising when that fails, so the handle has to be tested before
    // ndim() is called.
    const auto impedance = py::array_t<std::complex<double>, py::array::forcecast>::ensure(z);
    if (!impedance || impedance.ndim() != 1)
        throw py::value_error("z must be a one-dimensional array of complex impedances");
    if (static_cast<std::size_t>(impedance.size()) != hertz.size())
        throw py::value_error("frequency has " + std::to_string(hertz.size()) + " values, z " +
                              std::to_string(impedance.size()));
    Spectrum data;
    data.resize(hertz.size());
    const auto zs = impedance.unchecked<1>();
    for (std::size_t k = 0; k < hertz.size(); ++k) {
        // Written as a negated comparison so that NaN is refused as well; isfinite then catches
        // infinity. Zero and negative values fail the first test.
        if (!(hertz[k] > 0) || !std::isfinite(hertz[k]))
            throw py::value_error("frequency " + std::to_string(k) + " is not a positive number");
        data.frequency[k] = angularFrequency(hertz[k]);
        data.re[k] = zs(k).real();
        // An impedance of 3 - 4j is stored as re = 3 and negIm = 4.
        data.negIm[k] = -zs(k).imag();
    }
    return PySpectrum{hertz, std::move(data)};
}

py::array_t<std::complex<double>> impedanceOf(const PySpectrum& s) {
    py::array_t<std::complex<double>> z(static_cast<py::ssize_t>(s.data.size()));
    auto out = z.mutable_unchecked<1>();
    for (std::size_t k = 0; k < s.data.size(); ++k) out(k) = {s.data.re[k], -s.data.negIm[k]};
    return z;
}

// Reads in two steps: a trial opening that turns a missing or locked file into OSError, then the
// real reading, whose failures concern the content and become ValueError.
PySpectrum readSpectrum(const std::string& path, const std::optional<std::string>& format) {
    std::optional<DataFormat> chosen;
    if (format) {
        chosen = formatByName(*format);
        if (!chosen) throw py::value_error("unknown format \"" + *format + "\"");
    }
    // Cleared first so that an old error is not mistaken for this one. A stream need not set errno
    // when opening fails, hence the fallback to ENOENT, for which Python raises FileNotFoundError.
    errno = 0;
    if (!std::ifstream(path)) {
        if (errno == 0) errno = ENOENT;
        PyErr_SetFromErrnoWithFilename(PyExc_OSError, path.c_str());
        throw py::error_already_set();
    }
    Outcome<Spectrum> read = fail("");
    {
        py::gil_scoped_release released;
        // An empty chosen leaves the format to be recognised from the content.
        read = readDataFile(path, chosen);
    }
    if (!read) throw py::value_error(read.message());
    return PySpectrum::fromAngular(std::move(read).value());
}

} // namespace

// For spectra that already hold angular frequencies: these stay untouched and only the Hz list is
// derived from them.
PySpectrum PySpectrum::fromAngular(Spectrum spectrum) {
    std::vector<double> hertz;
    for (double omega : spectrum.frequency) hertz.push_back(hertzFrequency(omega));
    return {std::move(hertz), std::move(spectrum)};
}

// Expects Hz in spectrum.frequency. The list is copied before the loop overwrites it with angular
// values; in the other order the Hz would be lost.
PySpectrum PySpectrum::fromHertz(Spectrum spectrum) {
    std::vector<double> hertz = spectrum.frequency;
    for (double& f : spectrum.frequency) f = angularFrequency(f);
    return {std::move(hertz), std::move(spectrum)};
}

// Accepts whatever converts to a one-dimensional array of doubles. A single number has no
// dimension and is refused, while an empty list gives an empty vector. The result is a copy, so it
// can be used without the interpreter lock.
std::vector<double> doublesOf(const py::handle& values, const char* what) {
    const auto array = py::array_t<double, py::array::forcecast>::ensure(values);
    if (!array || array.ndim() != 1)
        throw py::value_error(std::string(what) + " must be a one-dimensional array of numbers");
    const auto view = array.unchecked<1>();
    std::vector<double> result(static_cast<std::size_t>(view.shape(0)));
    for (py::ssize_t k = 0; k < view.shape(0); ++k) result[static_cast<std::size_t>(k)] = view(k);
    return result;
}

// Copies the values into a new array, so changes made in Python do not reach the C++ vector.
py::array_t<double> arrayOf(const std::vector<double>& values) {
    return py::array_t<double>(static_cast<py::ssize_t>(values.size()), values.data());
}

void bindSpectra(py::module_& m) {
    py::class_<PySpectrum>(m, "Spectrum", R"(An impedance spectrum.

frequency: the frequencies in Hz; z: the complex impedances Z = ReZ + j ImZ in ohm.)")
        .def(py::init(&makeSpectrum), py::arg("frequency"), py::arg("z"))
        .def_property_readonly(
            "frequency", [](const PySpectrum& s) { return arrayOf(s.hertz); },
            "The frequencies in Hz.")
        .def_property_readonly(
            "omega", [](const PySpectrum& s) { return arrayOf(s.data.frequency); },
            "The angular frequencies in rad/s, as the program computes with them.")
        .def_property_readonly("z", &impedanceOf, "The complex impedances in ohm.")
        .def(py::pickle(
            [](const PySpectrum& s) {
                // Both frequency lists are stored, although one follows from the other, so that a
                // restored spectrum has the same bits and no second rounding.
                return py::make_tuple(s.hertz, s.data.frequency, s.data.re, s.data.negIm);
            },
            [](const py::tuple& t) {
                // The indices follow the tuple above, so both lambdas have to change together.
                PySpectrum s;
                s.hertz = t[0].cast<std::vector<double>>();
                s.data.frequency = t[1].cast<std::vector<double>>();
                s.data.re = t[2].cast<std::vector<double>>();
                s.data.negIm = t[3].cast<std::vector<double>>();
                return s;
            }))
        .def("__len__", [](const PySpectrum& s) { return s.data.size(); })
        .def("__repr__", [](const PySpectrum& s) {
            return "<ferinax.Spectrum of " + std::to_string(s.data.size()) + " points>";
        });

    m.def("read", &readSpectrum, py::arg("path"), py::arg("format") = py::none(),
          R"(Reads a data file in any format `ferinax-cli read` knows.

format: a name of `ferinax-cli read --help`; None recognises the format from the content.
Raises OSError when the file cannot be opened, ValueError when it holds no valid spectrum.)");
    m.def(
        "formats", [] {
            std::vector<std::string> names;
            // The list is built from the table of formats at each call, so a format added there
            // appears without a change here.
            for (const DataFormatInfo& info : dataFormats()) names.emplace_back(info.name);
            return names;
        },
        "The names of the data formats read() accepts.");
}

} // namespace ferinax::python
