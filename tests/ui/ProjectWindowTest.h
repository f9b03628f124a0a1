#pragma once
// Projects, text exports, the HTML report and the command line in the window: round trips
// through the real controls, refused projects, the files written from the menus, the report's
// page and pictures, the title's "*" and Ctrl+Q.

#include <QObject>

namespace ferinax::ui {

class ProjectWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void roundTripRestoresTheWindow();
    void badProjectLeavesTheWindowAsItWas_data();
    void badProjectLeavesTheWindowAsItWas();
    void exportsFromTheMenus();
    void failedWriteNamesTheFile();
    void reportFromTheDialog_data();
    void reportFromTheDialog();
    void titleShowsUnsavedChanges();
    void ctrlQAsksOnlyWithUnsavedChanges();
    void shortcutsOfTheMenus();
    void algorithmNamesOnlyAProjectSets_data();
    void algorithmNamesOnlyAProjectSets();
    void commandLineOpensProjectsAndDataFiles();
};

} // namespace ferinax::ui
