/*
 * Takes a snapshot of a finished fit and lays it out as cells and as text. fitDetailsOf sizes the
 * value and error lists to the parameter names, and the layout functions rely on that when they
 * index by parameter. The text is made from the same rows and grid that the cell functions return.
 */
#include "core/FitDetails.h"

#include "common/NumberText.h"
#include "core/BatchFitting.h"
#include "fit/FitCommand.h"

namespace ferinax::core {

namespace {

std::string number(double value) {
    return shortNumber(value, '.');
}

std::string joined(const std::vector<std::string>& cells) {
    std::string line;
    // The tab goes before each cell but the first: cells a and b give "a\tb\n", and an empty list
    // gives a bare line end.
    for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
    return line + "\n";
}

} // namespace

FitDetails fitDetailsOf(const FitResult& result, const ParameterTable& table,
                        const std::vector<double>& values) {
    FitDetails details;
    details.names = parameterNames(table);
    // The names set the count: with 3 names the first 3 values are taken, so values must hold at
    // least that many.
    details.values.assign(values.begin(), values.begin() + static_cast<long>(details.names.size()));
    details.errorPercent = result.errorPercent;
    // Padding with empty entries lets parameterRows index this list by parameter even if the fit
    // returned fewer.
    details.errorPercent.resize(details.names.size());
    details.covariance = result.covariance;
    details.covarianceMessage = result.covarianceMessage;
    return details;
}

std::vector<std::vector<std::string>> parameterRows(const FitDetails& details) {
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < details.names.size(); ++i) {
        // The dashes stay when there is no covariance at all; the relative error also keeps its
        // dash when it alone is missing.
        std::string error = "-", relative = "-";
        if (details.covariance) {
            const ParameterUncertainty& u = details.covariance->parameters.at(i);
            // Fixed is tested first, so a fixed parameter is labelled as such whether or not it
            // has a standard error.
            if (u.fixed)
                error = FixedText;
            else if (!u.standardError)
                error = NotDeterminedText;
            else
                error = number(*u.standardError);
            if (u.relativePercent) relative = number(*u.relativePercent);
        }
        const auto& percent = details.errorPercent[i];
        rows.push_back({details.names[i], number(details.values[i]), error, relative,
                        percent ? number(*percent) : "###"});
    }
    return rows;
}

CorrelationGrid correlationGrid(const FitDetails& details) {
    CorrelationGrid grid;
    if (!details.covariance) return grid;
    // The free list holds indexes into the names: free 0 and 2 of R1, P1, n1 gives the grid names
    // R1 and n1.
    for (int i : details.covariance->free) grid.names.push_back(details.names.at(i));
    grid.values = details.covariance->correlation;
    return grid;
}

std::string fitDetailsText(const FitDetails& details) {
    std::string text = joined({std::begin(FitDetailsColumns), std::end(FitDetailsColumns)});
    for (const auto& row : parameterRows(details)) text += joined(row);
    // Without a covariance the message explaining its absence takes the place of the correlation
    // table.
    if (!details.covariance) return text + "\n" + details.covarianceMessage + "\n";
    const CorrelationGrid grid = correlationGrid(details);
    std::vector<std::string> header{"Correlation"};
    header.insert(header.end(), grid.names.begin(), grid.names.end());
    text += "\n" + joined(header);
    for (std::size_t r = 0; r < grid.names.size(); ++r) {
        std::vector<std::string> cells{grid.names[r]};
        for (const auto& value : grid.values[r]) cells.push_back(value ? number(*value) : "-");
        text += joined(cells);
    }
    return text;
}

} // namespace ferinax::core
