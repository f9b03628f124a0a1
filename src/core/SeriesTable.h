#pragma once
// The parameters over a series: for one parameter (or one of the five statistics) its value for
// each fitted file against the series variable, with the standard error as the error bar; the
// files whose fit failed are left out and listed, so a chart can mark where they are. The table
// of "Save Data" is the batch CSV with the series variable in front.

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Series.h"

namespace ferinax::core {

struct SeriesQuantity {
    enum Kind { Parameter, Statistic };
    Kind kind = Parameter;
    std::size_t index = 0; // table order, or 0 to 4 in statisticNames' order
};

struct SeriesPoint {
    double x = 0;
    double y = 0;
    std::optional<double> error; // the standard error; none where it is not determined
};

struct SeriesCurve {
    std::string name;
    std::vector<SeriesPoint> points; // the fitted files, in the series' order
    std::vector<double> failedAt;    // the series values of the files whose fit failed
};

// The five statistics' names, as the batch CSV heads them.
const std::vector<std::string>& statisticNames();

// Every quantity a series' results offer: the parameters in table order, then the statistics.
std::vector<SeriesQuantity> seriesQuantities(const Series& series);
std::string quantityName(const Series& series, const SeriesQuantity& quantity);

SeriesCurve seriesCurve(const Series& series, const SeriesQuantity& quantity);

// The batch CSV of the series' fitted or failed files with the series variable as the first
// column (headed by its name); files not fitted yet are left out.
void writeSeriesCsv(std::ostream& out, const Series& series);

} // namespace ferinax::core
