#pragma once
// The Python side's circuit: its code with the U element's settings, its parameter names and
// its compiled form.

#include <optional>
#include <string>
#include <vector>

#include <pybind11/pybind11.h>

#include "model/CircuitForm.h"
#include "model/notation/CircuitText.h"
#include "python/FitRequest.h"

namespace ferinax::python {

namespace py = pybind11;

// A circuit given in a peer notation keeps that notation's parameters: its names, and the order
// that values, limits and Fix marks follow; they convert to the program's on the way in.
struct PyCircuit {
    CircuitText text; // the program's circuit code
    Circuit circuit;
    CircuitForm form;
    std::vector<std::string> names;        // in the notation the circuit was given in
    std::vector<std::string> programNames; // the table's: R1, P1, n1, ...
    std::optional<notation::ParameterOrder> peer;

    explicit PyCircuit(CircuitText text);
};

// A Circuit, or the text of one.
PyCircuit circuitOf(const py::handle& circuit);

// One value per parameter in the circuit's order, as given; ValueError otherwise.
std::vector<double> givenValues(const PyCircuit& circuit, const py::handle& values, const char* what);
// The same converted to the program's parameters.
std::vector<double> valuesFor(const PyCircuit& circuit, const py::handle& values, const char* what);

void bindCircuits(py::module_& m);

} // namespace ferinax::python
