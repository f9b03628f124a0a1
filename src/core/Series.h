#pragma once
// A series of spectra: data files in the order the user gave them, each with the value of the
// series variable (state of charge, temperature, ...: by default the file's place, 1, 2, ...),
// what reading it found (points, frequency range, or its message) and its fit result once the
// series has been fitted. The window's series panel shows one; a series file keeps one.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/Outcome.h"
#include "core/BatchFitting.h"
#include "core/SeriesTemplate.h"

namespace ferinax::core {

struct SeriesEntry {
    std::string path;  // absolute
    double value = 0;  // of the series variable
    std::string issue; // why the file cannot be read (FileNotFound when missing); empty: read
    std::size_t points = 0;
    double lowestHz = 0;
    double highestHz = 0;
    std::optional<double> started;  // the measurement's start where the file writes one (seconds)
    std::optional<BatchRow> result; // none until fitted

    bool missing() const;
    bool fitted() const { return result && result->ok(); }
};

struct Series {
    std::string variable = "Index";
    std::vector<SeriesEntry> entries;
    // What the results were fitted with; none before the first fit.
    std::optional<SeriesTemplate> fitTemplate;
    // The table names of the parameters the results hold, in table order.
    std::vector<std::string> parameterNames;

    bool empty() const { return entries.empty(); }
    std::vector<std::string> files() const;
};

// What the panel says of an entry: "missing", the message of a file that cannot be read,
// "fitted", the message that ended its fit, or nothing before a fit.
std::string entryStatus(const SeriesEntry& entry);

// Reads the file for the entry's points, frequency range and start, or its message.
void describeEntry(SeriesEntry& entry);

// The files in the order given, each described, valued 1, 2, ... A folder among them stands for
// its data files (dataFilesIn).
Series seriesOfFiles(const std::vector<std::string>& paths);

// The regular files of a folder, by name, except series files (".json").
std::vector<std::string> dataFilesIn(const std::string& folder);

// Moves entry `from` to place `to` (both below entries.size()); the values travel with their
// files.
void moveEntry(Series& series, std::size_t from, std::size_t to);

// The series variable becomes "Time / h": each file's measurement start in hours after the
// earliest, as the instruments write it in their headers. Files that cannot be read keep their
// values. Fails, changing nothing, when a file that reads gives no start (its format writes none)
// or no file reads.
Status useMeasurementTimes(Series& series);

// A fit's rows (one per entry, in the entries' order) and the template they were made with.
void takeResults(Series& series, const std::vector<BatchRow>& rows, const SeriesTemplate& t);

} // namespace ferinax::core
