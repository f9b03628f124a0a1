// TImpForm: the data folder and the secondary windows the window opens.
#include "ui/ImpForm.h"

#include <QDialog>
#include <QScopedValueRollback>

#include "ui/CreateReportDialog.h"
#include "ui/DataFolderStore.h"
#include "ui/ModelLibraryWindow.h"
#include "ui/Prompts.h"

namespace ferinax::ui {

void TImpForm::SavePath1Click() {
    const QString folder = QString::fromStdString(m_ws.DataFolder);
    saveDataFolder(folder);
    m_prompts->message("New path is " + folder);
}

void TImpForm::CreateReport1Click() {
    if (!m_windows.TCreateReport) return;
    // Shown over the middle of the main window, wherever it was left before.
    QWidget* report = m_windows.TCreateReport;
    report->move(geometry().center() - report->rect().center());
    report->show();
    report->raise();
}

void TImpForm::Library1Click() {
    // Board clicks made while the library is open never open menus.
    QScopedValueRollback replaying(m_replayMode, true);
    m_windows.ModelLibrary->exec();
}

} // namespace ferinax::ui
