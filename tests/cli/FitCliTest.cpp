#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "cli/CliRunner.h"
#include "common/NumberText.h"
#include "data/DataFile.h"
#include "data/Spectrum.h"

namespace ferinax::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* RandCR = "R*0-C-1-1*1-R-2-2*"; // R1 + (C1 || R2): rows C1, R1, R2
constexpr double R1 = 100, R2 = 1000, C1 = 1e-5;

// A folder of its own per test, removed afterwards.
class FitCli : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("ferinax-fit-cli-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    // R1 + R2 / (1 + j w R2 C1) at `points` frequencies from 0.1 Hz to 100 kHz, in the plain
    // layout with 15 significant digits.
    std::string writeData(int points) const {
        const std::string file = path("data.txt");
        std::ofstream out(file);
        out << points << "\n";
        out.precision(15);
        for (int i = 0; i < points; ++i) {
            const double f = std::pow(10.0, -1 + 6.0 * i / std::max(points - 1, 1));
            const double wt = 2 * 3.14159265358979323846 * f * R2 * C1;
            const double d = 1 + wt * wt;
            out << std::scientific << R1 + R2 / d << ' ' << R2 * wt / d << ' ' << f << "\n";
        }
        return file;
    }

    CliResult fit(std::vector<std::string> options, int points = 20) {
        std::vector<std::string> words = {"fit", writeData(points), "--code", RandCR};
        words.insert(words.end(), options.begin(), options.end());
        return runCli(words);
    }

  private:
    fs::path m_dir;
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// "   C1 0.0005  0  0.00001  0.000076294" -> the five fields.
std::vector<std::string> fields(const std::string& row) {
    std::vector<std::string> out;
    std::istringstream in(row);
    for (std::string field; in >> field;) out.push_back(field);
    return out;
}

TEST_F(FitCli, NMSimpRecoversANoiseFreeRandCR) {
    const CliResult r = fit({"--algorithm", "NM Simp", "--fitted", path("fitted.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto out = lines(r.out);
    ASSERT_EQ(out.size(), 11u) << r.out;
    EXPECT_EQ(out[0], "   Param. Up. Low.  Res.  Err.");
    const double expected[] = {C1, R1, R2};
    const char* names[] = {"C1", "R1", "R2"};
    for (int i = 0; i < 3; ++i) {
        const auto row = fields(out[1 + i]);
        ASSERT_EQ(row.size(), 5u) << out[1 + i];
        EXPECT_EQ(row[0], names[i]);
        EXPECT_EQ(out[1 + i].substr(0, 3), "   ");
        const auto value = parseReal(row[3]);
        ASSERT_TRUE(value) << row[3];
        // Three significant digits.
        EXPECT_NEAR(*value, expected[i], 5e-4 * expected[i]) << names[i];
    }
    EXPECT_EQ(out[4], "Statistics of the model:");
    EXPECT_EQ(out[5].rfind("r^2 (complex) = ", 0), 0u);
    EXPECT_EQ(out[9].rfind("r^2 (amplitude) = ", 0), 0u);
    EXPECT_EQ(out[10].rfind("number of iterations = ", 0), 0u);

    const auto fitted = readDataFile(path("fitted.txt"));
    ASSERT_TRUE(fitted) << fitted.message();
    ASSERT_EQ(fitted->size(), 20u);
    // Frequencies are the data's, read back as angular frequencies.
    EXPECT_NEAR(fitted->frequency[0], angularFrequency(0.1), 1e-12);
    EXPECT_NEAR(fitted->re[0], R1 + R2 / (1 + std::pow(2 * Pi * 0.1 * R2 * C1, 2)), 1e-3);
}

TEST_F(FitCli, FixHoldsARowAtItsInitialValue) {
    const CliResult r = fit({"--algorithm", "NM Simp", "--initial", "0.000002,120,10000", "--fix",
                             "2", "--iterations", "2000"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto row = fields(lines(r.out)[2]);
    ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(row[1], "120");
    EXPECT_EQ(row[2], "120");
    EXPECT_EQ(row[3], "120");
}

TEST_F(FitCli, LimitsErrorIsShownAndTheFitGoesOn) {
    const CliResult r =
        fit({"--algorithm", "NM Simp", "--iterations", "50", "--lower", "0,0,none"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "Limits error\n");
    EXPECT_EQ(lines(r.out).size(), 11u);
}

struct Refusal {
    const char* name;
    std::vector<std::string> options;
    int points;
    const char* message; // the whole standard error text, without its line end
};

// Names the case in test listings.
void PrintTo(const Refusal& c, std::ostream* out) {
    *out << c.name;
}

class FitCliRefuses : public FitCli, public ::testing::WithParamInterface<Refusal> {};

TEST_P(FitCliRefuses, WithTheProgramsTextAndStatus1) {
    const Refusal& c = GetParam();
    const CliResult r = fit(c.options, c.points);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string(c.message) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitCliRefuses,
    ::testing::Values(
        Refusal{"NoPoints", {"--algorithm", "NM Simp"}, 0, "data to fit?"},
        Refusal{"Iterations",
                {"--algorithm", "NM Simp", "--iterations", "ten"},
                20,
                "Number of iterations error"},
        Refusal{"PlusPoints",
                {"--algorithm", "NM Simp", "--plus-points", "1.5"},
                20,
                "Plus points error"},
        Refusal{"Tries", {"--algorithm", "NM Simp", "--tries", "x"}, 20, "Max. div. error"},
        Refusal{"UParams",
                {"--algorithm", "NM Simp", "--uparams", "two"},
                20,
                "Invalid number of U-element parameters"},
        Refusal{"TooFewPoints",
                {"--algorithm", "NM Simp"},
                4,
                "Number of data points must be > than number of parameters"},
        Refusal{"InitialValues",
                {"--algorithm", "NM Simp", "--initial", "1e-6,1O0,1000"},
                20,
                "Invalid Initial Values\nR1: '1O0' in the column \"Result/In.Val.\" is not a "
                "number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FitCli, RefusesAUFormulaWithoutTheHighestParameter) {
    const std::vector<std::string> words = {"fit",       writeData(20), "--code",      "R*0-U-1-1*",
                                            "--uparams", "2",           "--re",        "P1",
                                            "--im",      "0",           "--algorithm", "NM Simp"};
    const CliResult r = runCli(words);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Parser error: number of parameters misfit in U[2]\n");
}

// "LevMarq" cannot leave a start outside the limits (every residual there is the penalty): the
// start is moved onto the limit, the move reported, and the fit ends inside, at the truth.
TEST_F(FitCli, ALevMarqStartOutsideItsLimitsIsMovedInsideAndReported) {
    const CliResult r = fit({"--upper", "0.0001,1000,10000", "--lower", "0.000001,10,100",
                             "--initial", "0.00002,50,1000000"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "R2: the starting value 1E06 lies outside its limits (100 to 10000); "
                     "LevMarq starts from 10000\n");
    std::istringstream table(r.out);
    std::string line;
    bool found = false;
    while (std::getline(table, line)) {
        std::istringstream cells(line);
        std::string name, upper, lower, value;
        cells >> name >> upper >> lower >> value;
        if (name != "R2") continue;
        found = true;
        EXPECT_NEAR(*parseReal(value), R2, 1e-3 * R2) << line;
    }
    EXPECT_TRUE(found) << r.out;
}

TEST_F(FitCli, RefusesAnUnreadableDataFile) {
    std::ofstream(path("bad.txt")) << "three\n";
    const CliResult r = runCli({"fit", path("bad.txt"), "--code", RandCR});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Invalid data file\n");
}

} // namespace
} // namespace ferinax::test
