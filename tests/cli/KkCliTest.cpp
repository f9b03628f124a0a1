/*
 * Checks the commands kk, logkk and linkk against the library routines behind them. For good input
 * a test runs the command, reads the same file with readDataFile, calls the matching test function
 * and expects the command to print exactly what the library's writer produces, with a few literal
 * lines checked besides. For bad input a table of cases gives the words, the content of a
 * temporary data file, the exit status and part of the message, and standard output has to stay
 * empty.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestPaths.h"
#include "analysis/AutoLinearKK.h"
#include "analysis/LinearKK.h"
#include "analysis/LogKK.h"
#include "cli/CliRunner.h"
#include "data/DataFile.h"
#include "data/FileReal.h"
#include "support/TextLines.h"

namespace ferinax::test {
namespace {

const std::string MeasuredFile =
    std::string(FERINAX_TEST_DATA_DIR) + "/impedancepy_exampleData_57pt_negImZ.txt";

// A data file written for one test and removed afterwards.
class DataFixture {
  public:
    // The process id keeps test programs running side by side apart, and the object's address
    // keeps fixtures alive at the same time in one process apart.
    explicit DataFixture(const std::string& text)
        : m_path(std::filesystem::temp_directory_path() /
                 ("ferinax-kk-" + std::to_string(::getpid()) + "-" +
                  std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".txt")) {
        // Binary mode writes the "\r\n" of the texts unchanged. The unnamed stream is closed at
        // the end of this statement, so the file is complete before a command opens it.
        std::ofstream(m_path, std::ios::binary) << text;
    }
    ~DataFixture() { std::filesystem::remove(m_path); }
    std::string path() const { return m_path.string(); }

  private:
    std::filesystem::path m_path;
};

TEST(KkCli, PrintsTheLinearKKTableOfTheFile) {
    const CliResult r = runCli({"kk", MeasuredFile});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = linesOf(r.out);
    // The header and one line for each of the 57 points.
    ASSERT_EQ(lines.size(), 58u);
    EXPECT_EQ(lines[0], "Freq dIm dRe");
    // A number is 23 characters wide with its leading space, so this compares the first column
    // alone.
    EXPECT_EQ(lines[1].substr(0, 23), " 3.16230000000000E-0003"); // the first point, in Hz
    const auto spectrum = readDataFile(MeasuredFile);
    ASSERT_TRUE(spectrum);
    // The command got no --ratio, so equal output below also shows that its default is 0.5. The
    // ratio is handed over as text, as it would be typed.
    const auto result = linearKKTest(*spectrum, "0.5");
    ASSERT_TRUE(result);
    EXPECT_EQ(r.out, written(*result, writeLinearKKData));
}

TEST(KkCli, RatioOptionSetsTheElementCount) {
    const auto spectrum = readDataFile(MeasuredFile);
    ASSERT_TRUE(spectrum);
    const auto result = linearKKTest(*spectrum, "0.8");
    ASSERT_TRUE(result);
    // The option stands before the file name here and after it in the failing cases further down;
    // both orders have to be understood.
    const CliResult r = runCli({"kk", "--ratio", "0.8", MeasuredFile});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, written(*result, writeLinearKKData));
    // Without this, a --ratio that was ignored could go unnoticed whenever both ratios led to the
    // same table.
    EXPECT_NE(r.out, runCli({"kk", MeasuredFile}).out);
}

TEST(KkCli, PrintsTheLogKKTableInWorkingOrder) {
    const CliResult r = runCli({"logkk", MeasuredFile});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 57u); // the header and every point but the highest frequency
    EXPECT_EQ(lines[0], "Freq d|Z|");
    // The file runs from low to high frequency: its last point is the marker, the line after
    // the header is its second last point and the last line its first.
    EXPECT_EQ(lines[1].substr(0, 23), " 1.00000000000000E+0003");
    EXPECT_EQ(lines.back().substr(0, 23), " 3.16230000000000E-0003");
    const auto spectrum = readDataFile(MeasuredFile);
    ASSERT_TRUE(spectrum);
    const auto result = logKKTest(*spectrum);
    ASSERT_TRUE(result);
    EXPECT_EQ(r.out, written(*result, writeLogKKData));
}

TEST(KkCli, LinKkPrintsMMuChiSquareAndTheResidualTable) {
    const CliResult r = runCli({"linkk", MeasuredFile});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = linesOf(r.out);
    // Four leading lines (M, mu, chi2 and the column heads), then one row for each point, the
    // first one included, unlike logkk.
    ASSERT_EQ(lines.size(), 4u + 57u);
    EXPECT_EQ(lines[0], "M = 13");
    EXPECT_EQ(lines[1].substr(0, 5), "mu = ");
    EXPECT_EQ(lines[2].substr(0, 7), "chi2 = ");
    EXPECT_EQ(lines[3], "Freq dRe dIm");
    EXPECT_EQ(lines[4].substr(0, 23), " 3.16230000000000E-0003"); // the first point, in Hz
    const auto spectrum = readDataFile(MeasuredFile);
    ASSERT_TRUE(spectrum);
    const auto result = autoLinearKKTest(*spectrum);
    ASSERT_TRUE(result);
    EXPECT_EQ(r.out, written(*result, writeAutoLinearKKData));
}

// One set of linkk options in two forms: the words for the command line and the structure for the
// library call. Both have to say the same, since the test compares the results they lead to.
struct LinKkOptions {
    const char* name;
    std::vector<std::string> words;
    AutoLinearKKOptions options;
};

void PrintTo(const LinKkOptions& c, std::ostream* out) {
    *out << c.name;
}

class LinKkCliOptions : public ::testing::TestWithParam<LinKkOptions> {};

TEST_P(LinKkCliOptions, ReachTheTest) {
    const LinKkOptions& c = GetParam();
    std::vector<std::string> arguments = {"linkk"};
    arguments.insert(arguments.end(), c.words.begin(), c.words.end());
    arguments.push_back(MeasuredFile);
    const CliResult r = runCli(arguments);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto spectrum = readDataFile(MeasuredFile);
    ASSERT_TRUE(spectrum);
    // The library gets the options directly, so the comparison shows that the command parsed the
    // words into the same values.
    const auto result = autoLinearKKTest(*spectrum, c.options);
    ASSERT_TRUE(result);
    EXPECT_EQ(r.out, written(*result, writeAutoLinearKKData));
    // The options of each case must change the output on this file; a case that left it as it was
    // would prove nothing about the option arriving.
    EXPECT_NE(r.out, runCli({"linkk", MeasuredFile}).out);
}

// The three values are c, the largest M and the capacitance switch. Where a case does not name an
// option, 0.85, 50 or false stands in for it and has to match the command's own default; a changed
// default needs a change here too.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinKkCliOptions,
    ::testing::Values(
        LinKkOptions{"Capacitance", {"--capacitance"}, {0.85, 50, true}},
        LinKkOptions{"C", {"--c", "0.5"}, {0.5, 50, false}},
        LinKkOptions{"Maximum", {"--max-m", "5"}, {0.85, 5, false}},
        LinKkOptions{"All", {"--max-m", "20", "--capacitance", "--c", "0.7"}, {0.7, 20, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KkCli, LinKkHelpDescribesTheOptions) {
    const CliResult r = runCli({"linkk", "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("usage: ferinax-cli linkk DATA [--c C] [--max-m M] [--capacitance]", 0),
              0u);
    // The space after the name keeps "--c " from matching "--capacitance". In the usage line
    // quoted above, --capacitance is followed by a bracket, so that option has to be found with a
    // space after it somewhere else in the help.
    for (const char* option : {"--c ", "--max-m ", "--capacitance "})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

// A call that has to fail, with the content of the data file it may refer to.
struct Failing {
    const char* name;
    std::vector<std::string> arguments; // "DATA" stands for the fixture's path
    const char* data;
    int status;
    const char* message; // a part of the standard error text
};

void PrintTo(const Failing& c, std::ostream* out) {
    *out << c.name;
}

class KkCliFails : public ::testing::TestWithParam<Failing> {};

TEST_P(KkCliFails, WithTheMessageAndNothingOnStandardOutput) {
    const Failing& c = GetParam();
    // The file is written for every case, even where the words do not mention it; an empty text
    // then just makes an empty file. It has to outlive the command, and it is removed when the
    // test body ends.
    const DataFixture fixture(c.data);
    std::vector<std::string> arguments;
    // The path is known only once the fixture exists, so the table holds the placeholder and each
    // occurrence is replaced here; KkTwoFiles has two of them.
    for (const std::string& word : c.arguments)
        arguments.push_back(word == "DATA" ? fixture.path() : word);
    const CliResult r = runCli(arguments);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
}

// In these texts the first line is the number of points and the third column of the others the
// frequency in Hz. Each text is the smallest that brings out its case: two points are enough for
// logkk and one too few for linkk, which needs three.
constexpr const char* TwoPoints = "2\r\n 1 -1 1000\r\n 2 -1 10\r\n";
constexpr const char* OnePoint = "1\r\n 1 -1 1000\r\n";
constexpr const char* ThreePoints = "3\r\n 1 -1 1000\r\n 2 -1 100\r\n 3 -1 10\r\n";
// The zero stands at the second of three points, so the point number in the messages is seen to
// count from 1.
constexpr const char* ZeroFrequency = "3\r\n 1 -1 1000\r\n 2 -1 0\r\n 3 -1 10\r\n";
// Both parts of the second point are zero, which gives |Z| = 0 while its frequency stays valid.
constexpr const char* ZeroModulus = "3\r\n 1 -1 1000\r\n 0 0 100\r\n 3 -1 10\r\n";

// Status 2 answers wrong words: no file, one word too many or an option the command does not have.
// Status 1 answers data or option values that cannot be used. The values of c probe both ends of
// (0, 1]: 0 itself is outside and 1.01 is just above. As --capacitance takes no value, the "yes"
// after it is read as a further argument and refused as one.
INSTANTIATE_TEST_SUITE_P(
    Cases, KkCliFails,
    ::testing::Values(
        Failing{"KkMissingFile", {"kk", "/nonexistent/ferinax.txt"}, "", 1, "Invalid data file"},
        Failing{"KkBadFile", {"kk", "DATA"}, "3\r\n1 2\r\n", 1, "Invalid data file"},
        Failing{"KkBadRatio", {"kk", "DATA", "--ratio", "0,5"}, TwoPoints, 1, "Invalid N/M ratio"},
        Failing{"KkOneElement", {"kk", "DATA"}, TwoPoints, 1, "Too few time constants"},
        Failing{"KkNoFile", {"kk"}, "", 2, "a data file is required"},
        Failing{"KkTwoFiles", {"kk", "DATA", "DATA"}, TwoPoints, 2, "unexpected argument"},
        Failing{"LogKkOnePoint",
                {"logkk", "DATA"},
                OnePoint,
                1,
                "The Log-KK test needs at least 2 data points"},
        Failing{
            "LogKkMissingFile", {"logkk", "/nonexistent/ferinax.txt"}, "", 1, "Invalid data file"},
        Failing{"LinKkTwoPoints",
                {"linkk", "DATA"},
                TwoPoints,
                1,
                "Too few data points for the automatic Linear KK test: 2; it needs at least 3"},
        Failing{"LinKkZeroFrequency",
                {"linkk", "DATA"},
                ZeroFrequency,
                1,
                "Invalid frequency at point 2: 0 Hz; the automatic Linear KK test needs "
                "frequencies above 0"},
        Failing{"KkZeroFrequency",
                {"kk", "DATA"},
                ZeroFrequency,
                1,
                "Invalid frequency at point 2: 0 Hz; the Linear KK test needs frequencies above 0"},
        Failing{"LogKkZeroFrequency",
                {"logkk", "DATA"},
                ZeroFrequency,
                1,
                "Invalid frequency at point 2: 0 Hz; the Log-KK test needs frequencies above 0"},
        Failing{"LinKkZeroModulus",
                {"linkk", "DATA"},
                ZeroModulus,
                1,
                "Invalid impedance at point 2: |Z| = 0; the automatic Linear KK test divides "
                "every point by |Z|"},
        Failing{"LinKkCommaC",
                {"linkk", "DATA", "--c", "0,85"},
                ThreePoints,
                1,
                "Invalid c: '0,85' is not a number"},
        Failing{"LinKkCZero",
                {"linkk", "DATA", "--c", "0"},
                ThreePoints,
                1,
                "Invalid c = 0: it must lie in (0, 1]"},
        Failing{"LinKkCAboveOne",
                {"linkk", "DATA", "--c", "1.01"},
                ThreePoints,
                1,
                "Invalid c = 1.01: it must lie in (0, 1]"},
        Failing{"LinKkMaximumZero",
                {"linkk", "DATA", "--max-m", "0"},
                ThreePoints,
                1,
                "Invalid maximum M = 0: it must be at least 1"},
        Failing{"LinKkFractionalMaximum",
                {"linkk", "DATA", "--max-m", "2.5"},
                ThreePoints,
                1,
                "Invalid maximum M: '2.5' is not a whole number"},
        Failing{
            "LinKkMissingFile", {"linkk", "/nonexistent/ferinax.txt"}, "", 1, "Invalid data file"},
        Failing{"LinKkNoFile", {"linkk"}, "", 2, "a data file is required"},
        Failing{"LinKkCapacitanceTakesNoValue",
                {"linkk", "DATA", "--capacitance", "yes"},
                ThreePoints,
                2,
                "unexpected argument yes"},
        Failing{"LinKkHasNoRatio",
                {"linkk", "DATA", "--ratio", "0.5"},
                ThreePoints,
                2,
                "unknown option --ratio"},
        Failing{"LogKkHasNoRatio",
                {"logkk", "DATA", "--ratio", "0.5"},
                TwoPoints,
                2,
                "unknown option --ratio"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two points are the least logkk accepts. This data runs from high to low frequency, the reverse
// of the measured file, and again the highest one, 1000 Hz, gets no line: the header and the 10 Hz
// row remain.
TEST(KkCli, LogKKOfTwoPointsPrintsOneLine) {
    const DataFixture fixture(TwoPoints);
    const CliResult r = runCli({"logkk", fixture.path()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].substr(0, 23), " 1.00000000000000E+0001");
}

} // namespace
} // namespace ferinax::test
