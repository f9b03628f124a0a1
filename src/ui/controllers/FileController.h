#pragma once
// The window side of saving: "Save Project", the three spectrum savers, "Add Results To File",
// the table's text export, "Save Path", "Create Report", "Exit" (Ctrl+Q), and the unsaved mark ("*" in
// the title) that compares the project text with the one last saved or opened. Opening a project
// or a data file stays with the window, which every part of it takes part in.

#include <QObject>
#include <string>

#include "common/Outcome.h"
#include "data/HtmlReport.h"

class QTimer;

namespace ferinax::ui {

class TImpForm;

class FileController final : public QObject {
    Q_OBJECT
  public:
    explicit FileController(TImpForm& window);

    // The window holds changes that the project file would record and that were not saved.
    bool isModified() const { return m_modified; }
    // Every control and curve whose change the project records asks for a check once the change
    // has been handled; called when the window is complete.
    void watchForChanges();
    // The state now is the saved one (after a save or an open).
    void markSaved();
    void checkModified();
    // The window may close: at once without unsaved changes, with them when the user agrees to
    // lose them.
    bool mayClose();

  public slots:
    void SaveProject1Click();
    void SaveSpectrum1Click();
    void Savefittedspectrum1Click();
    void Savesimulatedspectrum1Click();
    void Saveresultstofile1Click();
    void ExporttoASCII1Click();
    void SavePath1Click();
    void CreateReport1Click();
    void Quit1Click();
    // "Create HTML Report" of the report dialog, with its chosen sections.
    void writeReport(const ReportSections& sections);

  private:
    std::string currentProjectText() const;
    void scheduleModifiedCheck();
    void showSaveFailure(const Status& saved);

    TImpForm& m_window;
    QTimer* m_modifiedCheck;
    std::string m_savedProjectText; // what "Save Project" would write at the last save or open
    bool m_modified = false;
};

} // namespace ferinax::ui
