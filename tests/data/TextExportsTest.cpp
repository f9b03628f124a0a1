#include <gtest/gtest.h>

#include <sstream>

#include "data/DataFile.h"
#include "data/TextExports.h"

namespace ferinax {
namespace {

// Two points at 10 Hz and 1000 Hz, stored with angular frequencies.
Spectrum measuredFixture() {
    Spectrum s;
    s.re = {12.5, -0.001};
    s.negIm = {3, 0};
    s.frequency = {angularFrequency(10), angularFrequency(1000)};
    return s;
}

template <class Write> std::string textOf(Write write) {
    std::ostringstream out;
    write(out);
    return out.str();
}

TEST(TextExports, SpectrumInThePlainLayoutWithHertz) {
    const std::string text =
        textOf([](std::ostream& out) { writeMeasuredSpectrum(out, measuredFixture()); });
    EXPECT_EQ(text, "2\r\n"
                    " 1.25000000000000E+0001  3.00000000000000E+0000  1.00000000000000E+0001\r\n"
                    "-1.00000000000000E-0003  0.00000000000000E+0000  1.00000000000000E+0003\r\n");
    // "Open Data File" reads it back to the same spectrum.
    const auto read = parseDataFile(text);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->re, measuredFixture().re);
    EXPECT_EQ(read->negIm, measuredFixture().negIm);
}

TEST(TextExports, FittedSpectrumTakesTheExperimentalFrequencies) {
    Spectrum fitted;
    fitted.re = {12, 1};
    fitted.negIm = {2.5, 0.5};
    fitted.frequency = {0, 0}; // not read
    const std::string text =
        textOf([&](std::ostream& out) { writeFittedSpectrum(out, fitted, measuredFixture()); });
    EXPECT_EQ(text, "2\r\n"
                    " 1.20000000000000E+0001  2.50000000000000E+0000  1.00000000000000E+0001\r\n"
                    " 1.00000000000000E+0000  5.00000000000000E-0001  1.00000000000000E+0003\r\n");
}

TEST(TextExports, SimulatedSpectrumFromItsLastPoint) {
    Spectrum simulated;
    simulated.re = {1, 2, 3};
    simulated.negIm = {-1, -2, -3};
    simulated.frequency = {0.1, 1, 10}; // Hz
    const std::string text =
        textOf([&](std::ostream& out) { writeSimulatedSpectrum(out, simulated); });
    EXPECT_EQ(text, "3\r\n"
                    " 3.00000000000000E+0000 -3.00000000000000E+0000  1.00000000000000E+0001\r\n"
                    " 2.00000000000000E+0000 -2.00000000000000E+0000  1.00000000000000E+0000\r\n"
                    " 1.00000000000000E+0000 -1.00000000000000E+0000  1.00000000000000E-0001\r\n");
}

TEST(TextExports, ResultsLineOfThreeParametersAndTheirStatistic) {
    const std::vector<std::pair<std::string, std::string>> cells = {
        {"1.0023E-05", "0.4561"}, {"100.02", "1.2"}, {"999.87", "###"}};
    EXPECT_EQ(resultsLine(cells, 0.000123456, '.'),
              " 1.0023E-05 0.4561 100.02 1.2 999.87 ### 0.00012346\r\n");
    // The statistic takes the locale's separator; the cells stay as the table holds them.
    EXPECT_EQ(resultsLine(cells, 1.5, ','), " 1.0023E-05 0.4561 100.02 1.2 999.87 ### 1,5\r\n");
    // Before any fit only the cells.
    EXPECT_EQ(resultsLine(cells, std::nullopt, '.'),
              " 1.0023E-05 0.4561 100.02 1.2 999.87 ###\r\n");
}

TEST(TextExports, TableInBothLayouts) {
    const std::vector<std::vector<std::string>> rows = {{"   C1", "0.0005", "0", "1E-05", "2.5"},
                                                        {"   R1", "10000", "0", "100", "###"}};
    EXPECT_EQ(textOf([&](std::ostream& out) { writeTableText(out, 6, rows); }),
              "   Param. Up. Low.  Res.  Err.\r\n"
              "   C1 0.0005  0  1E-05  2.5\r\n"
              "   R1 10000  0  100  ###\r\n");
    // The Simulation layout: no header and two fields a row.
    EXPECT_EQ(textOf([&](std::ostream& out) { writeTableText(out, 2, rows); }), "   C1 0.0005\r\n"
                                                                                "   R1 10000\r\n");
}

} // namespace
} // namespace ferinax
