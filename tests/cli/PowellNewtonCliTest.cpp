// ferinax-cli fit --algorithm Powell | Newton on noise-free spectra of library circuits,
// simulated by ferinax-cli simulate.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "cli/CliRunner.h"
#include "common/NumberText.h"

namespace ferinax::test {
namespace {

namespace fs = std::filesystem;

struct Recovery {
    const char* name;
    const char* algorithm;
    const char* code;
    const char* truth;   // --values of the simulation, in table order
    const char* initial; // --initial of the fit; empty: the table's defaults
};

void PrintTo(const Recovery& c, std::ostream* out) {
    *out << c.name;
}

std::vector<double> numbers(const std::string& list) {
    std::vector<double> values;
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');) values.push_back(*parseReal(item));
    return values;
}

// Column 4 ("Res.") of the printed table rows.
std::vector<double> results(const std::string& out, std::size_t rows) {
    std::istringstream in(out);
    std::string line;
    std::getline(in, line); // header
    std::vector<double> values;
    for (std::size_t row = 0; row < rows && std::getline(in, line); ++row) {
        std::istringstream fields(line);
        std::string name, upper, lower, result;
        fields >> name >> upper >> lower >> result;
        values.push_back(parseReal(result).value_or(NAN));
    }
    return values;
}

// The numbers of the last line "number of iterations = N" or "... = S+K"; none when the line
// reads otherwise.
std::vector<int> iterationCounts(const std::string& out) {
    const std::string prefix = "\r\nnumber of iterations = ";
    const std::size_t at = out.rfind(prefix);
    if (at == std::string::npos || out.size() < 2 || out.compare(out.size() - 2, 2, "\r\n") != 0)
        return {};
    std::istringstream in(out.substr(at + prefix.size()));
    std::vector<int> counts;
    int count = 0;
    char next = 0;
    while (in >> count) {
        counts.push_back(count);
        if (!in.get(next) || next != '+') break;
    }
    if (next != '\r') return {};
    return counts;
}

class PowellNewtonCli : public ::testing::TestWithParam<Recovery> {
  protected:
    void SetUp() override {
        m_data = fs::temp_directory_path() /
                 ("ferinax-pn-cli-" + std::to_string(::getpid()) + "-" + GetParam().name + ".txt");
    }
    void TearDown() override { fs::remove(m_data); }

    fs::path m_data;
};

// Every fitted value within 5e-5 of the truth: 4 significant digits whatever the first digit.
TEST_P(PowellNewtonCli, RecoversTheParametersToFourDigits) {
    const Recovery& c = GetParam();
    const CliResult simulated = runCli({"simulate", "--code", c.code, "--values", c.truth, "--from",
                                        "0.01", "--to", "100000", "--points", "40"});
    ASSERT_EQ(simulated.status, 0) << simulated.err;
    std::ofstream(m_data) << simulated.out;

    std::vector<std::string> words = {"fit",         m_data.string(), "--code", c.code,
                                      "--algorithm", c.algorithm,     "--seed", "1"};
    if (*c.initial) words.insert(words.end(), {"--initial", c.initial});
    const CliResult r = runCli(words);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    const std::vector<double> truth = numbers(c.truth);
    const std::vector<double> fitted = results(r.out, truth.size());
    ASSERT_EQ(fitted.size(), truth.size()) << r.out;
    for (std::size_t i = 0; i < truth.size(); ++i)
        EXPECT_NEAR(fitted[i], truth[i], 5e-5 * truth[i]) << "row " << i + 1 << "\n" << r.out;

    // The last line: "number of iterations = " and the count, "sweeps+steps" for "Newton".
    const std::vector<int> counts = iterationCounts(r.out);
    EXPECT_EQ(counts.size(), std::string(c.algorithm) == "Newton" ? 2u : 1u) << r.out;
    for (int count : counts) EXPECT_GT(count, 0) << r.out;
}

constexpr const char* RCpeR = "R*0-P-1-1*1-R-2-2*";                   // R1, R2, P1, n1
constexpr const char* RCpeRW = "R*0-P-1-1*1-R-2-2*2-W-1-3*";          // R1, R2, Aw1, P1, n1
constexpr const char* TwoArcs = "R*0-P-1-1*1-P-1-2*1-R-2-3*2-R-2-4*"; // R1..R3, P1, n1, P2, n2
constexpr const char* TwoArcsTruth = "20,100,1000,0.000001,0.9,0.0001,0.8";
// Within a factor of 2 of the truth. The two arcs are interchangeable, so the defaults (equal
// for both) could give either labelling.
constexpr const char* TwoArcsStart = "10,200,500,0.0000005,1,0.0002,0.6";

INSTANTIATE_TEST_SUITE_P(
    Cases, PowellNewtonCli,
    ::testing::Values(Recovery{"PowellRCpeR", "Powell", RCpeR, "100,1000,0.00002,0.8", ""},
                      Recovery{"PowellRCpeRW", "Powell", RCpeRW, "100,1000,500,0.00002,0.85", ""},
                      Recovery{"PowellTwoArcs", "Powell", TwoArcs, TwoArcsTruth, TwoArcsStart},
                      Recovery{"NewtonRCpeR", "Newton", RCpeR, "100,1000,0.00002,0.8", ""},
                      Recovery{"NewtonRCpeRW", "Newton", RCpeRW, "100,1000,500,0.00002,0.85", ""},
                      Recovery{"NewtonTwoArcs", "Newton", TwoArcs, TwoArcsTruth, TwoArcsStart}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ferinax::test
