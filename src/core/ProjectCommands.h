#pragma once
// "Save Project" and "Open Project" on the Workspace.
//
// Saving: makeProject takes the workspace and the texts of the window's controls; saveProject
// writes it through an AtomicFile, so a failed save keeps the previous file.
//
// Opening: the file is read and checked as a whole first (readProjectFile); a bad one gives
// "Invalid data file" and nothing at all has changed. A good one is applied by applyProject,
// which runs the reader's steps in this order and hands the window's own parts to a
// ProjectHost:
//    1. host.leaveFragment()      fragmentary analysis ends
//    2. host.clearModel()         "Clear Model", then
//       host.clearGraph()         "Clear Graph", each as the window runs it when it is enabled
//    3. the spectra: the measured spectrum; with the fit's bounds, fragmentary analysis on those
//       bounds and FitFragmentBounds; the fitted and the simulated spectrum; the curves' present
//       states and AutoScaleAxes (projectRanges)
//       host.spectraRead()        the window draws the curves (drawing the experimental curve
//                                 selects Fitting mode, as its curve rule says)
//    4. the circuit code replayed onto host.replayTarget() (the window's board); the stored code
//       becomes the file's text, empty for "*"
//    5. the statistics lines into the workspace
//       host.settingsRead(...)    E1, E9 to E18 and the weighting into the controls, without
//                                 their change reactions
//       host.uParamCountChanged() the U parameter count's change reaction
//    6. host.selectMode(...)      "Fitting" or "Simulation" checked (E20), running the switch
//    7. the table: column count, cells and Fix boxes
//       host.tableRead()
// After it the window sets its command states, and openProject sets DataFolder; the window then
// redraws the Nyquist view.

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
Project makeProject(const Workspace& ws, const ProjectSettings& controls);

// Writes the project atomically; DataFolder becomes the file's folder when it is written.
Status saveProject(Workspace& ws, const ProjectSettings& controls, const std::string& path);

// The project text parsed and checked, its circuit code replayed on a scratch circuit.
Outcome<Project> parseProject(std::string_view text);
Outcome<Project> readProjectFile(const std::string& path);

// The window's part of opening a project, called by applyProject in the order above. Each call
// does what the window's own handler does, to the workspace as well as to the controls.
class ProjectHost {
  public:
    virtual ~ProjectHost() = default;
    virtual void leaveFragment() = 0;
    virtual void clearModel() = 0;
    virtual void clearGraph() = 0;
    virtual void spectraRead() = 0;
    virtual CircuitAssembler& replayTarget() = 0;
    // The weighting is 1 to 3 when it selects one; any other value selects nothing.
    virtual void settingsRead(const ProjectSettings& settings) = 0;
    virtual void uParamCountChanged() = 0;
    // Runs the mode switch when the mode changes.
    virtual void selectMode(Mode mode) = 0;
    virtual void tableRead() = 0;
};

// Applies a checked project. It fails only if the circuit does not replay onto the host's
// target although it replayed when the file was checked.
Status applyProject(Workspace& ws, const Project& project, ProjectHost& host);

// readProjectFile, then applyProject and DataFolder. A bad file changes nothing.
Status openProject(Workspace& ws, const std::string& path, ProjectHost& host);

// The axis rule after opening: fixed ranges when the experimental curve's values, or then the
// simulated curve's, do not vary (the simulated curve's win); nothing when the axes scale
// automatically.
std::optional<PlotRanges> projectRanges(const Workspace& ws);

} // namespace ferinax::core
