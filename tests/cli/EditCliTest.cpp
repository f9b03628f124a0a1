#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRunner.h"
#include "data/DataFile.h"

namespace ferinax::test {
namespace {

namespace fs = std::filesystem;

// Points as (w, ReZ, -ImZ); the file holds f = w / 2 pi in Hz.
using Points = std::vector<std::array<double, 3>>;

std::string dataText(const Points& points) {
    std::vector<double> re, negIm, hertz;
    for (const auto& [w, r, x] : points) {
        hertz.push_back(hertzFrequency(w));
        re.push_back(r);
        negIm.push_back(x);
    }
    std::ostringstream out;
    writePlainLayout(out, re, negIm, hertz);
    return out.str();
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder for one test's input and output files.
class EditCli : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        m_dir =
            fs::temp_directory_path() / ("ferinax-edit-" + std::to_string(::getpid()) + "-" + name);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / name, std::ios::binary) << text;
        return (m_dir / name).string();
    }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    // Runs "edit IN <edits> -o OUT" and returns what OUT holds.
    CliResult edit(const Points& input, const std::vector<std::string>& edits) {
        std::vector<std::string> words = {"edit", write("in.txt", dataText(input))};
        words.insert(words.end(), edits.begin(), edits.end());
        words.insert(words.end(), {"-o", path("out.txt")});
        return runCli(words);
    }

    void expectOutput(const Points& expected, double tolerance) {
        const auto spectrum = parseDataFile(readText(path("out.txt")));
        ASSERT_TRUE(spectrum.ok());
        ASSERT_EQ(spectrum->size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("point " + std::to_string(i + 1));
            const auto& [w, re, negIm] = expected[i];
            EXPECT_NEAR(spectrum->frequency[i], w, 1e-12 * w);
            EXPECT_NEAR(spectrum->re[i], re, tolerance);
            EXPECT_NEAR(spectrum->negIm[i], negIm, tolerance);
        }
    }

    fs::path m_dir;
};

TEST_F(EditCli, SeveralEditsInTheOrderGiven) {
    // At w = 1000: x2, then R 10, then C 1e-6 (-ImZ lowered by 1000) leave (3, 0), (-3, 4),
    // (0, 0) and (40, 30); the largest |Z| is 50, and (-3, 4) comes back as (3, -4) / 50.
    // The fragment keeps points 2 to 4, and the second of them is deleted.
    const CliResult r = edit({{1000, 6.5, 500}, {1000, 3.5, 502}, {1000, 5, 500}, {1000, 25, 515}},
                             {"--multiply", "2", "--subtract", "R:10", "--subtract", "C:1e-6",
                              "--normalise", "--fragment", "2:4", "--delete", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    expectOutput({{1000, 0.06, -0.08}, {1000, 0.8, 0.6}}, 1e-12);
}

TEST_F(EditCli, FiniteWarburgElementsAboveU5SubtractTheSameAmount) {
    // u = (2w)^0.5 = 14.1 > 5 for both: each takes c = 10 / w^0.5 = 1 off ReZ and -ImZ.
    const CliResult r = edit({{100, 5, 6}}, {"--subtract", "Ws:10,1", "--subtract", "Wo:10,1"});
    ASSERT_EQ(r.status, 0) << r.err;
    expectOutput({{100, 3, 4}}, 1e-12);
}

TEST_F(EditCli, GerischerWithYg0) {
    // Yg = 0 stands for 1e-13: 1 / (1e-13 (jw)^0.5) at w = 1 is 1e13 (1 - j) / 2^0.5.
    const CliResult r = edit({{1, 1e13, 1e13}}, {"--subtract", "G:0,0"});
    ASSERT_EQ(r.status, 0) << r.err;
    const double left = 1e13 - 1e13 / std::numbers::sqrt2;
    expectOutput({{1, left, left}}, 1e-2);
}

TEST_F(EditCli, SubtractCircuitWithItsValues) {
    // R1 = 100 in series with C1 = 1e-6 is (100, 1000) at w = 1000.
    const CliResult r = edit({{1000, 150, 1200}}, {"--subtract-circuit", "--code", "R*0-C-1-1*",
                                                   "--values", "1e-6,100"});
    ASSERT_EQ(r.status, 0) << r.err;
    expectOutput({{1000, 50, 200}}, 1e-9);
}

struct FailingEdit {
    const char* name;
    std::vector<std::string> edits;
    const char* message;
};

void PrintTo(const FailingEdit& c, std::ostream* out) {
    *out << c.name;
}

class EditCliFails : public EditCli, public ::testing::WithParamInterface<FailingEdit> {};

// The file is edited in place: a failure must leave it bit for bit as it was.
TEST_P(EditCliFails, WritesNothing) {
    const std::string original = dataText({{1000, 15, 1500}, {10, -2, 3}, {1, 0.5, 0.25}});
    const std::string file = write("in.txt", original);
    std::vector<std::string> words = {"edit", file};
    words.insert(words.end(), GetParam().edits.begin(), GetParam().edits.end());
    words.insert(words.end(), {"-o", file});
    const CliResult r = runCli(words);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, std::string(GetParam().message) + "\n");
    EXPECT_EQ(readText(file), original);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(file).parent_path()),
                            fs::directory_iterator()),
              1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditCliFails,
    ::testing::Values(
        FailingEdit{"CommaDecimalSeparator", {"--multiply", "2,5"}, "Invalid numeric input"},
        FailingEdit{"C0AfterAGoodEdit",
                    {"--multiply", "2", "--subtract", "C:0"},
                    "Floating point division by zero in the impedance of C at point 1"},
        FailingEdit{"CpeP0",
                    {"--subtract", "CPE:0,0.8"},
                    "Floating point division by zero in the impedance of CPE at point 1"},
        FailingEdit{"UntypedValue", {"--subtract", "Wo:Wor,1"}, "Invalid numeric input"},
        FailingEdit{"ParametersError",
                    {"--subtract-circuit", "--code", "R*0-C-1-1*", "--values", "1e-6,abc"},
                    "Parameters error"},
        FailingEdit{"NormaliseAfterMultiplyBy0",
                    {"--multiply", "0", "--normalise"},
                    "The largest |Z| of the spectrum is 0: it cannot be normalised"},
        FailingEdit{
            "FragmentBounds", {"--fragment", "2:5"}, "Invalid fragment bounds 2:5 for 3 points"},
        FailingEdit{"DeleteBelowThreePoints",
                    {"--delete", "1", "--delete", "1"},
                    "A point can be deleted only from a spectrum of more than 2 points"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditCli, UsageErrors) {
    const std::string file = write("in.txt", dataText({{1, 1, 1}}));
    const std::vector<std::vector<std::string>> cases = {
        {"edit", file, "--subtract", "X:1", "-o", path("out.txt")},
        {"edit", file, "--subtract", "CPE:1", "-o", path("out.txt")},
        {"edit", file, "--fragment", "2", "-o", path("out.txt")},
        {"edit", file, "--delete", "0", "-o", path("out.txt")},
        {"edit", file, "--multiply", "2"},
        {"edit", file, "--subtract-circuit", "--code", "R*0-C-1-1*", "-o", path("out.txt")},
        {"edit", file, "--code", "R*0-C-1-1*", "-o", path("out.txt")},
        {"edit", "-o", path("out.txt")},
    };
    for (const auto& words : cases) {
        const CliResult r = runCli(words);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("usage: ferinax-cli edit"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(path("out.txt")));
}

TEST_F(EditCli, Help) {
    const CliResult r = runCli({"edit", "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("usage: ferinax-cli edit DATA", 0), 0u);
}

} // namespace
} // namespace ferinax::test
