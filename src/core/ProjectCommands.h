#pragma once
// "Save Project" and "Open Project" on the Workspace.
//
// Saving: makeProject takes the workspace with the texts of the window's controls; saveProject
// writes it through an AtomicFile, so a failed save keeps the previous file.
//
// Opening: the file is read and checked as a whole first (readProjectFile); a bad one gives
// "Invalid data file" and nothing at all has changed. A good one is applied by applyProject,
// which runs the same Workspace commands as the window's menu items, in the reader's order, and
// lets a ProjectView show each step (the window's view draws; the command line's shows nothing):
//    1. fragmentary analysis ends (endFragmentaryAnalysis)          view.fragmentEnded()
//    2. "Clear Model", then "Clear Graph", each when it is enabled   view.modelCleared(),
//       (clearModelAndCurves, clearGraphAndCurves)                  view.graphCleared()
//    3. the spectra: the measured spectrum; with the fit's bounds, fragmentary analysis on those
//       bounds and FitFragmentBounds; the fitted and the simulated spectrum; AutoScaleAxes
//       (projectRanges). The three curves are emptied and the present ones drawn, with their
//       events (a drawn experimental curve selects Fitting mode)    view.spectraRead()
//    4. the circuit code replayed onto view.replayTarget() (the window's board); the stored code
//       becomes the file's text, empty for "*"
//    5. the statistics lines and the controls' texts (a weighting that selects no button keeps
//       the one selected); the U parameter count taken              view.settingsRead()
//    6. the mode of the file (E20) selected, running the switch
//    7. the table: column count, cells and Fix boxes, and the project's command states
//                                                                    view.tableRead()
// openProject then sets DataFolder; the window redraws the Nyquist view.

#include <optional>
#include <string>
#include <string_view>

#include "common/Outcome.h"
#include "core/AxisRules.h"
#include "core/Workspace.h"
#include "data/ProjectFile.h"

namespace ferinax::core {

// The whole state the file records: the spectra whose curves hold points, the fragment of the
// fit, the circuit code, the statistics lines, the mode, the table and the controls' texts.
Project makeProject(const Workspace& ws);

// Writes the project atomically; DataFolder becomes the file's folder when it is written.
Status saveProject(Workspace& ws, const std::string& path);

// The project text parsed and checked, its circuit code replayed on a scratch circuit.
Outcome<Project> parseProject(std::string_view text);
Outcome<Project> readProjectFile(const std::string& path);

// What a window shows of each step of opening a project; the Workspace has changed before each
// call. Only the replay target is required: the command line replays onto the Workspace.
class ProjectView {
  public:
    virtual ~ProjectView() = default;
    virtual void fragmentEnded() {}
    virtual void modelCleared() {}
    virtual void graphCleared() {}
    virtual void spectraRead() {}
    virtual CircuitAssembler& replayTarget() = 0;
    virtual void settingsRead() {}
    virtual void tableRead() {}
};

// Applies a checked project. It fails only if the circuit does not replay onto the view's
// target although it replayed when the file was checked.
Status applyProject(Workspace& ws, const Project& project, ProjectView& view);

// readProjectFile, then applyProject and DataFolder. A bad file changes nothing.
Status openProject(Workspace& ws, const std::string& path, ProjectView& view);

// The axis rule after opening: fixed ranges when the experimental curve's values, or then the
// simulated curve's, do not vary (the simulated curve's win); nothing when the axes scale
// automatically.
std::optional<PlotRanges> projectRanges(const Workspace& ws);

} // namespace ferinax::core
