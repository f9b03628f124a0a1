// The measurement's start as the instruments write it in their headers, read from their own
// sample exports; the expected seconds were worked out apart from the program, from the dates.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "TestPaths.h"
#include "data/MeasurementStart.h"

namespace ferinax {
namespace {

std::string sampleText(const std::string& file) {
    std::ifstream in(std::string(FERINAX_TEST_DATA_DIR) + "/instruments/" + file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The sample with the first occurrence of `from` written as `to`.
std::string edited(const std::string& file, const std::string& from, const std::string& to) {
    std::string text = sampleText(file);
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

struct Case {
    const char* name;
    std::string text;
    std::optional<double> seconds; // since 1970-01-01 00:00 of the clock as written
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
std::string caseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

class MeasurementStart : public ::testing::TestWithParam<Case> {};

TEST_P(MeasurementStart, IsReadFromTheHeader) {
    const auto start = measurementStart(GetParam().text);
    ASSERT_EQ(start.has_value(), GetParam().seconds.has_value());
    if (start) {
        EXPECT_EQ(*start, *GetParam().seconds);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Samples, MeasurementStart,
    ::testing::Values(
        Case{"Gamry", sampleText("exampleDataGamry.DTA"), 1524501795},          // 4/23/2018 16:43:15
        Case{"ZPlot", sampleText("exampleDataZPlot.z"), 1539342274},            // 10-12-2018 11:04:34
        Case{"VersaStudio", sampleText("exampleDataVersaStudio.par"), 1531993230}, // 9:40:30 AM
        Case{"BioLogic", sampleText("exampleDataBioLogic.mpt"), 1517738566},    // 02/04/2018
        Case{"CHInstruments", sampleText("exampleDataCHInstruments.txt"), 1582214108},
        // Formats that write no start.
        Case{"Autolab", sampleText("exampleDataAutolab.txt"), std::nullopt},
        Case{"Parstat", sampleText("exampleDataParstat.txt"), std::nullopt},
        Case{"PowerSuite", sampleText("exampleDataPowersuite.txt"), std::nullopt},
        Case{"Csv", sampleText("exampleData.csv"), std::nullopt},
        Case{"Plain", "2\n1 2 3\n4 5 6\n", std::nullopt}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Clocks, MeasurementStart,
    ::testing::Values(
        // The 12-hour clock: 12 PM is noon, 12 AM midnight.
        Case{"Noon", edited("exampleDataVersaStudio.par", "9:40:30 AM", "12:00:05 PM"),
             1531958400 + 43205},
        Case{"Midnight", edited("exampleDataVersaStudio.par", "9:40:30 AM", "12:00:05 AM"),
             1531958400 + 5},
        Case{"Afternoon", edited("exampleDataVersaStudio.par", "9:40:30 AM", "1:02:03 PM"),
             1531958400 + 13 * 3600 + 123},
        Case{"FractionOfASecond",
             edited("exampleDataBioLogic.mpt", "10:02:46", "10:02:46.250"), 1517738566.25},
        Case{"LeapDay", edited("exampleDataGamry.DTA", "4/23/2018", "2/29/2020"),
             1582994595}, // 2020-02-29 16:43:15
        // What does not read as a date or a time gives no start, not a wrong one.
        Case{"NoSuchDay", edited("exampleDataGamry.DTA", "4/23/2018", "2/30/2018"), std::nullopt},
        Case{"DayFirst", edited("exampleDataZPlot.z", "10-12-2018", "23-04-2018"), std::nullopt},
        Case{"HourOutOfRange", edited("exampleDataGamry.DTA", "16:43:15", "25:43:15"),
             std::nullopt},
        Case{"NoTime", edited("exampleDataZPlot.z", "11:04:34", "soon"), std::nullopt},
        Case{"NoMonth", edited("exampleDataCHInstruments.txt", "Feb.", "Fbr."), std::nullopt}),
    caseName);

} // namespace
} // namespace ferinax
