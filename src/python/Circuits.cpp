/*
 * Builds a circuit from its text and computes its impedance or a simulated spectrum for Python.
 * The constructor of PyCircuit reads the text in whichever notation it is in, replays the
 * resulting circuit code and keeps the compiled form with the parameter names. Values from Python
 * are counted against those names and, for a peer notation, converted to the program's parameters
 * before any calculation. The calculations run with the interpreter lock released, and failures
 * come back as ValueError.
 */
#include "python/Circuits.h"

#include <complex>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include "common/NumberText.h"
#include "core/BatchFitting.h"
#include "model/CircuitSweep.h"
#include "model/notation/CircuitText.h"
#include "model/notation/TextFault.h"
#include "model/Simulation.h"
#include "model/UFormulaCalc.h"
#include "python/Spectra.h"

namespace ferinax::python {
namespace {

py::array_t<std::complex<double>> impedance(const PyCircuit& c, const py::handle& frequency,
                                            const py::handle& values) {
    // Everything that reads Python objects is done here, before the lock is released; the block
    // below works on C++ vectors alone.
    const std::vector<double> hertz = doublesOf(frequency, "frequency");
    const std::vector<double> p = valuesFor(c, values, "values");
    std::vector<double> omega;
    for (double f : hertz) omega.push_back(angularFrequency(f));
    std::vector<std::complex<double>> z(hertz.size());
    Evaluation status = Evaluation::Ok;
    {
        py::gil_scoped_release released;
        // The formulas and the sweep are made anew for each call, so calls running at once on one
        // circuit share only the circuit, which is const here.
        UFormulaCalc formulas;
        if (c.form.hasUElement())
            formulas.setFormulas(c.text.reFormula, c.text.imFormula, c.form.UParamCount);
        CircuitSweep sweep(CircuitSweep::Variant::Plain);
        // Must come before the evaluation: it gives the sweep the form, the angular frequencies
        // and the formulas, while evaluatePlain receives nothing but the parameter values.
        sweep.prepare(c.form, omega, &formulas);
        status = sweep.evaluatePlain(p);
        // The arrays are read only after a good status. The sweep gives -ImZ, so the sign is
        // turned back: 5 and 2 become 5-2j.
        if (status == Evaluation::Ok)
            for (std::size_t k = 0; k < z.size(); ++k) z[k] = {sweep.re()[k], -sweep.negIm()[k]};
    }
    // The status is carried out of the block so that the error is raised with the lock held again.
    if (status != Evaluation::Ok) throw py::value_error(evaluationMessage(status));
    // With no base object given, the array copies the data, so z may go out of scope.
    return py::array_t<std::complex<double>>(static_cast<py::ssize_t>(z.size()), z.data());
}

PySpectrum simulate(const py::handle& circuit, const py::handle& values, double from, double to,
                    int points) {
    const PyCircuit c = circuitOf(circuit);
    const std::vector<double> p = valuesFor(c, values, "values");
    // The settings hold numbers as text, so the arguments are written out as strings and then pass
    // through validateSimulation, which decides whether the grid is accepted.
    SimulationSettings settings;
    settings.points = std::to_string(points);
    settings.from = g17(from);
    settings.to = g17(to);
    settings.uParamCount = std::to_string(c.text.uParamCount);
    settings.ReFormula = c.text.reFormula;
    settings.ImFormula = c.text.imFormula;
    const auto grid = validateSimulation(settings, c.form);
    if (!grid) throw py::value_error(grid.message());
    // The run needs a table with values in it, which PyCircuit does not keep, so the circuit is
    // entered again into a local table and form.
    ParameterTable table;
    CircuitForm form;
    EnterModel(c.circuit, c.text.uParamCount, false, table, form);
    // The cells are addressed from row 1, so p[0] goes to row 1. EnterModel has to come first, as
    // it makes the rows for this circuit.
    for (std::size_t i = 0; i < p.size(); ++i)
        table.setCell(TableColumn::Upper, static_cast<int>(i) + 1, g17(p[i]));
    Outcome<Spectrum> simulated = fail("");
    {
        py::gil_scoped_release released;
        UFormulaCalc formulas;
        simulated = runSimulation(*grid, settings, form, table, formulas);
    }
    if (!simulated) throw py::value_error(simulated.message());
    return PySpectrum::fromHertz(std::move(simulated).value());
}

} // namespace

PyCircuit::PyCircuit(CircuitText circuitText) : text(std::move(circuitText)) {
    // Checked for every circuit, even one without a U element.
    if (text.uParamCount < 1 || text.uParamCount > 5)
        throw py::value_error("the U element takes 1 to 5 parameters");
    // An impedance.py string or a CDC becomes the circuit code that assembles it on the board.
    std::size_t offset = 0;
    // On failure the offset, counted from 0, tells where the text went wrong. An offset of 3 reads
    // as position 4 in the message, and pointAt puts the caret under the fourth character.
    const auto reading = notation::readCircuitText(text.code, text.uParamCount, &offset);
    if (!reading) throw py::value_error(reading.message() + "\n" + notation::pointAt(text.code, offset));
    // From here on the text holds the program's circuit code, whatever was passed in; the code
    // property and the repr show this form. The error message above needs the text as typed, so
    // the change comes after it.
    text.code = reading->code;
    // Left empty for a circuit code. That emptiness is what valuesFor tests to decide whether
    // values need converting.
    if (reading->notation != notation::CircuitNotation::Code) peer = reading->order;
    if (auto replayed = ReplayCircuitCode(text.code, circuit); !replayed)
        throw py::value_error(replayed.message());
    if (circuit.elementCount() < 2)
        throw py::value_error("the circuit code must place at least two elements");
    // A temporary table: entering the model fills the form and makes the rows from which the
    // program's names are read, and then the table is dropped.
    ParameterTable table;
    table.setColumnCount(ParameterTable::FittingColumns);
    EnterModel(circuit, text.uParamCount, true, table, form);
    programNames = core::parameterNames(table);
    // These names also fix how many values the circuit expects, so they must be those of the
    // notation the caller used.
    names = peer ? notation::parameterNames(*peer) : programNames;
}

// Text is compiled on every call, so a caller that works with one circuit repeatedly does better
// to pass a Circuit. A Circuit is returned as a copy.
PyCircuit circuitOf(const py::handle& circuit) {
    if (py::isinstance<py::str>(circuit)) return PyCircuit(CircuitText{circuit.cast<std::string>()});
    if (py::isinstance<PyCircuit>(circuit)) return circuit.cast<PyCircuit>();
    throw py::type_error("a circuit must be a ferinax.Circuit or the text of a circuit code");
}

std::vector<double> givenValues(const PyCircuit& circuit, const py::handle& values,
                                const char* what) {
    std::vector<double> result = doublesOf(values, what);
    // Compared with the names of the given notation, not with the program's. The argument's name
    // in what opens the message, so three values for a circuit of four read as "values: the
    // circuit has 4 parameters, 3 were given".
    if (result.size() != circuit.names.size())
        throw py::value_error(std::string(what) + ": the circuit has " +
                              std::to_string(circuit.names.size()) + " parameters, " +
                              std::to_string(result.size()) + " were given");
    return result;
}

std::vector<double> valuesFor(const PyCircuit& circuit, const py::handle& values,
                              const char* what) {
    std::vector<double> result = givenValues(circuit, values, what);
    // For a circuit code the order is already the program's. Otherwise the result may differ from
    // the input in order as well as in numbers, so it must not be paired with circuit.names.
    if (!circuit.peer) return result;
    auto ours = notation::valuesToOurs(*circuit.peer, result);
    if (!ours) throw py::value_error(std::string(what) + ": " + ours.message());
    return *ours;
}

void bindCircuits(py::module_& m) {
    py::class_<PyCircuit>(m, "Circuit", R"(An equivalent circuit from its text: the program's circuit
code (R*0-P-1-1*), an impedance.py string (R0-p(R1,CPE1)) or Boukamp's code (R(RQ)), recognised
by syntax. Values, limits, fixed and results follow parameter_names: the notation's own
parameters in its order for impedance.py and Boukamp's code (R0, CPE1_0, CPE1_1, ... left to
right), the program's for its code (by kind: C, R, W, CPE, L, Ws, Wo, G, U). program_names and
code give the program's parameters and circuit code.

uparams, re, im: the U element's parameter count and its formulas of ReZ and -ImZ.)")
        .def(py::init([](const std::string& code, int uparams, std::string re, std::string im) {
                 // The strings are taken by value and moved on into the text; all checks are left
                 // to the constructor, whose value_error reaches Python as ValueError.
                 return PyCircuit(CircuitText{code, uparams, std::move(re), std::move(im)});
             }),
             py::arg("code"), py::kw_only(), py::arg("uparams") = 1, py::arg("re") = "P1",
             py::arg("im") = "0")
        .def(py::pickle(
            [](const PyCircuit& c) {
                return py::make_tuple(c.text.code, c.text.uParamCount, c.text.reFormula,
                                      c.text.imFormula);
            },
            [](const py::tuple& t) {
                return PyCircuit(CircuitText{t[0].cast<std::string>(), t[1].cast<int>(),
                                             t[2].cast<std::string>(), t[3].cast<std::string>()});
            }))
        .def_property_readonly("code", [](const PyCircuit& c) { return c.text.code; })
        .def_property_readonly("program_names", [](const PyCircuit& c) { return c.programNames; })
        .def_property_readonly(
            "parameter_names", [](const PyCircuit& c) { return c.names; },
            "The parameters' names in the order every value list follows: R1, P1, n1, ...")
        .def("impedance", &impedance, py::arg("frequency"), py::arg("values"),
             R"(The complex impedance at each frequency (Hz) for the parameter values.

Raises ValueError with the program's message where the evaluation fails.)")
        .def("__repr__", [](const PyCircuit& c) { return "<ferinax.Circuit " + c.text.code + ">"; });

    m.def("simulate", &simulate, py::arg("circuit"), py::arg("values"), py::arg("f_from"),
          py::arg("f_to"), py::arg("points"),
          R"(The circuit's spectrum on a logarithmic grid from f_from to f_to Hz, as "Simulate
Model" computes it.)");
}

} // namespace ferinax::python
