/*
 * Builds and updates a series in memory. seriesOfFiles turns paths into numbered entries and
 * passes each to describeEntry, which reads the file and leaves either its figures or a message in
 * `issue`. That field then steers later steps: an empty one means the file was read, and
 * useMeasurementTimes works only on such entries. takeResults attaches fit rows by position, so
 * the entries must keep their order between the start of a fit and its end.
 */
#include "core/Series.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "data/DataFile.h"
#include "data/FileReading.h"
#include "data/FileSaving.h"
#include "data/MeasurementStart.h"

namespace ferinax::core {

namespace fs = std::filesystem;

bool SeriesEntry::missing() const {
    return issue == FileNotFound;
}

std::vector<std::string> Series::files() const {
    std::vector<std::string> paths;
    for (const SeriesEntry& entry : entries) paths.push_back(entry.path);
    return paths;
}

// A missing file outranks a stored result, so a fitted entry whose file has gone shows "missing";
// with any other read problem the result is shown first.
std::string entryStatus(const SeriesEntry& entry) {
    if (entry.missing()) return "missing";
    if (entry.result) return entry.result->ok() ? "fitted" : entry.result->status;
    return entry.issue;
}

void describeEntry(SeriesEntry& entry) {
    entry.points = 0;
    entry.lowestHz = entry.highestHz = 0;
    std::error_code error;
    if (!fs::is_regular_file(entry.path, error)) {
        entry.issue = FileNotFound;
        return;
    }
    entry.started.reset();
    const auto text = readWholeFile(entry.path);
    const auto spectrum = text ? parseDataFile(*text) : Outcome<Spectrum>(fail(text.message()));
    if (!spectrum) {
        entry.issue = spectrum.message();
        return;
    }
    entry.issue.clear();
    entry.started = measurementStart(*text);
    entry.points = spectrum->size();
    const auto [low, high] =
        std::minmax_element(spectrum->frequency.begin(), spectrum->frequency.end());
    entry.lowestHz = hertzFrequency(*low);
    entry.highestHz = hertzFrequency(*high);
}

std::vector<std::string> dataFilesIn(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& item : fs::directory_iterator(folder, error))
        if (item.is_regular_file() && item.path().extension() != ".json")
            files.push_back(item.path().string());
    // The iteration order of a directory is unspecified. The sort compares characters, so "run10"
    // comes before "run2".
    std::sort(files.begin(), files.end());
    return files;
}

Series seriesOfFiles(const std::vector<std::string>& paths) {
    Series series;
    for (const std::string& path : paths) {
        std::error_code error;
        const bool folder = fs::is_directory(path, error);
        const auto files = folder ? dataFilesIn(path) : std::vector<std::string>{path};
        for (const std::string& file : files) {
            SeriesEntry entry;
            entry.path = fs::absolute(file, error).lexically_normal().string();
            // Numbering runs on across the paths: after a folder with three files, the next file
            // gets 4.
            entry.value = static_cast<double>(series.entries.size() + 1);
            describeEntry(entry);
            series.entries.push_back(std::move(entry));
        }
    }
    return series;
}

void moveEntry(Series& series, std::size_t from, std::size_t to) {
    auto& e = series.entries;
    if (from == to || from >= e.size() || to >= e.size()) return;
    SeriesEntry moved = std::move(e[from]);
    e.erase(e.begin() + static_cast<std::ptrdiff_t>(from));
    // `to` is the index after the removal: moving 0 to 2 in A, B, C, D gives B, C, A, D.
    e.insert(e.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
}

Status useMeasurementTimes(Series& series) {
    std::optional<double> earliest;
    for (const SeriesEntry& entry : series.entries) {
        if (!entry.issue.empty()) continue;
        if (!entry.started)
            return fail("No measurement time in " + fs::path(entry.path).filename().string() +
                        ": its format writes none");
        earliest = std::min(earliest.value_or(*entry.started), *entry.started);
    }
    if (!earliest) return fail("No file of the series can be read");
    // The first pass proved that each entry without an issue has a start. Starts of 1000 and 4600
    // seconds give 0 and 1.
    for (SeriesEntry& entry : series.entries)
        if (entry.issue.empty()) entry.value = (*entry.started - *earliest) / 3600;
    series.variable = "Time / h";
    return {};
}

void takeResults(Series& series, const std::vector<BatchRow>& rows, const SeriesTemplate& t) {
    // Surplus rows are ignored, and entries beyond the last row keep the result they had.
    for (std::size_t k = 0; k < series.entries.size() && k < rows.size(); ++k)
        series.entries[k].result = rows[k];
    series.fitTemplate = t;
    series.parameterNames.clear();
    for (const TemplateRow& row : t.rows) series.parameterNames.push_back(row.name);
}

} // namespace ferinax::core
