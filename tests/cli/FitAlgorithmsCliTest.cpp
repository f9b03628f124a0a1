// ferinax-cli fit with "LevMarq", "NM Simp", "PAM" and "LBFG" on noise-free spectra that ferinax-cli
// simulate wrote for three library circuits, started within a factor of 3 of the truth.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "cli/CliRunner.h"
#include "common/NumberText.h"
#include "data/DataFile.h"

namespace ferinax::test {
namespace {

namespace fs = std::filesystem;

struct LibraryCircuit {
    const char* name;
    const char* code;
    std::vector<double> truth; // table order
    std::vector<double> start;
};

void PrintTo(const LibraryCircuit& c, std::ostream* out) {
    *out << c.name;
}

const LibraryCircuit RandlesCPE = {"RandlesCPE",
                                   "R*0-P-1-1*1-R-2-2*", // R1, R2, P1, n1
                                   {20, 500, 2e-5, 0.85},
                                   {40, 250, 5e-5, 0.7}};
const LibraryCircuit RandlesWarburg = {"RandlesWarburg",
                                       "R*0-P-1-1*1-R-2-2*2-W-1-3*", // R1, R2, Aw1, P1, n1
                                       {20, 500, 300, 2e-5, 0.85},
                                       {40, 250, 600, 5e-5, 0.7}};
const LibraryCircuit TwoArcs = {"TwoArcs",
                                "R*0-P-1-1*1-P-1-2*1-R-2-3*2-R-2-4*", // R1-R3, P1, n1, P2, n2
                                {20, 500, 2000, 2e-5, 0.85, 2e-4, 0.7},
                                {40, 250, 4000, 5e-5, 0.7, 1e-4, 0.8}};

std::string joined(const std::vector<double>& values) {
    std::string text;
    for (const double v : values) text += (text.empty() ? "" : ",") + shortNumber(v, '.');
    return text;
}

// Sum over the points of the "Amplitude" term between two spectra on the same frequencies.
double amplitudeMisfit(const Spectrum& measured, const Spectrum& computed) {
    double sum = 0;
    for (std::size_t k = 0; k < measured.size(); ++k) {
        const double dRe = measured.re[k] - computed.re[k];
        const double dIm = measured.negIm[k] - computed.negIm[k];
        const double modulus2 =
            measured.re[k] * measured.re[k] + measured.negIm[k] * measured.negIm[k];
        sum += (dRe * dRe + dIm * dIm) / modulus2;
    }
    return sum;
}

class FitAlgorithmsCli : public ::testing::TestWithParam<LibraryCircuit> {
  protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("ferinax-fit-algorithms-" + std::to_string(::getpid()) + "-" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    // The circuit's spectrum at 40 frequencies from 0.01 Hz to 100 kHz, written to `name`.
    std::string simulated(const std::vector<double>& values, const std::string& name) const {
        const CliResult r =
            runCli({"simulate", "--code", GetParam().code, "--values", joined(values), "--from",
                    "0.01", "--to", "100000", "--points", "40"});
        EXPECT_EQ(r.status, 0) << r.err;
        std::ofstream(path(name)) << r.out;
        return path(name);
    }

    // Fits the simulated truth from the start; returns the result column.
    std::vector<double> fit(const std::string& algorithm, std::vector<std::string> extra = {}) {
        std::vector<std::string> words = {"fit",         simulated(GetParam().truth, "data.txt"),
                                          "--code",      GetParam().code,
                                          "--algorithm", algorithm,
                                          "--initial",   joined(GetParam().start),
                                          "--fitted",    path("fitted.txt")};
        words.insert(words.end(), extra.begin(), extra.end());
        const CliResult r = runCli(words);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        m_out = r.out;
        std::vector<double> results;
        std::istringstream in(r.out);
        std::string line;
        std::getline(in, line); // heading
        for (std::size_t row = 0; row < GetParam().truth.size() && std::getline(in, line); ++row) {
            std::istringstream fields(line);
            std::string name, upper, lower, result;
            fields >> name >> upper >> lower >> result;
            results.push_back(parseReal(result).value_or(0));
        }
        return results;
    }

    // The misfit of the fitted spectrum and of the starting values' spectrum to the data.
    std::pair<double, double> misfits() const {
        const auto data = readDataFile(path("data.txt"));
        const auto fitted = readDataFile(path("fitted.txt"));
        const auto start = readDataFile(simulated(GetParam().start, "start.txt"));
        EXPECT_TRUE(data && fitted && start);
        return {amplitudeMisfit(*data, *fitted), amplitudeMisfit(*data, *start)};
    }

    std::string m_out;

  private:
    fs::path m_dir;
};

TEST_P(FitAlgorithmsCli, LevMarqRecoversTheParametersTo4Digits) {
    const std::vector<double> results = fit("LevMarq");
    const std::vector<double>& truth = GetParam().truth;
    ASSERT_EQ(results.size(), truth.size()) << m_out;
    for (std::size_t i = 0; i < truth.size(); ++i)
        EXPECT_NEAR(results[i], truth[i], 5e-5 * truth[i]) << "row " << i + 1;
    EXPECT_NE(m_out.find("\r\nnumber of iterations ="), std::string::npos);
}

// The simplex starts from random points within the limits: here a factor of 3 around the truth.
TEST_P(FitAlgorithmsCli, SimplexRecoversTheParametersTo3Digits) {
    std::vector<double> upper, lower;
    for (const double v : GetParam().truth) {
        upper.push_back(3 * v);
        lower.push_back(v / 3);
    }
    const std::vector<double> results =
        fit("NM Simp", {"--upper", joined(upper), "--lower", joined(lower), "--seed", "5"});
    const std::vector<double>& truth = GetParam().truth;
    ASSERT_EQ(results.size(), truth.size()) << m_out;
    for (std::size_t i = 0; i < truth.size(); ++i)
        EXPECT_NEAR(results[i], truth[i], 5e-4 * truth[i]) << "row " << i + 1;
}

TEST_P(FitAlgorithmsCli, LbfgsImprovesAndLeavesNoIterationLine) {
    fit("LBFG");
    const auto [fitted, start] = misfits();
    EXPECT_LT(fitted, start);
    EXPECT_EQ(m_out.find("number of iterations"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Circuits, FitAlgorithmsCli,
                         ::testing::Values(RandlesCPE, RandlesWarburg, TwoArcs),
                         [](const auto& info) { return std::string(info.param.name); });

// Praxis has no scaling and no limits: on the one-arc circuits its passes come within 2 % of
// every parameter (with this seed). On two arcs (not run here: its 301 passes take long) it
// wanders into negative CPE coefficients, improving the misfit about 30 times on the way.
class PrincipalAxisCli : public FitAlgorithmsCli {};

TEST_P(PrincipalAxisCli, ImprovesAndComesWithin2Percent) {
    const std::vector<double> results = fit("PAM", {"--seed", "3"});
    const std::vector<double>& truth = GetParam().truth;
    ASSERT_EQ(results.size(), truth.size()) << m_out;
    for (std::size_t i = 0; i < truth.size(); ++i)
        EXPECT_NEAR(results[i], truth[i], 0.02 * truth[i]) << "row " << i + 1;
    const auto [fitted, start] = misfits();
    EXPECT_LT(fitted, 0.01 * start);
    EXPECT_NE(m_out.find("\r\nnumber of iterations ="), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(OneArc, PrincipalAxisCli, ::testing::Values(RandlesCPE, RandlesWarburg),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ferinax::test
