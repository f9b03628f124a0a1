#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestPaths.h"
#include "core/FragmentCommands.h"
#include "core/ModelCommands.h"
#include "core/SpectrumCommands.h"

namespace ferinax::core {
namespace {

namespace fs = std::filesystem;

class SpectrumCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir =
            fs::temp_directory_path() /
            ("ferinax_core_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string write(const std::string& name, const std::string& text) {
        const fs::path path = m_dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    fs::path m_dir;
};

TEST_F(SpectrumCommandsTest, GoodFileReplacesSpectrumAndFolder) {
    Workspace ws;
    ws.DataFolder = "/elsewhere";
    ws.AutoScaleAxes = false;
    const std::string path = write("three.txt", "3\n1.0 2.0 100\n1.0 2.0 100\n1.0 2.0 100\n");
    ASSERT_TRUE(openDataFile(ws, path).ok());
    ASSERT_EQ(ws.ExperimentalSpectrum.size(), 3u);
    EXPECT_DOUBLE_EQ(ws.ExperimentalSpectrum.re[2], 1.0);
    EXPECT_DOUBLE_EQ(ws.ExperimentalSpectrum.negIm[2], 2.0);
    EXPECT_DOUBLE_EQ(ws.ExperimentalSpectrum.frequency[0], static_cast<double>(200 * Pi));
    EXPECT_EQ(ws.DataFolder, m_dir.string());
    EXPECT_TRUE(ws.AutoScaleAxes);
}

TEST_F(SpectrumCommandsTest, MeasuredSpectrumLoads) {
    Workspace ws;
    ASSERT_TRUE(openDataFile(ws, FERINAX_TEST_DATA_DIR "/impedancepy_exampleData_66pt.txt").ok());
    EXPECT_EQ(ws.ExperimentalSpectrum.size(), 66u);
}

TEST_F(SpectrumCommandsTest, InstrumentExportLoads) {
    Workspace ws;
    ASSERT_TRUE(openDataFile(ws, FERINAX_TEST_DATA_DIR "/instruments/exampleDataGamry.DTA").ok());
    ASSERT_EQ(ws.ExperimentalSpectrum.size(), 72u);
    EXPECT_EQ(ws.ExperimentalSpectrum.re[0], 825.8584);
    EXPECT_EQ(ws.ExperimentalSpectrum.negIm[0], 1367.239);
    EXPECT_EQ(ws.DataFolder, FERINAX_TEST_DATA_DIR "/instruments");
}

TEST_F(SpectrumCommandsTest, BadFileChangesNothing) {
    const struct {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"count_with_word", "3 points\n1 2 3\n", "Invalid data file"},
        {"comma_separator", "1\n1,5 2 3\n", "Invalid data file"},
        {"negative_count", "-1\n", "Invalid data file"},
        {"trailing_blank_version", "VERSION8.0 \n1\n\n", "Invalid data file"},
        {"gamry_without_frequency",
         "EXPLAIN\nZCURVE\tTABLE\n\tPt\tZreal\tZimag\n\t#\tohm\tohm\n\t0\t1\t-2\n",
         "Invalid Gamry DTA file: the frequency column is missing"},
        {"csv_broken_row", "f,ReZ,ImZ\n1000,10,-2\n100,12,x\n",
         "Invalid CSV file: line 3 is not a row of numbers"},
        {"biologic_empty_table",
         "EC-Lab ASCII FILE\nNb header lines : 3\nfreq/Hz\tRe(Z)/Ohm\t-Im(Z)/Ohm\n",
         "Invalid BioLogic MPT file: the table holds no points"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace ws;
        ws.DataFolder = "/kept";
        ws.ExperimentalSpectrum.resize(2);
        ws.ExperimentalSpectrum.re = {5, 6};
        ws.SimulatedSpectrum.resize(4);
        ws.AutoScaleAxes = false;
        const Status opened = openDataFile(ws, write(std::string(c.name) + ".txt", c.text));
        ASSERT_FALSE(opened.ok());
        EXPECT_EQ(opened.message(), c.message);
        EXPECT_EQ(ws.ExperimentalSpectrum.re, (std::vector<double>{5, 6}));
        EXPECT_EQ(ws.SimulatedSpectrum.size(), 4u);
        EXPECT_EQ(ws.DataFolder, "/kept");
        EXPECT_FALSE(ws.AutoScaleAxes);
    }
}

TEST_F(SpectrumCommandsTest, MissingFileIsInvalidAndSaysWhy) {
    Workspace ws;
    const std::string missing = (m_dir / "none.txt").string();
    EXPECT_EQ(openDataFile(ws, missing).message(),
              "Invalid data file: " + missing + ": No such file or directory");
}

TEST(ClearGraphTest, ForgetsSpectraAndEndsFragment) {
    Workspace ws;
    ws.FullSpectrum.resize(10);
    ws.ExperimentalSpectrum.resize(4);
    ws.fragmentMode = true;
    ws.SimulatedSpectrum.resize(3);
    ws.FittedSpectrum.resize(4);
    clearGraph(ws);
    EXPECT_FALSE(ws.fragmentMode);
    EXPECT_TRUE(ws.FullSpectrum.empty());
    EXPECT_TRUE(ws.ExperimentalSpectrum.empty());
    EXPECT_TRUE(ws.SimulatedSpectrum.empty());
    EXPECT_EQ(ws.FittedSpectrum.size(), 4u); // its arrays stay until the next fit
}

TEST(LeaveFragmentTest, WholeSpectrumReturns) {
    Workspace ws;
    ws.FullSpectrum.resize(10);
    ws.ExperimentalSpectrum.resize(4);
    ws.fragmentMode = true;
    leaveFragment(ws);
    EXPECT_EQ(ws.ExperimentalSpectrum.size(), 10u);
    EXPECT_TRUE(ws.FullSpectrum.empty());
}

TEST(LeaveFragmentTest, OnlyAFittedCurveOverTheWholeSpectrumOutlivesTheFragment) {
    struct Case {
        const char* name;
        bool fitted;
        std::size_t fragment, fit; // point counts; the whole spectrum has 10
        bool covers;
    };
    for (const Case& c : {Case{"whole fit, whole fragment", true, 10, 10, true},
                          Case{"fit of a narrower fragment", true, 10, 4, false},
                          Case{"whole fit drawn on a fragment narrowed since", true, 4, 10, false},
                          Case{"no fitted curve", false, 10, 10, false}}) {
        Workspace ws;
        ws.FullSpectrum.resize(10);
        ws.ExperimentalSpectrum.resize(c.fragment);
        ws.FittedSpectrum.resize(c.fit);
        ws.present.fitted = c.fitted;
        ws.fragmentMode = true;
        EXPECT_EQ(fittedCurveCoversWholeSpectrum(ws), c.covers) << c.name;
    }
}

class SimulateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ws.circuit.clickStartLine();
        ASSERT_TRUE(placeElement(ws, ElementKind::R, 1).ok());
        ws.circuit.clickElement(0);
        ws.circuit.setConnectionKind(Connection::Parallel);
        ASSERT_TRUE(placeElement(ws, ElementKind::C, 1).ok());
    }
    Workspace ws;
};

