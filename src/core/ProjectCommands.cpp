#include "core/ProjectCommands.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "analysis/Fragment.h"
#include "common/NumberText.h"
#include "core/CurveCommands.h"
#include "core/FragmentCommands.h"
#include "core/ModelCommands.h"
#include "core/PlotData.h"
#include "core/SpectrumCommands.h"
#include "data/FileReading.h"
#include "data/FileSaving.h"
#include "data/ProgramLayouts.h"

namespace ferinax::core {
namespace {

// The fitted curve, each point with the frequency of the measured point it was fitted to. A fit
// made in this fragmentary analysis belongs to the points of its own bounds, whatever fragment is
// shown now (a bound moved after the fit must not cut the curve); otherwise the fitted points pair
// with the spectrum shown.
Spectrum fittedCurve(const Workspace& ws) {
    const Spectrum* measured = &ws.ExperimentalSpectrum;
    std::size_t first = 0;
    const FragmentBounds fit{ws.FitFragmentBounds.first, ws.FitFragmentBounds.second};
    if (ws.fragmentMode && validBounds(fit, ws.FullSpectrum.size())) {
        measured = &ws.FullSpectrum;
        first = static_cast<std::size_t>(fit.lower - 1);
    }
    const std::size_t n = std::min(ws.FittedSpectrum.size(), measured->size() - first);
    Spectrum curve;
    curve.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        curve.re[k] = ws.FittedSpectrum.re[k];
        curve.negIm[k] = ws.FittedSpectrum.negIm[k];
        curve.frequency[k] = measured->frequency[first + k];
    }
    return curve;
}

// The bounds that bring back the fragment the fitted curve belongs to: those of the last fit in
// this fragmentary analysis, else (a fit made before it was entered) the fragment shown.
FragmentBounds fitBounds(const Workspace& ws, std::size_t M) {
    const FragmentBounds fit{ws.FitFragmentBounds.first, ws.FitFragmentBounds.second};
    return validBounds(fit, M) ? fit : ws.fragment;
}

ProjectTable projectTable(const ParameterTable& table) {
    ProjectTable saved;
    if (table.rowCount() == 2) return saved;
    saved.full = true;
    saved.columnCount = table.columnCount();
    for (int row = 1; row < table.rowCount(); ++row) {
        ProjectTableRow cells;
        for (int column = 1; column < table.columnCount(); ++column)
            cells.cells.push_back(table.cell(column, row));
        // The Fix boxes exist only in the six-column layout; a rebuild unticks them anyway.
        cells.fixed = table.columnCount() > 2 && table.isFixed(row);
        saved.rows.push_back(std::move(cells));
    }
    return saved;
}

constexpr std::array<const char*, 5> UParamCountItems = {"1", "2", "3", "4", "5"};

// The rows of the table once the code is replayed and the U count of E16 taken: a circuit of
// fewer than two elements leaves the header and one row.
Outcome<int> tableRowsOf(const std::string& code, const std::string& uParamCount) {
    if (std::ranges::find(UParamCountItems, uParamCount) == UParamCountItems.end())
        return fail("The U parameter count is not one of the box's");
    Circuit scratch;
    if (auto replayed = ReplayCircuitCode(code, scratch); !replayed)
        return fail(replayed.message());
    if (scratch.elementCount() < 2) return 2;
    const int count = *parseInteger(uParamCount);
    return ParamCount(countKinds(scratch.CircuitExpression()), count) + 1;
}

void readSpectra(Workspace& ws, const Project& project) {
    ws.ExperimentalSpectrum = project.experimental;
    ws.present.experimental = !project.experimental.empty();
    if (project.fitBounds) {
        // The bounds were checked against the spectrum: entering and both moves succeed.
        (void)enterFragment(ws);
        moveLowerBound(ws, project.fitBounds->lower);
        moveUpperBound(ws, project.fitBounds->upper);
        ws.FitFragmentBounds = {project.fitBounds->lower, project.fitBounds->upper};
        ws.fitOutOfDate = false;
    }
    if (!project.fitted.empty()) {
        ws.FittedSpectrum = project.fitted;
        ws.fittedMeasurement = project.experimental;
    }
    ws.present.fitted = !project.fitted.empty();
    if (!project.simulated.empty()) ws.SimulatedSpectrum = project.simulated;
    ws.present.simulated = !project.simulated.empty();
    ws.AutoScaleAxes = !projectRanges(ws);
}

// The curves of the spectra just read: all three emptied, then the present ones drawn.
void showReadSpectra(Workspace& ws) {
    const CurvePresence read = ws.present;
    for (Curve curve : {Curve::Experimental, Curve::Fitted, Curve::Simulated})
        curveEmptied(ws, curve);
    if (read.experimental) curveDrawn(ws, Curve::Experimental);
    if (read.fitted) curveDrawn(ws, Curve::Fitted);
    if (read.simulated) curveDrawn(ws, Curve::Simulated);
    applyCommandEvent(ws, CommandEvent::ProjectSpectraRead);
}

// The controls' texts of the file; a weighting that selects no button leaves the selected one.
void takeSettings(Workspace& ws, const ProjectSettings& settings) {
    const int weighting = ws.controls.FitFunction;
    ws.controls = settings;
    if (settings.FitFunction < 1 || settings.FitFunction > 3) ws.controls.FitFunction = weighting;
}

void readTable(Workspace& ws, const ProjectTable& saved) {
    if (!saved.full) return;
    ParameterTable& table = ws.table;
    table.setColumnCount(saved.columnCount);
    const int rows = std::min(table.rowCount() - 1, static_cast<int>(saved.rows.size()));
    for (int row = 1; row <= rows; ++row) {
        const ProjectTableRow& cells = saved.rows[row - 1];
        for (int column = 1; column < saved.columnCount; ++column)
            table.setCell(column, row, cells.cells[column - 1]);
        if (saved.columnCount > 2) table.setFixed(row, cells.fixed);
    }
}

} // namespace

