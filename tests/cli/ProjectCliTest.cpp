/*
 * Follows fits and simulations through project files: a command writes one with -o, the test reads
 * it back or hands it to another command with --project. The spectra are computed from a circuit
 * with known values, and every test works in a folder of its own that is removed afterwards. Some
 * projects are built directly with the core functions on a workspace, for states the tests do not
 * reach through the command line, such as a fragment or a spectrum without a circuit. The last
 * tests cover a bad project, one without a circuit and calls that lack required words.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/CliRunner.h"
#include "core/FitCommands.h"
#include "core/FragmentCommands.h"
#include "core/ProjectCommands.h"
#include "core/WorkspaceHost.h"
#include "data/DataFile.h"

namespace ferinax::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* RandCR = "R*0-C-1-1*1-R-2-2*"; // rows C1, R1, R2

// Splits at "\n" and drops a "\r" before it, so the command's line ends do not get into the
// comparisons. A line end at the close of the text adds no empty entry.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// Splits at any run of white space, so the width of the printed columns does not matter.
std::vector<std::string> fields(const std::string& row) {
    std::vector<std::string> out;
    std::istringstream in(row);
    for (std::string field; in >> field;) out.push_back(field);
    return out;
}

class ProjectCli : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name together keep tests that run at the same time out of
        // each other's files.
        m_dir = fs::temp_directory_path() /
                ("ferinax-project-cli-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    // R1 = 100 + (C1 = 1e-5 || R2 = 1000) from 0.1 Hz to 100 kHz.
    Spectrum spectrum(int points) const {
        Spectrum s;
        for (int i = 0; i < points; ++i) {
            // The points are spaced evenly in the logarithm: i = 0 gives 10^-1 Hz and the last one
            // 10^5 Hz. The division needs at least two points.
            const double f = std::pow(10.0, -1 + 6.0 * i / (points - 1));
            // The time constant is 1000 * 1e-5 = 0.01 s. The parallel pair has Z = 1000 / (1 + j
            // wt), so its real part is 1000 / d and its negated imaginary part 1000 wt / d; at wt
            // = 1 both are 500.
            const double wt = 2 * 3.14159265358979323846 * f * 1000 * 1e-5;
            const double d = 1 + wt * wt;
            s.frequency.push_back(angularFrequency(f));
            s.re.push_back(100 + 1000 / d);
            s.negIm.push_back(1000 * wt / d);
        }
        return s;
    }

    std::string writeData(int points) const {
        const Spectrum s = spectrum(points);
        std::vector<double> hertz;
        // A Spectrum holds angular frequencies while the data file is written in Hz, so they are
        // converted back.
        for (double w : s.frequency) hertz.push_back(hertzFrequency(w));
        std::ofstream out(path("data.txt"), std::ios::binary);
        writePlainLayout(out, s.re, s.negIm, hertz);
        return path("data.txt");
    }

    // ASSERT_TRUE cannot be used in a function that returns a value. A failed read is therefore
    // recorded with EXPECT_TRUE and an empty Project returned, which is why callers check the row
    // count before they index rows, or rely on a file just written.
    static Project readProject(const std::string& file) {
        auto project = core::readProjectFile(file);
        EXPECT_TRUE(project.ok()) << project.message();
        return project.ok() ? *project : Project{};
    }

    fs::path m_dir;
};

TEST_F(ProjectCli, FitKeepsItsResultAsAProject) {
    const std::string data = writeData(20);
    const CliResult plain = runCli({"fit", data, "--code", RandCR});
    const CliResult saved = runCli({"fit", data, "--code", RandCR, "-o", path("fit.eis")});
    ASSERT_EQ(saved.status, 0) << saved.err;
    // Saving must not change what is printed, so the run without -o serves as the reference.
    EXPECT_EQ(saved.out, plain.out);

    const Project project = readProject(path("fit.eis"));
    EXPECT_EQ(project.experimental.size(), 20u);
    EXPECT_EQ(project.fitted.size(), 20u);
    // The fit ran over the whole spectrum, so the project holds no fragment bounds.
    EXPECT_FALSE(project.fitBounds);
    EXPECT_EQ(project.CircuitCode, RandCR);
    EXPECT_EQ(project.mode, ProjectModeFitting);
    const auto out = lines(saved.out);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(project.statistics[k], out[4 + k]);
    EXPECT_EQ(project.statistics[6], out[10]);
    ASSERT_TRUE(project.table.full);
    EXPECT_EQ(project.table.columnCount, 6);
    ASSERT_EQ(project.table.rows.size(), 3u);
    for (int row = 0; row < 3; ++row) {
        // The first printed word is the parameter's name, which is not among the cells; cell 0
        // therefore matches word 1.
        const auto shown = fields(out[1 + row]);
        ASSERT_EQ(shown.size(), 5u);
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(project.table.rows[row].cells[column], shown[1 + column]);
    }
}

// A second fit from the first one's project: its table, circuit and spectrum, with the
// command line's weighting over the project's.
TEST_F(ProjectCli, FitFromAProject) {
    const std::string data = writeData(20);
    // The start values go to C1, R1 and R2 in this order and --fix counts from 1, so R1 is held at
    // 120. The data were made with 100, so a second fit that lost the mark would move away from
    // 120.
    ASSERT_EQ(runCli({"fit", data, "--code", RandCR, "--initial", "0.000002,120,10000", "--fix",
                      "2", "-o", path("first.eis")})
                  .status,
              0);
    const CliResult again = runCli(
        {"fit", "--project", path("first.eis"), "--weighting", "Unweighted", "-o", path("b.eis")});
    ASSERT_EQ(again.status, 0) << again.err;
    // Index 2 is the R1 row, after the header and C1.
    const auto fixedRow = fields(lines(again.out)[2]);
    EXPECT_EQ(fixedRow[1], "120");
    EXPECT_EQ(fixedRow[3], "120");
    const Project project = readProject(path("b.eis"));
    // The first fit was given no weighting, so this number has to come from the --weighting of the
    // second command.
    EXPECT_EQ(project.settings.FitFunction, 1);
    // Rows count from 0 here: rows[1] is the parameter that --fix 2 named.
    EXPECT_TRUE(project.table.rows[1].fixed);
    EXPECT_FALSE(project.table.rows[0].fixed);
}

// The fragmentary analysis of the project's fit carries over: the fit runs on points 5 to 40.
TEST_F(ProjectCli, FitOnTheProjectsFragment) {
    core::Workspace ws;
    core::WorkspaceHost host(ws);
    host.showSpectrum(spectrum(60));
    ASSERT_TRUE(host.replaceCircuit(RandCR).ok());
    ASSERT_TRUE(core::enterFragment(ws).ok());
    core::moveLowerBound(ws, 5);
    core::moveUpperBound(ws, 40);
    FitSettings settings;
    // Copied only after both bounds have been moved, so that the fit and its check see points 5 to
    // 40.
    settings.fragment = ws.fragment;
    const auto plan = core::checkFit(ws, settings);
    ASSERT_TRUE(plan.ok()) << plan.message();
    ASSERT_TRUE(core::fit(ws, settings, *plan).ok());
    ws.present.fitted = true;
    ASSERT_TRUE(core::saveProject(ws, path("fragment.eis")).ok());

    const CliResult r = runCli({"fit", "--project", path("fragment.eis"), "-o", path("out.eis")});
    ASSERT_EQ(r.status, 0) << r.err;
    const Project project = readProject(path("out.eis"));
    // The project keeps all 60 measured points; only the fitted curve is limited to the fragment.
    // Both bounds belong to it, so it has 40 - 5 + 1 = 36 points.
    EXPECT_EQ(project.experimental.size(), 60u);
    EXPECT_EQ(project.fitBounds, (FragmentBounds{5, 40}));
    EXPECT_EQ(project.fitted.size(), 36u);
}

TEST_F(ProjectCli, SimulateKeepsItsSpectrumAsAProject) {
    const CliResult plain = runCli({"simulate", "--code", RandCR});
    const CliResult r = runCli({"simulate", "--code", RandCR, "-o", path("sim.eis")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, plain.out);
    const Project project = readProject(path("sim.eis"));
    EXPECT_EQ(project.mode, ProjectModeSimulation);
    EXPECT_EQ(project.experimental.size(), 0u);
    // The printed spectrum is read back as a data file, which also shows that the output of
    // simulate can serve as input. Printing rounds the numbers, hence the relative tolerance
    // below.
    const auto printed = parseDataFile(r.out);
    ASSERT_TRUE(printed.ok());
    ASSERT_EQ(project.simulated.size(), 101u);
    EXPECT_NEAR(project.simulated.re[0], printed->re[0], 1e-14 * printed->re[0]);
    EXPECT_EQ(project.table.columnCount, 2);
    EXPECT_EQ(project.table.rows[0].cells[0], "0.00002");
}

// A fitting project simulated: its results become the values, as switching the window to
// Simulation does, and its own grid is used unless one is given.
TEST_F(ProjectCli, SimulateFromAFittingProject) {
    const std::string data = writeData(20);
    const CliResult fitted = runCli({"fit", data, "--code", RandCR, "-o", path("fit.eis")});
    ASSERT_EQ(fitted.status, 0) << fitted.err;
    std::string values;
    // Word 3 of a row is its result. The three printed texts are joined by commas in table order,
    // which is the order --values expects.
    for (int row = 1; row <= 3; ++row)
        values += (row > 1 ? "," : "") + fields(lines(fitted.out)[row])[3];

    const CliResult fromProject =
        runCli({"simulate", "--project", path("fit.eis"), "--points", "5"});
    // The outputs can only be identical if the project gives the simulation the same digits as the
    // printed table.
    const CliResult fromValues =
        runCli({"simulate", "--code", RandCR, "--values", values, "--points", "5"});
    ASSERT_EQ(fromProject.status, 0) << fromProject.err;
    EXPECT_EQ(fromProject.out, fromValues.out);
    // The first line is the number of points: 5 as asked for, not the 20 of the project's own
    // grid.
    EXPECT_EQ(fromProject.out.substr(0, 3), "5\r\n");
}

TEST_F(ProjectCli, ABadProjectIsAnInvalidDataFile) {
    std::ofstream(path("bad.eis"), std::ios::binary) << "2147483647\r\n";
    for (const char* command : {"fit", "simulate"}) {
        const CliResult r = runCli({command, "--project", path("bad.eis")});
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_EQ(r.err, "Invalid data file\n") << command;
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(ProjectCli, AProjectWithoutACircuitNeedsACode) {
    core::Workspace ws;
    core::WorkspaceHost host(ws);
    // A spectrum is shown and no circuit set, so the saved project has data to fit but nothing to
    // fit them with.
    host.showSpectrum(spectrum(20));
    ASSERT_TRUE(core::saveProject(ws, path("data.eis")).ok());
    const CliResult refused = runCli({"fit", "--project", path("data.eis")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "the project holds no circuit of two elements or more; give --code\n");
    // The same file is accepted once --code supplies the circuit, so the refusal was about the
    // circuit alone.
    const CliResult r = runCli({"fit", "--project", path("data.eis"), "--code", RandCR});
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(ProjectCli, WithoutAProjectDataAndCodeAreRequired) {
    const struct {
        // No data.txt is created in the working folder for the second case; the complaint has to
        // be about --code, not about the file.
        std::vector<std::string> words;
        const char* problem;
    } cases[] = {
        {{"fit", "--code", RandCR}, "a data file is required"},
        {{"fit", "data.txt"}, "--code is required"},
        {{"simulate", "--points", "5"}, "--code is required"},
    };
    for (const auto& c : cases) {
        const CliResult r = runCli(c.words);
        EXPECT_EQ(r.status, 2) << c.problem;
        // The problem has to be the very first line of the error text, with the usage right after
        // it.
        EXPECT_EQ(r.err.rfind(std::string(c.problem) + "\nusage: ", 0), 0u) << r.err;
    }
}

} // namespace
} // namespace ferinax::test
