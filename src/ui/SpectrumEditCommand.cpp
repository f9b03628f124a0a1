/*
 * Hands a complete stored spectrum to one callback in either direction; QUndoStack::push() calls
 * redo() at once, so pushing the command also applies the edit.
 */
#include "ui/SpectrumEditCommand.h"

#include <utility>

namespace ferinax::ui {

SpectrumEditCommand::SpectrumEditCommand(const QString& text, Spectrum before, Spectrum after,
                                         Apply apply)
    : QUndoCommand(text), m_before(std::move(before)), m_after(std::move(after)),
      m_apply(std::move(apply)) {}

void SpectrumEditCommand::undo() {
    m_apply(m_before);
}

void SpectrumEditCommand::redo() {
    m_apply(m_after);
}

} // namespace ferinax::ui
