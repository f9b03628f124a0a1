#pragma once
// The files written from the window's menus: the three spectra, the results line, the table,
// a write that fails, and the HTML report with its pictures from the report window.

#include <QObject>

namespace ferinax::ui {

class ExportWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void exportsFromTheMenus();
    void failedWriteNamesTheFile();
    void reportFromTheDialog_data();
    void reportFromTheDialog();
    void reportFolderThatCannotBeMade();
};

} // namespace ferinax::ui
