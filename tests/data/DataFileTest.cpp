/*
 * Feeds short texts to parseDataFile and checks which layouts are read, which are refused and how
 * the columns end up in a Spectrum. The plain layout has a point count followed by real part,
 * negative imaginary part and frequency in hertz for each point; a second layout begins with a
 * version line and puts each number on a line of its own. Frequencies are stored as angular
 * frequencies, hence the factor TwoPi in the checks. Writing is tested by reading the text back.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "TestPaths.h"
#include "data/DataFile.h"

namespace ferinax {
namespace {

constexpr double TwoPi = 2 * 3.14159265358979323846;

TEST(DataFile, PlainLayout) {
    // All three points are alike, so this checks the columns and the line ends but not the order.
    // 100 Hz is stored as about 628.3 rad/s.
    const auto spectrum = parseDataFile("3\r\n1.0 2.0 100\r\n1.0 2.0 100\r\n1.0 2.0 100\r\n");
    ASSERT_TRUE(spectrum.ok());
    ASSERT_EQ(spectrum->size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(spectrum->re[i], 1);
        EXPECT_EQ(spectrum->negIm[i], 2);
        EXPECT_DOUBLE_EQ(spectrum->frequency[i], 100 * TwoPi);
    }
}

TEST(DataFile, AcceptedVariantsOfThePlainLayout) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<double> re;
    };
    // A point is complete after three numbers, wherever the line breaks fall. What follows the
    // third number on its line is dropped, so 99 and 98 do not become the start of the next point.
    const Case cases[] = {
        {"LfLineEnds", "2\n1 2 3\n4 5 6\n", {1, 4}},
        {"BlanksBeforeTheCount", "  2\n1 2 3\n4 5 6\n", {1, 4}},
        {"ExtraColumnsIgnored", "2\n1 2 3 99 98\n4\t5\t6 7\n", {1, 4}},
        {"PointSpreadOverLines", "2\n1\n2\n3\n4 5\n6\n", {1, 4}},
        {"ExponentsAndSigns", "2\n1e2 -2 3\n+4.5E-1 5 6", {100, 0.45}},
        {"CountZero", "0\n", {}},
    };
    for (const Case& c : cases) {
        const auto spectrum = parseDataFile(c.text);
        ASSERT_TRUE(spectrum.ok()) << c.name;
        EXPECT_EQ(spectrum->re, c.re) << c.name;
    }
}

TEST(DataFile, BadFilesAreInvalid) {
    struct Case {
        const char* name;
        const char* text;
    };
    // The count line is stricter than the rest: blanks before the number are accepted, but a blank
    // or a word after it is not. The huge count must end in an ordinary refusal; three columns of
    // that many doubles would need about 51 GB, far more than the few numbers in the text justify.
    const Case cases[] = {
        {"CountFollowedByAWord", "3 points\n1 2 3\n"},
        {"CountWithTrailingBlank", "1 \n1 2 3\n"},
        {"NegativeCount", "-1\n"},
        {"CommaDecimal", "1\n1,5 2 3\n"},
        {"NotANumber", "1\n1 abc 3\n"},
        {"EndsBeforeThePointsAreComplete", "2\n1 2 3\n4 5\n"},
        {"HugeCountOnAShortFile", "2147483647\n1 2 3\n4 5 6\n"},
        {"Version8WithTrailingBlank", "VERSION8.0 \n1\nx\n1\n2\n3\n"},
        {"Version8Incomplete", "VERSION8.0\n1\nheader\n100\n2\n"},
        {"EmptyFile", ""},
    };
    for (const Case& c : cases) {
        const auto spectrum = parseDataFile(c.text);
        EXPECT_FALSE(spectrum.ok()) << c.name;
        // Every kind of damage gives the same message, so callers cannot tell from it what was
        // wrong.
        EXPECT_EQ(spectrum.message(), "Invalid data file") << c.name;
    }
}

TEST(DataFile, Version8Layout) {
    const std::string ignored = "ignored line\n";
    // Here text after a number is ignored even on the count line, unlike in the plain layout.
    std::string text = "VERSION8.0\n2 rest of line\nheader\n";
    // A point is frequency, real part and negative imaginary part, and six lines are skipped
    // before the next one. The last point ends with its third number: the skipped lines need not
    // follow it.
    text += "10 x\n3\n4\n" + ignored + ignored + ignored + ignored + ignored + ignored;
    text += "1000\n5 y\n-6\n";
    const auto spectrum = parseDataFile(text);
    ASSERT_TRUE(spectrum.ok());
    EXPECT_EQ(spectrum->re, (std::vector<double>{3, 5}));
    EXPECT_EQ(spectrum->negIm, (std::vector<double>{4, -6}));
    EXPECT_DOUBLE_EQ(spectrum->frequency[1], 1000 * TwoPi);
}

TEST(DataFile, WrittenPlainLayoutReadsBackToFifteenDigits) {
    // None of the numbers has more than 15 significant digits, so writing them loses nothing and a
    // relative tolerance of 1e-15 can hold. A value with 17 digits could miss it by rounding.
    const std::vector<double> re = {0.0150912345678912, 1234.5}, negIm = {-3e-5, 7},
                              hertz = {0.0031623, 1e4};
    std::ostringstream out;
    writePlainLayout(out, re, negIm, hertz);
    EXPECT_EQ(out.str().substr(0, 3), "2\r\n");
    const auto spectrum = parseDataFile(out.str());
    ASSERT_TRUE(spectrum.ok());
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(spectrum->re[i], re[i], std::abs(re[i]) * 1e-15);
        EXPECT_NEAR(spectrum->negIm[i], negIm[i], std::abs(negIm[i]) * 1e-15);
        EXPECT_NEAR(spectrum->frequency[i] / TwoPi, hertz[i], hertz[i] * 1e-15);
    }
}

TEST(DataFile, ReadsTheMeasuredBatterySpectrum) {
    const auto spectrum =
        readDataFile(std::string(FERINAX_TEST_DATA_DIR) + "/impedancepy_exampleData_66pt.txt");
    ASSERT_TRUE(spectrum.ok());
    EXPECT_EQ(spectrum->size(), 66u);
    EXPECT_NEAR(spectrum->frequency.front() / TwoPi, 0.0031623, 1e-7);
    // A missing file comes back as a failed result, in the same way as unreadable content.
    EXPECT_FALSE(readDataFile(std::string(FERINAX_TEST_DATA_DIR) + "/no-such-file.txt").ok());
}

} // namespace
} // namespace ferinax
