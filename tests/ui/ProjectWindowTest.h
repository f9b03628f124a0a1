#pragma once
// Projects in the window: round trips through the real controls, refused projects, the title's
// "*", Ctrl+Q and the other keys, the names only a project sets, and the command line.

#include <QObject>

namespace ferinax::ui {

class ProjectWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void roundTripRestoresTheWindow();
    void theWindowAndTheCommandLineOpenAProjectAlike();
    void badProjectLeavesTheWindowAsItWas_data();
    void badProjectLeavesTheWindowAsItWas();
    void titleShowsUnsavedChanges();
    void ctrlQAsksOnlyWithUnsavedChanges();
    void closingTheWindowAsksAboutUnsavedChanges();
    void shortcutsOfTheMenus();
    void algorithmNamesOnlyAProjectSets_data();
    void algorithmNamesOnlyAProjectSets();
    void aSpectrumOpenedAsAProjectIsOfferedAsData();
    void commandLineOpensProjectsAndDataFiles();
};

} // namespace ferinax::ui
