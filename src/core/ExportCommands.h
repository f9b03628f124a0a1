#pragma once
// The text exports of the File menu and the table's pop-up menu on the Workspace, once the
// window's dialog has chosen a file. Every file is written whole through an AtomicFile, except
// the results line, which is appended to a file that must exist.

#include <string>

#include "common/Outcome.h"
#include "core/Workspace.h"

namespace ferinax::core {

// "Save Spectrum": the whole measured spectrum (FullSpectrum during fragmentary analysis).
// DataFolder becomes the file's folder once it is written.
Status saveSpectrum(Workspace& ws, const std::string& path);

// "Save Fitted Spectrum": the fitted points with the frequencies of the experimental points of
// the same index. DataFolder as above.
Status saveFittedSpectrum(Workspace& ws, const std::string& path);

// "Save Simulated Spectrum": its points from the last to the first. With an empty simulated
// spectrum nothing at all happens (no file) and the result is false; DataFolder changes only
// when a file was written.
Outcome<bool> saveSimulatedSpectrum(Workspace& ws, const std::string& path);

// The line of "Add Results To File": columns 3 and 4 of every parameter row, then, after a fit,
// the statistic of its weighting.
std::string resultsLine(const Workspace& ws);

// Appends the results line to an existing file: "File not found" when there is none, and a
// failed write leaves the file as it was. DataFolder is not changed.
Status addResultsToFile(const Workspace& ws, const std::string& path);

// "Save data in *.txt": the table as text in its present layout. DataFolder is not changed.
Status saveTableText(const Workspace& ws, const std::string& path);

} // namespace ferinax::core
