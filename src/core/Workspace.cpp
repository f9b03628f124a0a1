#include "core/Workspace.h"

namespace ferinax::core {

Workspace::Workspace(char decimalSeparator) : formulas(decimalSeparator) {}

} // namespace ferinax::core
