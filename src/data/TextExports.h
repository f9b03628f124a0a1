#pragma once
// Text files written from the table and the spectra: "Save data in *.txt" and "Save Fitted
// Spectrum". Writers work on streams; saveTextFile puts a finished text on disk.

#include <iosfwd>
#include <string>
#include <vector>

#include "common/Outcome.h"
#include "data/Spectrum.h"

namespace ferinax {

// The header line of the table file in the Fitting layout.
inline constexpr const char* TableFileHeader = "   Param. Up. Low.  Res.  Err.";

// "Save data in *.txt": `rows` holds the cell texts of the parameter rows, columns 0 to 4 in the
// Fitting layout, 0 and 1 in the Simulation layout (columnCount 2). The Fitting layout has a
// header line and "name up  low  result  error" rows; the Simulation layout "name value" rows.
void writeTableText(std::ostream& out, int columnCount,
                    const std::vector<std::vector<std::string>>& rows);

// "Save Fitted Spectrum": the plain data-file layout with the fitted ReZ and -ImZ and the
// frequency in Hz of the experimental point of the same index. Points without an experimental
// partner (the spectrum changed since the fit) are left out, so the count line always matches.
void writeFittedSpectrum(std::ostream& out, const Spectrum& fitted, const Spectrum& experimental);

// Writes `text` to a temporary file beside `path` and renames it over `path`, so a failed save
// leaves the previous file as it was.
Status saveTextFile(const std::string& path, const std::string& text);

} // namespace ferinax
