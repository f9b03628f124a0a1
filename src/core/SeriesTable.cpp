/*
 * Turns stored fit results into chart curves and CSV lines. A SeriesQuantity from seriesQuantities
 * selects what is read: an index into the row's values, or one of the five sums. seriesCurve and
 * writeSeriesCsv both pass over entries without a result, but a failed fit gives the chart only an
 * x position, while the CSV gets a line for it.
 */
#include "core/SeriesTable.h"

#include "core/BatchCsv.h"

namespace ferinax::core {
namespace {

// Must keep the order of statisticNames, so that index 1 is the imaginary sum headed "r^2 (Z**
// values)".
double statisticOf(const FitSums& s, std::size_t index) {
    const double figures[] = {s.complex, s.imaginary, s.real, s.parametric, s.amplitude};
    return figures[index];
}

std::optional<double> standardErrorOf(const BatchRow& row, std::size_t index) {
    if (!row.covariance || index >= row.covariance->parameters.size()) return std::nullopt;
    return row.covariance->parameters[index].standardError;
}

} // namespace

const std::vector<std::string>& statisticNames() {
    static const std::vector<std::string> names = {"r^2 (complex)", "r^2 (Z** values)",
                                                   "r^2 (Z* values)", "r^2 (parametric)",
                                                   "r^2 (amplitude)"};
    return names;
}

std::vector<SeriesQuantity> seriesQuantities(const Series& series) {
    std::vector<SeriesQuantity> quantities;
    for (std::size_t i = 0; i < series.parameterNames.size(); ++i)
        quantities.push_back({SeriesQuantity::Parameter, i});
    for (std::size_t i = 0; i < statisticNames().size(); ++i)
        quantities.push_back({SeriesQuantity::Statistic, i});
    return quantities;
}

std::string quantityName(const Series& series, const SeriesQuantity& quantity) {
    if (quantity.kind == SeriesQuantity::Statistic) return statisticNames().at(quantity.index);
    return series.parameterNames.at(quantity.index);
}

SeriesCurve seriesCurve(const Series& series, const SeriesQuantity& quantity) {
    SeriesCurve curve;
    // The name lookup uses at(), so an index out of range throws here, before statisticOf would
    // use it unchecked.
    curve.name = quantityName(series, quantity);
    const bool parameter = quantity.kind == SeriesQuantity::Parameter;
    for (const SeriesEntry& entry : series.entries) {
        if (!entry.result) continue;
        const BatchRow& row = *entry.result;
        // A fit that ended well but holds too few values counts as failed for this parameter:
        // index 3 with three values goes to failedAt.
        if (!row.ok() || (parameter && quantity.index >= row.values.size())) {
            curve.failedAt.push_back(entry.value);
            continue;
        }
        if (parameter)
            curve.points.push_back(
                {entry.value, row.values[quantity.index], standardErrorOf(row, quantity.index)});
        else
            curve.points.push_back({entry.value, statisticOf(row.sums, quantity.index), {}});
    }
    return curve;
}

void writeSeriesCsv(std::ostream& out, const Series& series) {
    std::vector<std::string> header = batchCsvHeader(series.parameterNames);
    // The series variable goes in front of the header here and in front of each line's fields
    // below; the two inserts must stay in step or the columns shift.
    header.insert(header.begin(), series.variable);
    writeCsvLine(out, header);
    for (const SeriesEntry& entry : series.entries) {
        if (!entry.result) continue;
        auto fields = batchCsvFields(*entry.result, series.parameterNames.size());
        fields.insert(fields.begin(), fullPrecision(entry.value));
        writeCsvLine(out, fields);
    }
}

} // namespace ferinax::core
