// The series file: what is written comes back, data files are kept relative to the series file,
// a data file that has gone is listed as missing, and a broken file gives a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "SeriesFixtures.h"
#include "core/SeriesFile.h"
#include "data/FileSaving.h"
#include "support/FolderFiles.h"

namespace ferinax::test {
namespace {

namespace fs = std::filesystem;

// Builds its series on copies of the spectra inside the test's own folder, so a test can delete a
// data file or move the whole folder without touching the shared test data.
class SeriesFileTest : public TestFolder {
  protected:
    // The three spectra copied into <folder>/data, valued 10, 20, 30, fitted (the last chained).
    core::Series fittedSeries() {
        fs::create_directories(m_dir / "data");
        std::vector<std::string> paths;
        for (const std::string& name : seriesDataNames()) {
            fs::copy_file(fs::path(FERINAX_TEST_DATA_DIR) / name, m_dir / "data" / name);
            paths.push_back((m_dir / "data" / name).string());
        }
        core::Series series = core::seriesOfFiles(paths);
        series.variable = "SOC, %";
        // k counts from 0, which gives 10, 20 and 30. These differ from the values 1, 2 and 3 the
        // entries start with, so a value lost on the way through the file would show.
        for (std::size_t k = 0; k < series.entries.size(); ++k)
            series.entries[k].value = 10.0 * static_cast<double>(k + 1);
        const core::SeriesTemplate t = batterySeriesTemplate();
        const auto rows =
            core::fitFiles(*core::fitTemplateOf(t), series.files(), batchOptions(1, true));
        // The rows were fitted from series.files(), so they are handed over before anything
        // changes the entries.
        core::takeResults(series, rows, t);
        return series;
    }
};

// Compares two series entry by entry, in order. Numbers are compared for equality and not within a
// tolerance, because a value that is written and read back must not lose a digit.
void expectSameEntries(const core::Series& read, const core::Series& written) {
    // The loop indexes both lists up to the size of the first, so a difference in length has to
    // end the comparison here.
    ASSERT_EQ(read.entries.size(), written.entries.size());
    for (std::size_t k = 0; k < read.entries.size(); ++k) {
        const core::SeriesEntry& a = read.entries[k];
        const core::SeriesEntry& b = written.entries[k];
        EXPECT_EQ(a.path, b.path);
        EXPECT_EQ(a.value, b.value);
        EXPECT_EQ(a.points, b.points);
        EXPECT_EQ(a.lowestHz, b.lowestHz);
        EXPECT_EQ(a.highestHz, b.highestHz);
        // Both sides must agree on having a result before either is dereferenced. Two entries
        // without one are equal as far as they go, and the loop moves on.
        ASSERT_EQ(a.result.has_value(), b.result.has_value());
        if (!a.result) continue;
        EXPECT_EQ(a.result->status, b.result->status);
        EXPECT_EQ(bitsOf(*a.result), bitsOf(*b.result)) << a.path;
        EXPECT_EQ(a.result->iterations, b.result->iterations);
        EXPECT_EQ(a.result->seconds, b.result->seconds);
        EXPECT_EQ(a.result->messages, b.result->messages);
        EXPECT_EQ(a.result->fitted, b.result->fitted);
        // A good fit has a fitted point for each measured one, so the 42-point spectrum needs 42
        // of them; a failed fit has none.
        EXPECT_EQ(a.result->fitted.size(), a.result->ok() ? a.points : 0u);
        ASSERT_EQ(a.result->covariance.has_value(), b.result->covariance.has_value());
        // The condition tests the covariance too, so a result without one skips the loop instead
        // of dereferencing an empty optional.
        for (std::size_t i = 0; a.result->covariance && i < a.result->values.size(); ++i)
            EXPECT_EQ(a.result->covariance->parameters[i].fixed,
                      b.result->covariance->parameters[i].fixed);
    }
}

TEST_F(SeriesFileTest, WhatIsWrittenIsReadBack) {
    const core::Series series = fittedSeries();
    // Checks the fixture before the file: had the last fit failed, the round trip would compare an
    // entry without fitted points and prove much less.
    ASSERT_TRUE(series.entries[2].fitted());
    ASSERT_TRUE(core::saveSeriesFile(series, path("series.json")).ok());
    // Counted after the save has returned: a temporary file used while writing must be gone by
    // then.
    EXPECT_EQ(temporariesIn(m_dir), 0);
    const auto read = core::readSeriesFile(path("series.json"));
    ASSERT_TRUE(read.ok()) << read.message();
    EXPECT_EQ(read->variable, series.variable);
    EXPECT_EQ(read->parameterNames, series.parameterNames);
    ASSERT_TRUE(read->fitTemplate.has_value());
    EXPECT_TRUE(*read->fitTemplate == *series.fitTemplate);
    expectSameEntries(*read, series);
    // Written again, the text is the same.
    EXPECT_EQ(core::seriesJson(*read, path("series.json")),
              core::seriesJson(series, path("series.json")));
}

TEST_F(SeriesFileTest, DataFilesAreKeptRelativeToTheSeriesFile) {
    const core::Series series = fittedSeries();
    ASSERT_TRUE(core::saveSeriesFile(series, path("series.json")).ok());
    // The text is parsed here without readSeriesFile, which would turn the relative paths back
    // into full ones and hide what was stored.
    const auto json = nlohmann::json::parse(contentOf(m_dir / "series.json"));
    for (std::size_t k = 0; k < seriesDataNames().size(); ++k)
        EXPECT_EQ(json["files"][k]["path"], "data/" + seriesDataNames()[k]);

    // The folder moved whole: the series opens from its new place.
    const fs::path moved = m_dir.string() + "-moved";
    // A folder left behind by an interrupted run would make the rename fail.
    fs::remove_all(moved);
    fs::rename(m_dir, moved);
    const auto read = core::readSeriesFile((moved / "series.json").string());
    // The folder gets its name back before the first assertion: a failing ASSERT leaves the test
    // at once, and m_dir would then no longer exist for the fixture.
    fs::rename(moved, m_dir);
    ASSERT_TRUE(read.ok()) << read.message();
    for (std::size_t k = 0; k < read->entries.size(); ++k) {
        // The stored "data/<name>" is resolved against the place the series file is read from, so
        // the paths lie in the moved folder and not in the one where the series was saved.
        EXPECT_EQ(read->entries[k].path, (moved / "data" / seriesDataNames()[k]).string());
        EXPECT_FALSE(read->entries[k].missing());
        EXPECT_EQ(read->entries[k].points, series.entries[k].points);
    }
}

TEST_F(SeriesFileTest, AMissingDataFileIsListedAsMissing) {
    const core::Series series = fittedSeries();
    ASSERT_TRUE(core::saveSeriesFile(series, path("series.json")).ok());
    // Deleted after the save, so the series file still holds the path, the value and the result of
    // this entry.
    fs::remove(series.entries[1].path);
    const auto read = core::readSeriesFile(path("series.json"));
    ASSERT_TRUE(read.ok()) << read.message();
    ASSERT_EQ(read->entries.size(), 3u);
    EXPECT_FALSE(read->entries[0].missing());
    EXPECT_TRUE(read->entries[1].missing());
    // The point count is 0 for a file that is gone, even though the entry had points when it was
    // saved and its fit result is still there.
    EXPECT_EQ(read->entries[1].points, 0u);
    EXPECT_FALSE(read->entries[2].missing());
    // Its result and value are kept.
    EXPECT_EQ(read->entries[1].value, 20.0);
    ASSERT_TRUE(read->entries[1].result.has_value());
    EXPECT_EQ(bitsOf(*read->entries[1].result), bitsOf(*series.entries[1].result));
}

// The name becomes the last part of the test's name, so it must be unique and made of letters,
// digits or underscores. The text is the whole content of the file.
struct BrokenCase {
    const char* name;
    const char* text;
};

// The fixture base comes from TestFolder, so the parameter is added through WithParamInterface;
// TestWithParam would bring in ::testing::Test a second time.
class BrokenSeriesFile : public TestFolder, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSeriesFile, GivesAMessage) {
    ASSERT_TRUE(saveTextFile(path("broken.json"), GetParam().text).ok());
    const auto read = core::readSeriesFile(path("broken.json"));
    ASSERT_FALSE(read.ok());
    // rfind from position 0 can match at the start alone, so 0 means the message begins with this
    // text. The cause after the colon is left open, as it differs from case to case.
    EXPECT_EQ(read.message().rfind("Invalid series file broken.json: ", 0), 0u) << read.message();
}

// The cases go from text that is no JSON, through a wrong top level, format or version, to faults
// deeper inside. ShortResult, for example, names one parameter, R1, but gives two values and one
// error for it.
INSTANTIATE_TEST_SUITE_P(
    Texts, BrokenSeriesFile,
    ::testing::Values(
        BrokenCase{"NotJson", "{\"format\": "}, BrokenCase{"Empty", ""},
        BrokenCase{"AnArray", "[1, 2]"},
        BrokenCase{"AnotherFormat", R"({"format":"ferinax-fit-result","version":1})"},
        BrokenCase{"NewerVersion", R"({"format":"ferinax-series","version":2,"variable":"T",
                                       "parameters":[],"template":null,"files":[]})"},
        BrokenCase{"NoFiles", R"({"format":"ferinax-series","version":1,"variable":"T",
                                  "parameters":[],"template":null})"},
        BrokenCase{"PathNotText", R"({"format":"ferinax-series","version":1,"variable":"T",
                   "parameters":[],"template":null,"files":[{"path":3,"value":1,"result":null}]})"},
        BrokenCase{"ShortResult",
                   R"({"format":"ferinax-series","version":1,"variable":"T","parameters":["R1"],
                   "template":null,"files":[{"path":"a.txt","value":1,"result":{"status":"ok",
                   "values":[1,2],"error_percent":[1],"standard_error":null,"fixed":null,
                   "statistics":[0,0,0,0,0],"iterations":"3","seconds":0,"messages":[]}}]})"},
        BrokenCase{"UnknownWeighting",
                   R"({"format":"ferinax-series","version":1,"variable":"T","parameters":[],
                   "template":{"circuit_code":"","u_parameters":1,"rows":[],"settings":{
                   "algorithm":"LevMarq","weighting":"Heavy","iterations":"1",
                   "powell_iterations":"1","plus_points":"3","tries_limit":"1",
                   "u_parameter_count":"1","re_formula":"P1","im_formula":"0",
                   "decimal_separator":"."}},"files":[]})"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that is not there gives the plain FileNotFound text, without the "Invalid series file"
// start of the broken ones, so the two can be told apart.
TEST_F(SeriesFileTest, AMissingSeriesFileIsNotFound) {
    const auto read = core::readSeriesFile(path("none.json"));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.message(), FileNotFound);
}

} // namespace
} // namespace ferinax::test
