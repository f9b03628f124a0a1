#pragma once
// One undoable change of the experimental spectrum: the whole spectrum before and after it. Undo
// and redo hand one of the two to the window, which stores it and redraws.

#include <QUndoCommand>
#include <functional>

#include "data/Spectrum.h"

namespace ferinax::ui {

class SpectrumEditCommand : public QUndoCommand {
  public:
    using Apply = std::function<void(const Spectrum&)>;

    SpectrumEditCommand(const QString& text, Spectrum before, Spectrum after, Apply apply);

    void undo() override;
    void redo() override;

  private:
    Spectrum m_before;
    Spectrum m_after;
    Apply m_apply;
};

} // namespace ferinax::ui
