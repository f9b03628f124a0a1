// A series valued by the measurement times the instruments write in their file headers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/Series.h"

namespace ferinax::test {
namespace {

// The name need not belong to a real file: the tests pass no-such-file.DTA to get a missing entry.
std::string instrumentFile(const char* name) {
    return std::string(FERINAX_TEST_DATA_DIR) + "/instruments/" + name;
}

// Seconds of the headers' starts: Gamry 2018-04-23 16:43:15, BioLogic 2018-02-04 10:02:46,
// ZPlot 2018-10-12 11:04:34.
constexpr double Gamry = 1524501795, BioLogic = 1517738566, ZPlot = 1539342274;

TEST(SeriesMeasurementTimes, ValueEachFileInHoursAfterTheEarliest) {
    core::Series series = core::seriesOfFiles(
        {instrumentFile("exampleDataGamry.DTA"), instrumentFile("exampleDataBioLogic.mpt"),
         instrumentFile("exampleDataZPlot.z"), instrumentFile("no-such-file.DTA")});
    ASSERT_EQ(series.entries.size(), 4u);
    ASSERT_TRUE(series.entries[3].missing());

    const Status done = core::useMeasurementTimes(series);
    ASSERT_TRUE(done) << done.message();
    EXPECT_EQ(series.variable, "Time / h");
    // The BioLogic start is the earliest although it is second in the list, so it is the zero
    // point. For Gamry this gives 1524501795 - 1517738566 = 6763229 seconds, about 1878.67 hours.
    EXPECT_EQ(series.entries[0].value, (Gamry - BioLogic) / 3600);
    EXPECT_EQ(series.entries[1].value, 0);
    EXPECT_EQ(series.entries[2].value, (ZPlot - BioLogic) / 3600);
    // 4 is its place in the list, counted from 1. One missing file does not make the call fail.
    EXPECT_EQ(series.entries[3].value, 4) << "a missing file keeps its value";
}

TEST(SeriesMeasurementTimes, AFileWithoutATimeChangesNothing) {
    core::Series series = core::seriesOfFiles(
        {instrumentFile("exampleDataGamry.DTA"), instrumentFile("exampleDataAutolab.txt")});
    const core::Series before = series;

    // The Gamry file does have a time, but it must not be applied alone: the series would then mix
    // hours with the earlier values.
    const Status done = core::useMeasurementTimes(series);
    EXPECT_EQ(done.message(), "No measurement time in exampleDataAutolab.txt: its format writes none");
    EXPECT_EQ(series.variable, before.variable);
    for (std::size_t k = 0; k < series.entries.size(); ++k)
        EXPECT_EQ(series.entries[k].value, before.entries[k].value);

    // With no readable file there is no earliest time to count from, so this is an error, unlike
    // the single missing file in the test above.
    core::Series unreadable = core::seriesOfFiles({instrumentFile("no-such-file.DTA")});
    EXPECT_EQ(core::useMeasurementTimes(unreadable).message(), "No file of the series can be read");
}

} // namespace
} // namespace ferinax::test
