// The format names of the command line and the filters of the open dialog.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/DataFormat.h"

namespace ferinax {
namespace {

// Checks both directions of the lookup for each format in the table, from name to format and back.
// Two entries with the same name would fail here, because the lookup could return only one of
// them.
TEST(DataFormat, EveryNameFindsItsFormat) {
    for (const DataFormatInfo& info : dataFormats()) {
        EXPECT_EQ(formatByName(info.name), info.format) << info.name;
        EXPECT_STREQ(formatInfo(info.format).name, info.name);
    }
    EXPECT_EQ(formatByName("Gamry"), std::nullopt); // names are lower case
    // An empty name is no format. The lookup answers with nothing and does not fall back to a
    // default.
    EXPECT_EQ(formatByName(""), std::nullopt);
}

TEST(DataFileFilters, AllSupportedFirstThenOwnLayoutsThenOnePerInstrumentFormat) {
    const std::vector<DataFileFilter> filters = dataFileFilters();
    // With ten instrument formats and two own layouts the table has 12 entries. The own layouts
    // share one filter, which leaves 11, and the filters for all supported files and for all files
    // make 13.
    ASSERT_EQ(filters.size(), dataFormats().size() + 1); // two own layouts share one filter
    EXPECT_EQ(filters.front().name, "All supported files");
    // A pattern missing from the first filter would hide its files in the dialog's combined
    // choice, even though the format can be read.
    for (const DataFormatInfo& info : dataFormats())
        for (const std::string& pattern : info.patterns)
            EXPECT_NE(std::find(filters[0].patterns.begin(), filters[0].patterns.end(), pattern),
                      filters[0].patterns.end())
                << pattern;
    // The text form puts the patterns in brackets after the name, separated by blanks.
    EXPECT_EQ(filters[1].text(), "Ferinax data files (*.txt *.dat)");
    EXPECT_EQ(filters[2].text(), "Gamry DTA files (*.dta)");
    std::vector<std::string> instrumentNames;
    // Skips the two leading filters and the last one. The order that remains is part of the
    // expectation, so a new format needs its name at the right place in this list.
    for (std::size_t i = 2; i + 1 < filters.size(); ++i) instrumentNames.push_back(filters[i].name);
    EXPECT_EQ(instrumentNames,
              (std::vector<std::string>{"Gamry DTA files", "BioLogic MPT files", "ZPlot files",
                                        "Autolab files", "CH Instruments files", "Parstat files",
                                        "VersaStudio files", "PowerSuite files", "CSV files",
                                        "pyimpspec/DearEIS JSON files"}));
    EXPECT_EQ(filters.back().text(), "All files (*)");
}

} // namespace
} // namespace ferinax
