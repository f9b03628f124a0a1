/*
 * Formats workspace data as text in memory, then hands the finished text to a file function. The
 * spectrum exports share one helper that moves DataFolder after a successful write, while the
 * results line and the table take a const workspace and so leave it alone.
 */
#include "core/ExportCommands.h"

#include <sstream>

#include "core/SpectrumCommands.h"
#include "data/TextExports.h"
#include "fit/FitStatistics.h"

namespace ferinax::core {
namespace {

template <class Writer> Status saveWith(Workspace& ws, const std::string& path, Writer write) {
    std::ostringstream text;
    write(text);
    // Returning here on failure keeps DataFolder at its earlier folder.
    if (auto saved = saveTextFile(path, text.view()); !saved) return saved;
    ws.DataFolder = folderOf(path);
    return {};
}

} // namespace

Status saveSpectrum(Workspace& ws, const std::string& path) {
    // During fragmentary analysis ExperimentalSpectrum holds just the selected points, so the
    // whole measurement has to come from FullSpectrum.
    const Spectrum& measured = ws.fragmentMode ? ws.FullSpectrum : ws.ExperimentalSpectrum;
    return saveWith(ws, path, [&](std::ostream& out) { writeMeasuredSpectrum(out, measured); });
}

Status saveFittedSpectrum(Workspace& ws, const std::string& path) {
    return saveWith(ws, path, [&](std::ostream& out) {
        writeFittedSpectrum(out, ws.FittedSpectrum, ws.ExperimentalSpectrum);
    });
}

// Three outcomes: false when there was nothing to write, a failure with the write's message, true
// once the file exists.
Outcome<bool> saveSimulatedSpectrum(Workspace& ws, const std::string& path) {
    if (ws.SimulatedSpectrum.empty()) return false;
    auto saved = saveWith(
        ws, path, [&](std::ostream& out) { writeSimulatedSpectrum(out, ws.SimulatedSpectrum); });
    if (!saved) return fail(saved.message());
    return true;
}

std::string resultsLine(const Workspace& ws) {
    std::vector<std::pair<std::string, std::string>> cells;
    // Parameter rows start at 1: a rowCount of 4 gives the cells of rows 1, 2 and 3.
    for (int row = 1; row < ws.table.rowCount(); ++row)
        cells.emplace_back(ws.table.cell(TableColumn::Result, row),
                           ws.table.cell(TableColumn::Error, row));
    std::optional<double> statistic;
    // Before a fit the statistic stays empty, and the line is built without one.
    if (ws.fitDone) statistic = referenceFigure(ws.engine.Sums, ws.engine.FitFunction);
    return ferinax::resultsLine(cells, statistic, ws.decimalSeparator());
}

Status addResultsToFile(const Workspace& ws, const std::string& path) {
    return appendToFile(path, resultsLine(ws));
}

Status saveTableText(const Workspace& ws, const std::string& path) {
    std::vector<std::vector<std::string>> rows;
    for (int row = 1; row < ws.table.rowCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column <= TableColumn::Error; ++column)
            cells.push_back(ws.table.cell(column, row));
        rows.push_back(std::move(cells));
    }
    std::ostringstream text;
    writeTableText(text, ws.table.columnCount(), rows);
    return saveTextFile(path, text.view());
}

} // namespace ferinax::core
