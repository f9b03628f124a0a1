#pragma once
// The Python side's spectrum: the frequencies as given in Hz beside the program's spectrum in
// rad/s, so that neither is converted twice.

#include <string>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "data/Spectrum.h"

namespace ferinax::python {

namespace py = pybind11;

struct PySpectrum {
    std::vector<double> hertz;
    Spectrum data; // angular frequencies

    static PySpectrum fromAngular(Spectrum spectrum);
    static PySpectrum fromHertz(Spectrum spectrum); // a simulated spectrum holds Hz
};

// A 1-D float64 array of any sequence; ValueError for anything else.
std::vector<double> doublesOf(const py::handle& values, const char* what);
py::array_t<double> arrayOf(const std::vector<double>& values);

void bindSpectra(py::module_& m);

} // namespace ferinax::python
