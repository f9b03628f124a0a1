#pragma once
// The distribution of relaxation times over a series: each readable file's gamma curve with one
// set of settings, and the map of gamma over (log10 tau, series value) that a colour chart
// shows, on one tau grid for all files.

#include <cstddef>
#include <string>
#include <vector>

#include "analysis/drt/DrtAnalysis.h"
#include "core/Series.h"

namespace ferinax::core {

struct SeriesDrtCurve {
    std::string file;
    double value = 0;
    std::vector<double> tau;   // ascending, s
    std::vector<double> gamma; // ohm
    std::string message;       // why there is no curve; empty with one

    bool ok() const { return message.empty(); }
};

// One curve per entry, in the series' order; `watch` sees the whole run's progress and may stop
// it (the files not analysed then carry drt::DrtStopped).
std::vector<SeriesDrtCurve> seriesDrt(const Series& series, const drt::DrtSettings& settings,
                                      drt::DrtWatch* watch = nullptr);

struct DrtMap {
    std::vector<double> logTau;             // evenly spaced, ascending
    std::vector<double> values;             // the files' series values, ascending
    std::vector<std::vector<double>> gamma; // [value][tau]; 0 outside a file's own tau range
};

// The curves with a result, ordered by series value (files of equal value in series order), on
// `columns` points from the lowest to the highest tau of any curve, gamma interpolated linearly
// in log tau.
DrtMap drtMap(const std::vector<SeriesDrtCurve>& curves, std::size_t columns);

} // namespace ferinax::core
