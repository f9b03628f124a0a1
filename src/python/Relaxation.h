/*
 * Declares the call that adds drt and zhit to a module.
 */
#pragma once
#include <pybind11/pybind11.h>

namespace ferinax::python {
void bindRelaxation(pybind11::module_& m);
} // namespace ferinax::python
