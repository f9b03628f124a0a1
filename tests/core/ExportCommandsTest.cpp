// The text exports on the workspace: which spectrum each writes, the results line of a real fit,
// and where DataFolder goes.
#include <gtest/gtest.h>

#include "ProjectFixtures.h"
#include "common/NumberText.h"
#include "core/ExportCommands.h"
#include "data/DataFile.h"

namespace ferinax::core {
namespace {

using namespace test;

TEST_F(TestFolder, SaveSpectrumWritesTheWholeSpectrumDuringFragmentaryAnalysis) {
    Session s;
    s.host.showSpectrum(measuredSpectrum(60));
    ASSERT_TRUE(enterFragment(s.ws).ok());
    // The bounds 5 to 40 would leave 36 points, so a file of 60 proves that the fragment was
    // ignored.
    moveLowerBound(s.ws, 5);
    moveUpperBound(s.ws, 40);
    ASSERT_TRUE(saveSpectrum(s.ws, path("whole.txt")).ok());
    EXPECT_EQ(s.ws.DataFolder, m_dir.string());
    const auto read = readDataFile(path("whole.txt"));
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read->size(), 60u);
    // The last point lies outside the fragment. The tolerance is relative because the value has
    // been through text and back.
    EXPECT_NEAR(read->re[59], s.ws.FullSpectrum.re[59], 1e-14 * s.ws.FullSpectrum.re[59]);
}

TEST_F(TestFolder, SaveFittedSpectrumWritesTheFragmentsFit) {
    Session s;
    s.host.showSpectrum(measuredSpectrum(60));
    ASSERT_TRUE(s.host.replaceCircuit(RandCR).ok());
    ASSERT_TRUE(enterFragment(s.ws).ok());
    moveLowerBound(s.ws, 5);
    moveUpperBound(s.ws, 40);
    // The fit runs after the bounds are moved, so it covers just the points between them.
    runFit(s);
    ASSERT_TRUE(saveFittedSpectrum(s.ws, path("fitted.txt")).ok());
    const auto read = readDataFile(path("fitted.txt"));
    ASSERT_TRUE(read.ok());
    // Both bounds are included: 40 - 5 + 1 = 36 points. They count from 1, so the first point in
    // the file is index 4 of the full spectrum.
    ASSERT_EQ(read->size(), 36u);
    EXPECT_NEAR(read->frequency[0], s.ws.FullSpectrum.frequency[4],
                1e-14 * s.ws.FullSpectrum.frequency[4]);
}

TEST_F(TestFolder, AnEmptySimulatedSpectrumWritesNothingAtAll) {
    Session s;
    s.ws.DataFolder = "/where/it/was";
    // The result has two levels: ok() tells whether the call failed, and the value whether a file
    // was written. Nothing to save counts as success with false, and DataFolder stays.
    const auto saved = saveSimulatedSpectrum(s.ws, path("simulated.txt"));
    ASSERT_TRUE(saved.ok());
    EXPECT_FALSE(*saved);
    EXPECT_FALSE(fs::exists(path("simulated.txt")));
    EXPECT_EQ(s.ws.DataFolder, "/where/it/was");
}

TEST_F(TestFolder, TheSimulatedSpectrumIsSavedFromItsLastPoint) {
    Session s;
    ASSERT_TRUE(s.host.replaceCircuit(RandCR).ok());
    runSimulation(s);
    const auto saved = saveSimulatedSpectrum(s.ws, path("simulated.txt"));
    ASSERT_TRUE(saved.ok());
    EXPECT_TRUE(*saved);
    EXPECT_EQ(s.ws.DataFolder, m_dir.string());
    const auto read = readDataFile(path("simulated.txt"));
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read->size(), 101u);
    // The file begins at the highest frequency, 100000 Hz, and ends at 0.001 Hz. Frequencies read
    // back are angular, hence the conversion before comparing.
    EXPECT_NEAR(hertzFrequency(read->frequency[0]), 100000, 1e-9);
    EXPECT_NEAR(hertzFrequency(read->frequency[100]), 0.001, 1e-18);
}

// Three parameters fitted under "Amplitude": three pairs of cells and the amplitude figure that
// the statistics box shows, each after one blank.
TEST_F(TestFolder, ResultsLineOfThreeParametersUnderAmplitude) {
    Session s;
    s.host.showSpectrum(measuredSpectrum(20, 0));
    ASSERT_TRUE(s.host.replaceCircuit(RandCR).ok());
    runFit(s);
    const ParameterTable& t = s.ws.table;
    std::string expected;
    // Row 0 is the header, so the three parameters are in rows 1 to 3.
    for (int row = 1; row <= 3; ++row)
        expected += " " + t.cell(TableColumn::Result, row) + " " + t.cell(TableColumn::Error, row);
    const std::string figure = shortNumber(s.ws.engine.Sums.amplitude);
    expected += " " + figure + "\r\n";
    EXPECT_EQ(resultsLine(s.ws), expected);
    EXPECT_EQ(s.ws.statistics[5], "r^2 (amplitude) = " + figure);

    // Earlier text in the file shows that the results are appended and do not replace it. Unlike
    // saving a spectrum, this leaves DataFolder alone.
    write(path("results.txt"), "earlier\r\n");
    s.ws.DataFolder = "/where/it/was";
    ASSERT_TRUE(addResultsToFile(s.ws, path("results.txt")).ok());
    EXPECT_EQ(read(path("results.txt")), "earlier\r\n" + expected);
    EXPECT_EQ(s.ws.DataFolder, "/where/it/was");
}

TEST_F(TestFolder, ResultsWithoutAFitAndWithoutAFile) {
    Session s;
    ASSERT_TRUE(s.host.replaceCircuit(RandCR).ok());
    selectMode(s.ws, Mode::Fitting);
    // The starting values and empty error cells; no fit, no figure.
    EXPECT_EQ(resultsLine(s.ws), " 0.000002  10000  10000 \r\n");
    // Results are only added to a file that exists; a missing one is reported and not created.
    EXPECT_EQ(addResultsToFile(s.ws, path("none.txt")).message(), "File not found");
    EXPECT_FALSE(fs::exists(path("none.txt")));
}

TEST_F(TestFolder, TheTableInItsPresentLayout) {
    Session s;
    ASSERT_TRUE(s.host.replaceCircuit(RandCR).ok());
    ASSERT_TRUE(saveTableText(s.ws, path("table.txt")).ok());
    // The table is still in its simulation layout, with a name and one value per row. The header
    // is not written, and the names keep their three leading blanks.
    EXPECT_EQ(read(path("table.txt")), "   C1 0.00002\r\n   R1 1000\r\n   R2 1000\r\n");
}

} // namespace
} // namespace ferinax::core
