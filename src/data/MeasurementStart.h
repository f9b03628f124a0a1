#pragma once
// When a measurement began, as the instruments that record it write it in their file headers
// (Gamry, BioLogic, ZPlot, CH Instruments, VersaStudio). A series of spectra can then be ordered
// and valued by time without the user typing it.

#include <optional>
#include <string_view>

namespace ferinax {

// The start written in the file, in seconds since 1970-01-01 00:00 of the clock as written: the
// files keep no time zone, so only differences between files of one instrument mean anything.
// None when the format writes no start or the date or time does not read as one.
std::optional<double> measurementStart(std::string_view text);

} // namespace ferinax