TEST_F(SimulateTest, DefaultsGiveTheParallelRC) {
    const SimulationSettings settings;
    auto grid = checkSimulation(ws, settings);
    ASSERT_TRUE(grid.ok());
    ASSERT_TRUE(simulate(ws, *grid, settings).ok());
    const Spectrum& s = ws.SimulatedSpectrum;
    ASSERT_EQ(s.size(), 101u);
    EXPECT_DOUBLE_EQ(s.frequency[0], 0.001);
    EXPECT_DOUBLE_EQ(s.frequency[100], 100000);
    // R = 1000 ohm parallel C = 2e-5 F: at the lowest frequency nearly R, at the highest nearly 0.
    EXPECT_NEAR(s.re[0], 1000, 1e-3);
    EXPECT_LT(s.re[100], 1e-3);
    const double w = angularFrequency(s.frequency[50]);
    const double wrc = w * 1000 * 2e-5;
    EXPECT_NEAR(s.negIm[50], 1000 * wrc / (1 + wrc * wrc), 1e-9);
    EXPECT_EQ(ws.lastSimulation.points, 101);
}

TEST_F(SimulateTest, BadSettingsChangeNothing) {
    ws.SimulatedSpectrum.resize(5);
    SimulationSettings settings;
    settings.points = "0";
    auto grid = checkSimulation(ws, settings);
    EXPECT_EQ(grid.message(), "Invalid numeric imput: Points!");
    settings.points = "10";
    settings.to = "0.0001";
    EXPECT_EQ(checkSimulation(ws, settings).message(), "invalid Frequency range");
    EXPECT_EQ(ws.SimulatedSpectrum.size(), 5u);
}

TEST_F(SimulateTest, BadValueLeavesNoSpectrum) {
    ws.SimulatedSpectrum.resize(5);
    ws.table.setCell(TableColumn::Upper, 2, "1k");
    const SimulationSettings settings;
    auto grid = checkSimulation(ws, settings);
    ASSERT_TRUE(grid.ok());
    EXPECT_EQ(simulate(ws, *grid, settings).message(), "invalid fixed value");
    EXPECT_TRUE(ws.SimulatedSpectrum.empty());
}

} // namespace
} // namespace ferinax::core
