// Fitting a series: the series template gives the table the command line's template gives, and
// Stop ends the running fit and the files not started with their status.
#include <gtest/gtest.h>

#include <atomic>

#include "SeriesFixtures.h"
#include "core/Series.h"

namespace ferinax::test {
namespace {

// The spectra at their place in the test data, in the order of seriesDataNames(): 57, 42 and 66
// points. The tests below rely on this order when they index the rows.
std::vector<std::string> dataFiles() {
    std::vector<std::string> files;
    for (const std::string& name : seriesDataNames())
        files.push_back(std::string(FERINAX_TEST_DATA_DIR) + "/" + name);
    return files;
}

TEST(SeriesFittingTest, TheSeriesTemplateHoldsTheTableItWasMadeOf) {
    core::SeriesTemplate t = batterySeriesTemplate();
    // Index 2 here is row 3 of the table: the template's rows count from 0, the table's from 1.
    // One fixed row among free ones lets the loop check both kinds of limits.
    t.rows[2].fixed = true;
    const auto made = core::fitTemplateOf(t);
    ASSERT_TRUE(made.ok()) << made.message();
    ASSERT_EQ(made->table.parameterRows(), 5);
    EXPECT_EQ(made->table.columnCount(), ParameterTable::FittingColumns);
    for (int row = 1; row <= 5; ++row) {
        const core::TemplateRow& r = t.rows[static_cast<std::size_t>(row - 1)];
        EXPECT_EQ(made->table.cell(TableColumn::Result, row), r.start);
        EXPECT_EQ(made->table.isFixed(row), r.fixed);
        // A fixed row's limits are its value.
        EXPECT_EQ(made->table.cell(TableColumn::Upper, row), r.fixed ? r.start : r.upper);
        EXPECT_EQ(made->table.cell(TableColumn::Lower, row), r.fixed ? r.start : r.lower);
    }
    EXPECT_EQ(core::parameterNames(made->table)[2], t.rows[2].name);
}

TEST(SeriesFittingTest, ATemplateThatDoesNotMatchItsCircuitGivesAMessage) {
    core::SeriesTemplate t = batterySeriesTemplate();
    // Leaves four rows for a circuit with five parameters.
    t.rows.pop_back();
    EXPECT_FALSE(core::fitTemplateOf(t).ok());
    t.circuitCode = "R*0-Q";
    EXPECT_FALSE(core::fitTemplateOf(t).ok());
}

TEST(SeriesFittingTest, WithoutStopEveryFileIsFitted) {
    const auto t = core::fitTemplateOf(batterySeriesTemplate());
    ASSERT_TRUE(t.ok());
    std::atomic<bool> stop = false;
    core::BatchOptions options = batchOptions(1, false);
    // The options hold the address of the flag, so it has to live until fitFiles returns.
    options.stop = &stop;
    const auto rows = core::fitFiles(*t, dataFiles(), options);
    // The same files without a stop flag. A flag that stays false must not change the results,
    // which are compared through bitsOf and not within a tolerance.
    const auto plain = core::fitFiles(*t, dataFiles(), batchOptions(1, false));
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_TRUE(rows[k].ok()) << rows[k].status;
        EXPECT_EQ(bitsOf(rows[k]), bitsOf(plain[k]));
    }
}

TEST(SeriesFittingTest, StopBeforeTheStartEndsEveryFile) {
    const auto t = core::fitTemplateOf(batterySeriesTemplate());
    std::atomic<bool> stop = true;
    // Both ways of running have to respect the flag: files fitted independently on two workers,
    // and files fitted as a chain.
    for (bool chain : {false, true}) {
        core::BatchOptions options = batchOptions(2, chain);
        options.stop = &stop;
        const auto rows = core::fitFiles(*t, dataFiles(), options);
        for (const core::BatchRow& row : rows) {
            EXPECT_EQ(row.status, core::BatchStopped);
            // A stopped row carries its status but no values, so a fit that was cut short cannot
            // pass for a result.
            EXPECT_TRUE(row.values.empty());
        }
    }
}

// Stop pressed as the second file starts: the first keeps its result, the second's fit ends at
// its first check, the third is not started; each file's progress starts at 0.
TEST(SeriesFittingTest, StopDuringAChainEndsTheRunningFitAndTheRest) {
    const auto t = core::fitTemplateOf(batterySeriesTemplate());
    std::atomic<bool> stop = false;
    std::vector<std::size_t> started;
    core::BatchOptions options = batchOptions(1, true);
    options.stop = &stop;
    // One worker and a chain make the files run in order, so the list needs no lock. File 0
    // reports position 0 and is noted; file 1 does the same and sets the flag, which ends its own
    // fit; file 2 reports nothing, which leaves {0, 1}. Later positions of a file are ignored, or
    // it would be listed more than once.
    options.fileProgress = [&](std::size_t file, int position) {
        if (position != 0) return;
        started.push_back(file);
        if (file == 1) stop = true;
    };
    const auto rows = core::fitFiles(*t, dataFiles(), options);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].ok()) << rows[0].status;
    EXPECT_EQ(rows[1].status, core::BatchStopped);
    EXPECT_EQ(rows[2].status, core::BatchStopped);
    EXPECT_EQ(started, (std::vector<std::size_t>{0, 1}));
    // A file that was not started still has its row at its own index, with its path, so rows and
    // files stay matched.
    EXPECT_EQ(rows[2].file, dataFiles()[2]);
}

TEST(SeriesFittingTest, AFolderStandsForItsDataFilesByName) {
    // One path goes in and five entries come out. The names are in byte order, where the capital S
    // of SOURCES.md comes before the small letters, and the instruments subfolder is not entered.
    const core::Series series = core::seriesOfFiles({FERINAX_TEST_DATA_DIR});
    std::vector<std::string> names;
    for (const core::SeriesEntry& entry : series.entries)
        names.push_back(std::filesystem::path(entry.path).filename().string());
    // The folder's .json files are not spectra.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "SOURCES.md", "impedancepy_exampleData_42pt_negImZ_fmin0.1Hz.txt",
                         "impedancepy_exampleData_57pt_negImZ.txt",
                         "impedancepy_exampleData_66pt.txt", "two_arc_noisy.txt"}));
    // A file that holds no spectrum stays in the list with an issue instead of being dropped. It
    // also takes up a place in the count, which is why the last of the five entries has the value
    // 5.
    EXPECT_FALSE(series.entries[0].issue.empty());
    EXPECT_EQ(series.entries[3].points, 66u);
    EXPECT_EQ(series.entries[4].value, 5.0);
}

TEST(SeriesFittingTest, MovingAnEntryCarriesItsValue) {
    core::Series series = core::seriesOfFiles(dataFiles());
    series.entries[0].value = 7;
    // The entry goes to index 2 and the ones behind it move up: the values 7, 2, 3 become 2, 3, 7.
    // The 42-point spectrum, second before, is now first.
    core::moveEntry(series, 0, 2);
    EXPECT_EQ(series.files(),
              (std::vector<std::string>{dataFiles()[1], dataFiles()[2], dataFiles()[0]}));
    EXPECT_EQ(series.entries[2].value, 7.0);
    EXPECT_EQ(series.entries[0].value, 2.0);
    EXPECT_EQ(series.entries[0].points, 42u);
}

} // namespace
} // namespace ferinax::test
