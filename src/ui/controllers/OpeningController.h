#pragma once
// The window side of opening: "Open Data File", "Open Project" and a file named on the command
// line. The core checks a file as a whole before anything changes; a project is applied by the
// core's one opening sequence (core::applyProject), and the window's view of it draws the board,
// the curves and the controls from the Workspace.

#include <QObject>
#include <QString>

namespace ferinax::ui {

class TImpForm;

class OpeningController final : public QObject {
    Q_OBJECT
  public:
    explicit OpeningController(TImpForm& window);

    // A project (".eis") as "Open Project" opens it, anything else as "Open Data File" does. A
    // bad file shows its message and changes nothing.
    void openFromCommandLine(const QString& path);
    // A chosen data file as "Open Data File" opens it; false, with its message shown, for a bad
    // file.
    bool openDataFile(const QString& path);

  public slots:
    void Button2Click();
    void OpenProject1Click();

  private:
    friend class WindowProjectView;

    // "Open Data File" once a file is chosen; false, with its message shown, for a bad file.
    bool readDataFile(const QString& path);
    void showDataFileAxes();
    void openProjectFile(const QString& path);
    // A file that "Open Project" could not read but that holds a spectrum: true when the user
    // was asked whether to open it as data.
    bool offerToOpenAsData(const QString& path);
    // The curves of a project's spectra; the core has reported their events already.
    void showReadSpectra();

    TImpForm& m_window;
};

} // namespace ferinax::ui
