// The extension module behind `import ferinax`.
#include <pybind11/pybind11.h>

#include "python/Analyses.h"
#include "python/Circuits.h"
#include "python/Fits.h"
#include "python/Relaxation.h"
#include "python/Spectra.h"

// The name _core must match the built module's file name. Spectra are bound first, so that the
// signatures of later functions can show Spectrum by its Python name.
PYBIND11_MODULE(_core, m) {
    m.doc() = "Ferinax's impedance core: spectra, circuits, fits and Kramers-Kronig tests.";
    m.attr("__version__") = FERINAX_VERSION;
    ferinax::python::bindSpectra(m);
    ferinax::python::bindCircuits(m);
    ferinax::python::bindFits(m);
    ferinax::python::bindAnalyses(m);
    ferinax::python::bindRelaxation(m);
}
