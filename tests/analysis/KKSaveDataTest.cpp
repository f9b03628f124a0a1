/*
 * Checks the text written for both Kramers-Kronig results, whole where the result is small and
 * line by line where a simulated spectrum is tested first. The writers work from rows, where a
 * residual may be absent, while most expected values come from the bar series, which leave such
 * points out. Rows and bars therefore share an index only while no residual is missing.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "analysis/LinearKK.h"
#include "analysis/SimulatedSpectra.h"
#include "analysis/LogKK.h"
#include "data/FileReal.h"
#include "support/TextLines.h"

namespace ferinax::test {
namespace {

TEST(LinearKKSaveData, WritesTheHeaderAndOneLinePerPoint) {
    LinearKKResult result;
    // The order in a row is frequency, imaginary, real. The absent imaginary residual at 10 Hz
    // still fills its column, as Nan padded to the width of a number, so the real one stays third.
    result.rows = {{100, 1.5, -2}, {10, std::nullopt, 0.25}};
    EXPECT_EQ(written(result, writeLinearKKData),
              "Freq dIm dRe\r\n"
              " 1.00000000000000E+0002  1.50000000000000E+0000 -2.00000000000000E+0000\r\n"
              " 1.00000000000000E+0001                     Nan  2.50000000000000E-0001\r\n");
}

TEST(LinearKKSaveData, WritesNothingWithoutResults) {
    // Without rows even the header is left out.
    EXPECT_EQ(written(LinearKKResult{}, writeLinearKKData), "");
}

TEST(LinearKKSaveData, ColumnsAreHertzThenImThenRe) {
    const Spectrum spectrum = twoArcSpectrum(true);
    const auto result = linearKKTest(spectrum, "0.5");
    ASSERT_TRUE(result) << result.message();
    const std::vector<std::string> lines = linesOf(written(*result, writeLinearKKData));
    ASSERT_EQ(lines.size(), spectrum.size() + 1);
    EXPECT_EQ(lines[0], "Freq dIm dRe");
    // Pairing line i + 1 with bar i relies on both components having a residual at each point; a
    // measured 0 would shift the later bars.
    for (std::size_t i = 0; i < spectrum.size(); ++i)
        EXPECT_EQ(lines[i + 1], FileReal(hertzFrequency(spectrum.frequency[i])) + ' ' +
                                    FileReal(result->Series2[i].value) + ' ' +
                                    FileReal(result->Series1[i].value));
}

TEST(LogKKSaveData, WritesTheHeaderAndOneLinePerBarWithoutTheMarker) {
    Spectrum spectrum;
    spectrum.frequency = {angularFrequency(1000), angularFrequency(100), angularFrequency(10)};
    // The 100 Hz point has modulus 0, so no relative residual exists: its row stays in the file
    // while its bar is dropped.
    spectrum.re = {4, 0, 5};
    spectrum.negIm = {0.5, 0, 1};
    const auto result = logKKTest(spectrum);
    ASSERT_TRUE(result) << result.message();
    ASSERT_EQ(result->Series3.size(), 1u); // 100 Hz has no modulus, 1000 Hz is the marker
    EXPECT_EQ(written(*result, writeLogKKData),
              "Freq d|Z|\r\n"
              " 1.00000000000000E+0002                     Nan\r\n" +
                  FileReal(result->Series3[0].frequency) + ' ' +
                  FileReal(result->Series3[0].value) + "\r\n");
}

TEST(LogKKSaveData, WritesNothingWithoutResults) {
    EXPECT_EQ(written(LogKKResult{}, writeLogKKData), "");
}

TEST(LogKKSaveData, LinesFollowTheBars) {
    const auto result = logKKTest(twoArcSpectrum());
    ASSERT_TRUE(result) << result.message();
    const std::vector<std::string> lines = linesOf(written(*result, writeLogKKData));
    ASSERT_EQ(lines.size(), result->Series3.size() + 1);
    EXPECT_EQ(lines[0], "Freq d|Z|");
    for (std::size_t i = 0; i < result->Series3.size(); ++i)
        EXPECT_EQ(lines[i + 1], FileReal(result->Series3[i].frequency) + ' ' +
                                    FileReal(result->Series3[i].value));
}

} // namespace
} // namespace ferinax::test
