// TImpForm: the secondary windows and dialogs the controllers connect to once the window has them.
#include "ui/ImpForm.h"

#include "ui/controllers/AnalysisController.h"
#include "ui/controllers/BoardController.h"
#include "ui/controllers/EditController.h"
#include "ui/controllers/FileController.h"
#include "ui/CreateReportDialog.h"

namespace ferinax::ui {

void TImpForm::setSecondaryWindows(const SecondaryWindows& windows) {
    m_windows = windows;
    m_board->connectWindows();
    connect(m_windows.TCreateReport, &TCreateReport::createRequested, m_files,
            &FileController::writeReport);
    m_analysis->connectWindows();
    m_edits->connectWindows();
}

Status TImpForm::replayCircuitCode(std::string_view code) {
    return m_board->replayCircuitCode(code);
}

} // namespace ferinax::ui
