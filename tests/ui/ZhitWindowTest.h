#pragma once
// Z-HIT in the window: its menu item, its settings row, "Save Data" and "Use Reconstructed
// Modulus" as an undoable edit.

#include <QObject>

namespace ferinax::ui {

class ZhitWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void theMenuItemFollowsTheLogKKCheck();
    void savesTheTableTheCommandLineWrites();
    void theSettingsRowRunsAgainAtOnce();
    void aSettingTheDataCannotSupportIsNamed();
    void theReconstructedModulusIsOneUndoableEdit();
    void aResultOfTheSpectrumBeforeAnEditIsNotUsed();
};

} // namespace ferinax::ui
