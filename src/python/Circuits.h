#pragma once
// The Python side's circuit: its code with the U element's settings, its parameter names and
// its compiled form.

#include <string>
#include <vector>

#include <pybind11/pybind11.h>

#include "model/CircuitForm.h"
#include "python/FitRequest.h"

namespace ferinax::python {

namespace py = pybind11;

struct PyCircuit {
    CircuitText text;
    Circuit circuit;
    CircuitForm form;
    std::vector<std::string> names;

    explicit PyCircuit(CircuitText text);
};

// A Circuit, or the text of one.
PyCircuit circuitOf(const py::handle& circuit);

// One value per parameter, in the circuit's order; ValueError otherwise.
std::vector<double> valuesFor(const PyCircuit& circuit, const py::handle& values, const char* what);

void bindCircuits(py::module_& m);

} // namespace ferinax::python
