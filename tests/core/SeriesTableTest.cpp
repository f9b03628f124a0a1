// The parameters over a series: each fitted file's value and standard error at its series value,
// the failed files left out and listed, and the saved table with the series variable in front.
#include <gtest/gtest.h>

#include "core/BatchCsv.h"
#include "core/SeriesTable.h"
#include "support/TextLines.h"

namespace ferinax::test {
namespace {

core::BatchRow fittedRow(const std::string& file, std::vector<double> values,
                         std::vector<std::optional<double>> errors, double complexSum) {
    core::BatchRow row;
    row.file = file;
    row.values = std::move(values);
    CovarianceResult covariance;
    for (const auto& error : errors) {
        ParameterUncertainty u;
        u.standardError = error;
        u.fixed = !error;
        covariance.parameters.push_back(u);
        row.errorPercent.push_back(error);
    }
    row.covariance = covariance;
    row.sums = {complexSum, 2 * complexSum, 3 * complexSum, 4 * complexSum, 5 * complexSum};
    row.iterations = "12";
    return row;
}

// Four files at 0.5, 0.25, 1 and 2: the second failed, the last not fitted yet.
core::Series sampleSeries() {
    core::Series series;
    series.variable = "T, K";
    series.parameterNames = {"R1", "C1"};
    const double values[] = {0.5, 0.25, 1, 2};
    for (int k = 0; k < 4; ++k) {
        core::SeriesEntry entry;
        entry.path = "/d/f" + std::to_string(k) + ".txt";
        entry.value = values[k];
        series.entries.push_back(entry);
    }
    series.entries[0].result = fittedRow("/d/f0.txt", {10.5, 1e-6}, {0.25, std::nullopt}, 1e-3);
    core::BatchRow failed;
    failed.file = "/d/f1.txt";
    failed.status = "Invalid data file";
    series.entries[1].result = failed;
    series.entries[2].result = fittedRow("/d/f2.txt", {11.75, 2e-6}, {0.5, 3e-8}, 2e-3);
    return series;
}

struct CurveCase {
    core::SeriesQuantity quantity;
    const char* name;
    std::vector<double> x, y;
    std::vector<std::optional<double>> errors;
};

TEST(SeriesTableTest, EachQuantityHasTheFittedFilesValues) {
    const core::Series series = sampleSeries();
    using Q = core::SeriesQuantity;
    const CurveCase cases[] = {
        {{Q::Parameter, 0}, "R1", {0.5, 1}, {10.5, 11.75}, {0.25, 0.5}},
        {{Q::Parameter, 1}, "C1", {0.5, 1}, {1e-6, 2e-6}, {std::nullopt, 3e-8}},
        {{Q::Statistic, 0}, "r^2 (complex)", {0.5, 1}, {1e-3, 2e-3}, {std::nullopt, std::nullopt}},
        {{Q::Statistic, 4},
         "r^2 (amplitude)",
         {0.5, 1},
         {5e-3, 1e-2},
         {std::nullopt, std::nullopt}},
    };
    for (const CurveCase& c : cases) {
        const core::SeriesCurve curve = core::seriesCurve(series, c.quantity);
        EXPECT_EQ(curve.name, c.name);
        ASSERT_EQ(curve.points.size(), c.x.size()) << c.name;
        for (std::size_t k = 0; k < c.x.size(); ++k) {
            EXPECT_EQ(curve.points[k].x, c.x[k]) << c.name;
            EXPECT_EQ(curve.points[k].y, c.y[k]) << c.name;
            EXPECT_EQ(curve.points[k].error, c.errors[k]) << c.name;
        }
        EXPECT_EQ(curve.failedAt, std::vector<double>{0.25}) << c.name;
    }
}

TEST(SeriesTableTest, TheQuantitiesAreTheParametersThenTheFiveStatistics) {
    const auto quantities = core::seriesQuantities(sampleSeries());
    ASSERT_EQ(quantities.size(), 7u);
    std::vector<std::string> names;
    for (const auto& q : quantities) names.push_back(core::quantityName(sampleSeries(), q));
    EXPECT_EQ(names,
              (std::vector<std::string>{"R1", "C1", "r^2 (complex)", "r^2 (Z** values)",
                                        "r^2 (Z* values)", "r^2 (parametric)", "r^2 (amplitude)"}));
}

TEST(SeriesTableTest, TheSavedTableIsTheBatchTableWithTheSeriesVariableInFront) {
    const core::Series series = sampleSeries();
    const auto lines = linesOf(written(series, core::writeSeriesCsv));
    std::vector<core::BatchRow> rows = {*series.entries[0].result, *series.entries[1].result,
                                        *series.entries[2].result};
    const auto batch = linesOf(written(rows, [&](std::ostream& out, const auto& r) {
        core::writeBatchCsv(out, series.parameterNames, r);
    }));
    ASSERT_EQ(lines.size(), 4u); // the file not fitted yet is left out
    ASSERT_EQ(batch.size(), 4u);
    EXPECT_EQ(lines[0], "\"T, K\"," + batch[0]);
    EXPECT_EQ(lines[1], "0.5," + batch[1]);
    EXPECT_EQ(lines[2], "0.25," + batch[2]);
    EXPECT_EQ(lines[3], "1," + batch[3]);
    EXPECT_EQ(lines[1].substr(0, 22), "0.5,/d/f0.txt,ok,10.5,");
}

} // namespace
} // namespace ferinax::test
