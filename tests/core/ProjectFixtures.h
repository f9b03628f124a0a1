#pragma once
// Workspaces in the states a project records, built through the same commands the window runs,
// and a folder of its own per test.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/AxisRules.h"
#include "core/ControlSettings.h"
#include "core/CurveCommands.h"
#include "core/FitCommands.h"
#include "core/FragmentCommands.h"
#include "core/ModelCommands.h"
#include "core/PlotData.h"
#include "core/ProjectCommands.h"
#include "core/SpectrumCommands.h"
#include "core/WorkspaceHost.h"

namespace ferinax::core::test {

namespace fs = std::filesystem;

// R1 in series with C1, which is in parallel with R2 in series with U1 (a resistor, Re = P1).
inline constexpr const char* RCU = "R*0-C-1-1*1-R-2-2*2-U-1-3*";
// R1 + (C1 || R2): rows C1, R1, R2.
inline constexpr const char* RandCR = "R*0-C-1-1*1-R-2-2*";

// R1 + 1 / (j w C1 + 1 / (R2 + Ru)) at `points` frequencies from 0.1 Hz to 100 kHz.
inline Spectrum measuredSpectrum(int points, double Ru = 200) {
    const double R1 = 100, C1 = 1e-5, R2 = 1000;
    Spectrum s;
    for (int i = 0; i < points; ++i) {
        const double f = std::pow(10.0, -1 + 6.0 * i / (points - 1));
        const double w = angularFrequency(f);
        const std::complex<double> z =
            R1 + 1.0 / (std::complex<double>(0, w * C1) + 1.0 / (R2 + Ru));
        s.frequency.push_back(w);
        s.re.push_back(z.real());
        s.negIm.push_back(-z.imag());
    }
    return s;
}

// A workspace with the controls its window would show.
struct Session {
    Workspace ws;
    WorkspaceHost host{ws};

    std::string text() const { return projectText(makeProject(ws)); }
};

// Every control away from its default.
inline ProjectSettings changedControls() {
    ProjectSettings s;
    s.FitAlgorithm = "PAM";
    s.plusPoints = "4";
    s.triesLimit = "90";
    s.iterations = "5000";
    s.powellIterations = "250";
    s.from = "0.01";
    s.to = "10000";
    s.points = "51";
    s.UParamCount = "1";
    s.ReFormula = "P1*1";
    s.ImFormula = "0*P1";
    s.FitFunction = 3;
    return s;
}

// The controls' settings with another algorithm, as the window would read them.
inline FitSettings fitSettingsOf(const Session& s, const std::string& algorithm) {
    FitSettings settings = core::fitSettingsOf(s.ws.controls, s.ws);
    settings.FitAlgorithm = algorithm;
    return settings;
}

inline void runFit(Session& s, const std::string& algorithm = "LevMarq") {
    const FitSettings settings = fitSettingsOf(s, algorithm);
    const auto plan = checkFit(s.ws, settings);
    ASSERT_TRUE(plan.ok()) << plan.message();
    const auto result = fit(s.ws, settings, *plan);
    ASSERT_TRUE(result.ok()) << result.message();
    curveDrawn(s.ws, Curve::Fitted);
}

inline void runSimulation(Session& s) {
    const SimulationSettings settings = simulationSettingsOf(s.ws.controls);
    const auto grid = checkSimulation(s.ws, settings);
    ASSERT_TRUE(grid.ok()) << grid.message();
    ASSERT_TRUE(simulate(s.ws, *grid, settings).ok());
    curveDrawn(s.ws, Curve::Simulated);
    // The window fixes the axes when the simulated values do not vary.
    const CurvePoints points = nyquistPoints(s.ws.SimulatedSpectrum);
    if (simulationRanges(points.x, points.y)) s.ws.AutoScaleAxes = false;
}

// Limits and starting values of the RCU circuit's four rows, U1's P1 fixed at 200.
inline void setRcuTable(ParameterTable& table) {
    const char* cells[4][3] = {{"0.001", "1E-09", "2E-05"},
                               {"1000", "0.1", "80"},
                               {"100000", "1", "700"},
                               {"1000", "1", "200"}};
    for (int row = 1; row <= 4; ++row)
        for (int column = 1; column <= 3; ++column)
            table.setCell(column, row, cells[row - 1][column - 1]);
    table.setFixed(4, true);
}

// Data of 60 points, the RCU circuit simulated over the project's grid, then fitted on points
// 5 to 40 with U1 fixed, every control away from its default.
inline void buildFullSession(Session& s) {
    s.ws.controls = changedControls();
    s.host.showSpectrum(measuredSpectrum(60));
    ASSERT_TRUE(s.host.replaceCircuit(RCU).ok());
    selectMode(s.ws, Mode::Simulation);
    runSimulation(s);
    selectMode(s.ws, Mode::Fitting);
    setRcuTable(s.ws.table);
    ASSERT_TRUE(enterFragment(s.ws).ok());
    moveLowerBound(s.ws, 5);
    moveUpperBound(s.ws, 40);
    runFit(s);
}

class TestFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("ferinax-core-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void write(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path m_dir;
};

} // namespace ferinax::core::test
