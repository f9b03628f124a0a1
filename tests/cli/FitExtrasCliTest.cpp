// ferinax-cli fit --covariance and --starts: sections after the statistics lines, which stay as
// they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "cli/CliRunner.h"
#include "common/NumberText.h"
#include "support/TextLines.h"

namespace ferinax::test {
namespace {

// The readings come from a file whose name and the degrees of freedom checked below both give 57
// points, and each point counts twice, once for each part of the impedance.
constexpr const char* BatteryFile =
    FERINAX_TEST_DATA_DIR "/impedancepy_exampleData_57pt_negImZ.txt";
constexpr const char* TwoArcFile = FERINAX_TEST_DATA_DIR "/two_arc_noisy.txt";
constexpr const char* Randles = "R*0-P-1-1*1-R-2-2*2-W-1-3*"; // R1, R2, Aw1, P1, n1
constexpr const char* TwoArcs = "R*0-P-1-1*1-P-1-2*1-R-2-3*2-R-2-4*";

// Runs fit on the battery data with fixed start values and upper bounds, so that two calls differ
// only in the words a test appends. Both lists follow the parameter order R1, R2, Aw1, P1, n1, so
// 0.8 is the start of n1 and 1 its upper bound.
CliResult fitBattery(std::vector<std::string> options) {
    std::vector<std::string> words = {"fit",     BatteryFile,     "--code",
                                      Randles,   "--initial",     "0.015,0.01,0.002,1.0,0.8",
                                      "--upper", "10,10,10,100,1"};
    words.insert(words.end(), options.begin(), options.end());
    return runCli(words);
}

// Column "Result/In.Val." of a table line.
double resultOf(const std::string& line) {
    std::istringstream in(line);
    // The words are split at white space, so the line has to be a parameter row with a number as
    // its fourth word; the header line does not qualify.
    std::string name, upper, lower, result;
    in >> name >> upper >> lower >> result;
    return *parseReal(result);
}

TEST(FitCovarianceCli, AddsStandardErrorsAndCorrelationsAfterTheStatistics) {
    const CliResult plain = fitBattery({});
    const CliResult withCovariance = fitBattery({"--covariance"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(withCovariance.status, 0) << withCovariance.err;
    // What fit printed before stays the beginning of the output, unchanged.
    ASSERT_EQ(withCovariance.out.substr(0, plain.out.size()), plain.out);
    // Cutting off the length of the plain output leaves just the added sections, so the indexes
    // below count from their title.
    const auto lines = linesOf(withCovariance.out.substr(plain.out.size()));
    // Title, s^2 line and column heads make 3, then come 5 parameter rows (indexes 3 to 7),
    // "Correlation:" at 8, the names at 9 and 5 matrix rows at 10 to 14.
    ASSERT_EQ(lines.size(), 3u + 5u + 1u + 1u + 5u);
    EXPECT_EQ(lines[0], "Standard errors of the parameters:");
    EXPECT_EQ(lines[1].rfind("s^2 = ", 0), 0u);
    EXPECT_NE(lines[1].find(", degrees of freedom = 109"), std::string::npos); // 2 * 57 - 5
    EXPECT_EQ(lines[2], "   Param.  Value  Std. error  Rel. %");
    EXPECT_EQ(lines[3].rfind("   R1  0.015", 0), 0u);
    EXPECT_EQ(lines[8], "Correlation:");
    EXPECT_EQ(lines[9], "   R1 R2 Aw1 P1 n1");
    EXPECT_EQ(lines[10].rfind("   R1 1 ", 0), 0u);
    // The last number of the last row is the correlation of n1 with itself, which is 1.
    EXPECT_EQ(lines[14].substr(lines[14].size() - 2), " 1");
}

TEST(FitCovarianceCli, AFixedParameterIsMarkedAndLeftOutOfTheCorrelations) {
    const CliResult r = fitBattery({"--covariance", "--fix", "5"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = linesOf(r.out);
    // There is no plain run to cut off here, so the section is found by its title and read at
    // offsets from it.
    const auto section =
        std::find(lines.begin(), lines.end(), "Standard errors of the parameters:");
    ASSERT_NE(section, lines.end());
    // The rows start at offset 3, so the fifth parameter, n1, is at 7. It keeps its row although
    // it is fixed, while the names line at offset 9 lists just the four free ones.
    EXPECT_EQ(*(section + 7), "   n1  0.8  fixed");
    EXPECT_EQ(*(section + 9), "   R1 R2 Aw1 P1");
    // With n1 fixed, four parameters are fitted: 2 * 57 - 4 = 110, one more than in the test
    // above.
    EXPECT_NE((section + 1)->find("degrees of freedom = 110"), std::string::npos);
}

TEST(FitStartsCli, ReportsHowManyStartsReachedTheBest) {
    const CliResult single = runCli({"fit", TwoArcFile, "--code", TwoArcs});
    const CliResult many = runCli(
        {"fit", TwoArcFile, "--code", TwoArcs, "--lower", "1,1,1,1e-9,0,1e-9,0", "--starts", "20"});
    ASSERT_EQ(single.status, 0) << single.err;
    ASSERT_EQ(many.status, 0) << many.err;
    const auto lines = linesOf(many.out);
    // One header, 7 parameter rows, 7 statistics lines and the closing line about the starts.
    ASSERT_EQ(lines.size(), 1u + 7u + 7u + 1u);
    EXPECT_EQ(lines.back().rfind("Starts: 20 of 20 run, ", 0), 0u);
    EXPECT_NE(lines.back().find(" reached the best value; the best from start "),
              std::string::npos);
    // The single fit from the defaults leaves two nearly equal arcs; the best start separates
    // them.
    const auto singleLines = linesOf(single.out);
    const double singleR2 = resultOf(singleLines[2]), singleR3 = resultOf(singleLines[3]);
    EXPECT_NEAR(singleR2 / singleR3, 1, 0.01);
    // The arcs can swap places without changing the spectrum, so either resistance may be the
    // larger one; dividing the larger by the smaller accepts both labellings.
    const double R2 = resultOf(lines[2]), R3 = resultOf(lines[3]);
    EXPECT_GT(std::max(R2, R3) / std::min(R2, R3), 3);
}

TEST(FitStartsCli, RefusesAStartCountBelowOne) {
    // Zero, a negative number and a word that is no number are refused alike, with status 2 and
    // before anything is printed.
    for (const char* count : {"0", "-3", "many"}) {
        const CliResult r = fitBattery({"--starts", count});
        EXPECT_EQ(r.status, 2) << count;
        EXPECT_EQ(r.out, "") << count;
    }
}

} // namespace
} // namespace ferinax::test
