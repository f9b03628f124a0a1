#pragma once
// The series file: a series with its variable, the template it was fitted with and each file's
// result, as JSON ("ferinax-series", version 1). Data files are kept relative to the series
// file's folder, so a folder moved whole opens again; a data file that has gone is listed as
// missing when the series is read, not refused.

#include <string>

#include "common/Outcome.h"
#include "core/Series.h"

namespace ferinax::core {

inline constexpr const char* SeriesFileFormat = "ferinax-series";
inline constexpr int SeriesFileVersion = 1;

// The text of the series file to be written at `path`.
std::string seriesJson(const Series& series, const std::string& path);
// Written atomically.
Status saveSeriesFile(const Series& series, const std::string& path);

// The series a text holds, its data files taken relative to `path`'s folder and described.
Outcome<Series> parseSeriesJson(const std::string& text, const std::string& path);
Outcome<Series> readSeriesFile(const std::string& path);

} // namespace ferinax::core