Project makeProject(const Workspace& ws) {
    Project project;
    const Spectrum& measured = ws.fragmentMode ? ws.FullSpectrum : ws.ExperimentalSpectrum;
    if (ws.present.experimental) project.experimental = measured;
    if (ws.present.fitted) project.fitted = fittedCurve(ws);
    if (!project.fitted.empty() && ws.fragmentMode)
        project.fitBounds = fitBounds(ws, project.experimental.size());
    if (ws.present.simulated) project.simulated = ws.SimulatedSpectrum;
    project.CircuitCode = ws.circuit.CircuitCode();
    project.statistics = ws.statistics;
    project.settings = ws.controls;
    project.mode = ws.fittingMode() ? ProjectModeFitting : ProjectModeSimulation;
    project.table = projectTable(ws.table);
    return project;
}

Status saveProject(Workspace& ws, const std::string& path) {
    if (auto saved = saveTextFile(path, projectText(makeProject(ws))); !saved)
        return saved;
    ws.DataFolder = folderOf(path);
    return {};
}

Outcome<Project> parseProject(std::string_view text) {
    return ferinax::parseProject(text, tableRowsOf);
}

Outcome<Project> readProjectFile(const std::string& path) {
    auto text = readWholeFile(path);
    if (!text) return fail(text.message());
    return parseProject(*text);
}

Status applyProject(Workspace& ws, const Project& project, ProjectView& view) {
    if (endFragmentaryAnalysis(ws)) view.fragmentEnded();
    if (ws.commands.enabled(Command::ClearModel1)) {
        clearModelAndCurves(ws);
        view.modelCleared();
    }
    if (ws.commands.enabled(Command::Clear1)) {
        clearGraphAndCurves(ws);
        view.graphCleared();
    }
    readSpectra(ws, project);
    showReadSpectra(ws);
    view.spectraRead();

    CircuitAssembler& board = view.replayTarget();
    if (auto replayed = replayCircuit(ws, project.CircuitCode, board); !replayed) return replayed;
    board.setCircuitCode(project.CircuitCode);

    ws.statistics = project.statistics;
    takeSettings(ws, project.settings);
    // A count the box cannot hold was refused when the file was read.
    (void)changeUParamCount(ws, ws.controls.UParamCount);
    view.settingsRead();
    if (project.mode == ProjectModeFitting) selectMode(ws, Mode::Fitting);
    if (project.mode == ProjectModeSimulation) selectMode(ws, Mode::Simulation);

    readTable(ws, project.table);
    applyCommandEvent(ws, CommandEvent::ProjectOpened);
    view.tableRead();
    return {};
}

Status openProject(Workspace& ws, const std::string& path, ProjectView& view) {
    auto project = readProjectFile(path);
    if (!project) return fail(project.message());
    if (auto applied = applyProject(ws, *project, view); !applied) return applied;
    ws.DataFolder = folderOf(path);
    return {};
}

std::optional<PlotRanges> projectRanges(const Workspace& ws) {
    const Spectrum& measured = ws.fragmentMode ? ws.FullSpectrum : ws.ExperimentalSpectrum;
    std::optional<PlotRanges> ranges;
    if (ws.present.experimental) {
        const CurvePoints points = nyquistPoints(measured);
        ranges = dataFileRanges(points.x, points.y);
    }
    if (ws.present.simulated) {
        const CurvePoints points = nyquistPoints(ws.SimulatedSpectrum);
        if (auto simulated = dataFileRanges(points.x, points.y)) ranges = simulated;
    }
    return ranges;
}

} // namespace ferinax::core
