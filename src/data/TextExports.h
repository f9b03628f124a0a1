#pragma once
// The text files written from the spectra and the table: "Save Spectrum", "Save Fitted
// Spectrum", "Save Simulated Spectrum", the line of "Add Results To File" and "Save data in
// *.txt". Writers work on streams; FileSaving puts a finished text on disk.

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/FileSaving.h"
#include "data/Spectrum.h"

namespace ferinax {

// The header line of the table file in the Fitting layout.
inline constexpr const char* TableFileHeader = "   Param. Up. Low.  Res.  Err.";

// "Save data in *.txt": `rows` holds the cell texts of the parameter rows, columns 0 to 4 in the
// Fitting layout, 0 and 1 in the Simulation layout (columnCount 2). The Fitting layout has a
// header line and "name up  low  result  error" rows; the Simulation layout "name value" rows.
void writeTableText(std::ostream& out, int columnCount,
                    const std::vector<std::vector<std::string>>& rows);

// "Save Spectrum": the plain data-file layout of a measured spectrum (angular frequencies),
// frequencies written in Hz, points in stored order.
void writeMeasuredSpectrum(std::ostream& out, const Spectrum& measured);

// "Save Fitted Spectrum": the plain data-file layout with the fitted ReZ and -ImZ and the
// frequency in Hz of the experimental point of the same index. Points without an experimental
// partner (the spectrum changed since the fit) are left out, so the count line always matches.
void writeFittedSpectrum(std::ostream& out, const Spectrum& fitted, const Spectrum& experimental);

// "Save Simulated Spectrum": the plain layout of the simulated spectrum (frequencies in Hz) from
// its last point to its first.
void writeSimulatedSpectrum(std::ostream& out, const Spectrum& simulated);

// The line "Add Results To File" appends, with its CR LF: for each parameter row a blank, the
// "Result/In.Val." text, a blank and the "Error %" text; then, after a fit, a blank and the
// statistic of the fit's weighting in the short number format with the locale's separator.
std::string resultsLine(const std::vector<std::pair<std::string, std::string>>& resultsAndErrors,
                        std::optional<double> statistic, char decimalSeparator);

} // namespace ferinax
