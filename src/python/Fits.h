/*
 * Declares the call that adds FitResult and the fit functions to a module.
 */
#pragma once
#include <pybind11/pybind11.h>

namespace ferinax::python {
void bindFits(pybind11::module_& m);
} // namespace ferinax::python
