#pragma once
// TImpForm: the main window, a shell over its controls (ImpFormControls, built in one place) and
// the feature controllers (src/ui/controllers). Controls keep the names of the window layout and
// handlers the names of their controls' events, so each command can be found by name. Numbers
// and state live in the Workspace; the handlers read controls, call the core and show the
// Workspace.

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "analysis/SubtractionEl.h"
#include "common/Outcome.h"
#include "core/OtherPlots.h"
#include "core/PlotData.h"
#include "core/Workspace.h"
#include "data/HtmlReport.h"
#include "data/ProjectFile.h"
#include "fit/FitCommand.h"
#include "ui/SecondaryWindows.h"
#include "ui/controls/ImpFormControls.h"

class QCPAbstractPlottable;
class QUndoStack;

namespace ferinax::ui {

class ChartZoom;
class ChartCurve;
class MainChart;
class Prompts;
class AnalysisController;
class CircuitTextController;
class BoardController;
class ChartController;
class EditController;
class FileController;
class FitController;
class HelpController;
class OpeningController;
class SeriesController;
class SimulationController;
class SuggestController;
class TableController;

// The actions and widgets that show one command's state.
struct CommandControls {
    core::Command command;
    std::vector<QAction*> actions;
    std::vector<QWidget*> widgets = {};
};

class TImpForm : public QMainWindow, public ImpFormControls {
    Q_OBJECT
  public:
    // The window owns its prompts; `decimalSeparator` is the locale's, for formulas and statistics.
    TImpForm(std::unique_ptr<Prompts> prompts, char decimalSeparator);
    ~TImpForm() override;

    core::Workspace& workspace() { return m_ws; }
    Prompts& prompts() { return *m_prompts; }
    SecondaryWindows& windows() { return m_windows; }
    void setSecondaryWindows(const SecondaryWindows& windows);

    // The undoable edits of the experimental spectrum (the edit controller's).
    QUndoStack* editHistory() const;

    // Puts a circuit code on the board as if assembled by hand; a circuit there is cleared first.
    Status replayCircuitCode(std::string_view code);

    // A file named on the command line: a project (".eis") as "Open Project" opens it, anything
    // else as "Open Data File" does. A bad file shows its message and changes nothing.
    void openFromCommandLine(const QString& path);

    // The parts that feature controllers share.
    FitController& fitting() { return *m_fit; }
    BoardController& board() { return *m_board; }
    ChartController& charts() { return *m_charts; }
    EditController& edits() { return *m_edits; }
    FileController& files() { return *m_files; }
    TableController& parameterTable() { return *m_table; }
    OpeningController& opening() { return *m_opening; }
    SeriesController& series() { return *m_series; }
    // The board and the plot share one slot for the geometry they had before filling the window.
    QRect& keptGeometry() { return m_keptGeometry; }
    MainChart& chart() { return *mainChart; }
    // The texts of the settings controls, as one record: what a project keeps and the commands
    // read. The Workspace holds it; every change of a control is copied there.
    const ProjectSettings& projectControls() const { return m_ws.controls; }
    // The settings controls shown from the Workspace's record (after a project was opened), and
    // the statistics box from its lines.
    void showControls();
    void showStatistics();
    // Reports an event to the command-state rules, which decide what can be used.
    void commandEvent(core::CommandEvent event);
    // Lets the window paint and take pending events between the steps of a command.
    void processPendingEvents();

    // The window holds changes that the project file would record and that were not saved:
    // the state differs from the one last saved or opened (the empty window at start).
    bool isModified() const;

    // Which controls show each command's state: what the window copies the rule table's states
    // onto after every command.
    std::vector<CommandControls> commandControls() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Construction, one part of the window each.
    void connectSettingsControls();
    void addShortcuts();
    void FormCreate();

    // Command states: the window's own events, and the one copy of the states onto the controls.
    void applyStartStates();
    void applyCommandStates();
    // The settings controls read into one record; a change copied into the Workspace.
    ProjectSettings readControls() const;
    int checkedWeighting() const;
    void controlsEdited();


    core::Workspace m_ws;
    // Set while the settings controls show the Workspace's record.
    bool m_showingControls = false;
    std::unique_ptr<Prompts> m_prompts;
    SecondaryWindows m_windows;
    QRect m_keptGeometry; // of the board or the plot while one of them fills the window
    FitController* m_fit = nullptr;
    AnalysisController* m_analysis = nullptr;
    CircuitTextController* m_circuitText = nullptr;
    BoardController* m_board = nullptr;
    ChartController* m_charts = nullptr;
    TableController* m_table = nullptr;
    EditController* m_edits = nullptr;
    FileController* m_files = nullptr;
    OpeningController* m_opening = nullptr;
    SimulationController* m_simulation = nullptr;
    SuggestController* m_suggest = nullptr;
    HelpController* m_help = nullptr;
    SeriesController* m_series = nullptr;
};

} // namespace ferinax::ui
