#include "core/Workspace.h"

namespace ferinax::core {

Workspace::Workspace(char decimalSeparator) : formulas(decimalSeparator) {
    applyCommandEvent(*this, CommandEvent::Start);
}

} // namespace ferinax::core
