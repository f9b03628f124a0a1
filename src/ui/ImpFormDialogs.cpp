// TImpForm: the data folder and the secondary windows the window opens.
#include "ui/ImpForm.h"

#include <QDialog>
#include <QScopedValueRollback>

#include "ui/CreateReportDialog.h"
#include "ui/DataFolderStore.h"
#include "ui/ModelLibraryWindow.h"
#include "ui/Prompts.h"

namespace ferinax::ui {

void TImpForm::Library1Click() {
    // Board clicks made while the library is open never open menus.
    QScopedValueRollback replaying(m_replayMode, true);
    m_windows.ModelLibrary->exec();
}

} // namespace ferinax::ui
