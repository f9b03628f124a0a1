// Saving a workspace as a project and opening it again.
#include <gtest/gtest.h>

#include <functional>

#include "ProjectFixtures.h"
#include "core/SpectrumEdits.h"
#include "TestPaths.h"

namespace ferinax::core {
namespace {

using namespace test;

// Compares the first count points of two spectra. A spectrum shorter than count ends the helper
// before anything is indexed, and ASSERT_GE in a void function returns from the helper alone, so
// the caller goes on with its other checks. Points beyond count are ignored, so a caller that
// cares about equal lengths must compare the sizes itself.
void expectNear(const Spectrum& actual, const Spectrum& expected, std::size_t count,
                const char* what) {
    ASSERT_GE(actual.size(), count) << what;
    ASSERT_GE(expected.size(), count) << what;
    // The margin scales with the expected value: 1000 may differ by 1e-11, while an expected 0
    // must be met exactly. A NaN on either side fails, because a comparison with NaN is false.
    auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-14 * std::fabs(b); };
    for (std::size_t k = 0; k < count; ++k) {
        EXPECT_PRED2(near, actual.re[k], expected.re[k]) << what << " point " << k;
        EXPECT_PRED2(near, actual.negIm[k], expected.negIm[k]) << what << " point " << k;
        EXPECT_PRED2(near, actual.frequency[k], expected.frequency[k]) << what << " point " << k;
    }
}

// The layouts are compared first so that the cell reads stay in range for both tables. Rows start
// at 1, where setRcuTable puts the first parameter, and row 0 is left out. Fix flags count just
// when the table has more than two columns.
void expectSameTable(const ParameterTable& actual, const ParameterTable& expected) {
    ASSERT_EQ(actual.rowCount(), expected.rowCount());
    ASSERT_EQ(actual.columnCount(), expected.columnCount());
    for (int row = 1; row < actual.rowCount(); ++row) {
        for (int column = 0; column < actual.columnCount(); ++column)
            EXPECT_EQ(actual.cell(column, row), expected.cell(column, row))
                << "row " << row << " column " << column;
        if (actual.columnCount() > 2) {
            EXPECT_EQ(actual.isFixed(row), expected.isFixed(row)) << "row " << row;
        }
    }
}

// In fragmentary analysis ExperimentalSpectrum holds the fragment and FullSpectrum the whole
// measurement, 36 and 60 points in the full session, so both are compared. Their sizes get their
// own EXPECT_EQ because expectNear accepts a longer spectrum than it was asked to check.
void expectSameState(const Session& reopened, const Session& saved) {
    const Workspace& a = reopened.ws;
    const Workspace& b = saved.ws;
    EXPECT_EQ(a.present.experimental, b.present.experimental);
    EXPECT_EQ(a.present.fitted, b.present.fitted);
    EXPECT_EQ(a.present.simulated, b.present.simulated);
    EXPECT_EQ(a.fragmentMode, b.fragmentMode);
    EXPECT_EQ(a.fragment, b.fragment);
    EXPECT_EQ(a.FitFragmentBounds, b.FitFragmentBounds);
    EXPECT_EQ(a.ExperimentalSpectrum.size(), b.ExperimentalSpectrum.size());
    expectNear(a.ExperimentalSpectrum, b.ExperimentalSpectrum, b.ExperimentalSpectrum.size(),
               "experimental");
    EXPECT_EQ(a.FullSpectrum.size(), b.FullSpectrum.size());
    expectNear(a.FullSpectrum, b.FullSpectrum, b.FullSpectrum.size(), "full");
    // A curve's points are compared just where the saved session has that curve; the present flags
    // above already report one that exists on one side alone. The fitted curve is checked over as
    // many points as the measured spectrum shown, not over its own stored length.
    if (b.present.fitted)
        expectNear(a.FittedSpectrum, b.FittedSpectrum, b.ExperimentalSpectrum.size(), "fitted");
    if (b.present.simulated) {
        EXPECT_EQ(a.SimulatedSpectrum.size(), b.SimulatedSpectrum.size());
        expectNear(a.SimulatedSpectrum, b.SimulatedSpectrum, b.SimulatedSpectrum.size(),
                   "simulated");
    }
    EXPECT_EQ(a.circuit.CircuitCode(), b.circuit.CircuitCode());
    EXPECT_EQ(a.circuit.CircuitExpression(), b.circuit.CircuitExpression());
    EXPECT_EQ(a.UParamCount, b.UParamCount);
    EXPECT_EQ(a.form.ParamCount, b.form.ParamCount);
    expectSameTable(a.table, b.table);
    EXPECT_EQ(a.statistics, b.statistics);
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_EQ(a.AutoScaleAxes, b.AutoScaleAxes);
    EXPECT_EQ(reopened.ws.controls, saved.ws.controls);
}

// build is a std::function so that a case can be a lambda or a plain function such as
// buildFullSession. An ASSERT that fails inside it returns from build alone, so the test has to
// ask HasFatalFailure before it uses the session.
struct Saved {
    const char* name;
    std::function<void(Session&)> build;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter; without
// it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const Saved& c, std::ostream* out) {
    *out << c.name;
}

// Something to be replaced: data, a circuit, a simulation and a fit.
void staleState(Session& s) {
    // Ru = 50 gives other values than the default 200 used by the cases, so points left over from
    // here would not pass for reopened ones. The fit comes after the data and the circuit it
    // needs, and the mode changes last, which leaves the session in Simulation.
    s.host.showSpectrum(measuredSpectrum(20, 50));
    ASSERT_TRUE(s.host.replaceCircuit(RandCR).ok());
    runFit(s);
    selectMode(s.ws, Mode::Simulation);
    runSimulation(s);
}

// WithParamInterface adds the parameter to a fixture that already derives from ::testing::Test.
// TestWithParam would bring in Test a second time and make the base ambiguous.
class ProjectRoundTrip : public TestFolder, public ::testing::WithParamInterface<Saved> {};

TEST_P(ProjectRoundTrip, ReopensToTheSameStateAndSavesTheSameBytes) {
    Session saved;
    GetParam().build(saved);
    ASSERT_FALSE(HasFatalFailure());
    const std::string file = path("project.eis");
    ASSERT_TRUE(saveProject(saved.ws, file).ok());
    EXPECT_EQ(saved.ws.DataFolder, m_dir.string());
    const std::string first = read(file);

    Session reopened;
    staleState(reopened);
    ASSERT_TRUE(openProject(reopened.ws, file, reopened.host).ok());
    expectSameState(reopened, saved);
    EXPECT_EQ(reopened.ws.DataFolder, m_dir.string());

    ASSERT_TRUE(saveProject(reopened.ws, path("again.eis")).ok());
    // This is stricter than expectSameState, which lets points differ by 1e-14: rounding that
    // drifts between a save and a reopening shows up here. Both files are read in binary mode, so
    // line ends are compared as well.
    EXPECT_EQ(read(path("again.eis")), first);
}

// The last argument turns a case's name into the end of its test name, so names must be unique and
// made of letters, digits or underscores. TestFolder builds its directory from the test name,
// which keeps the cases' files apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectRoundTrip,
    ::testing::Values(
        Saved{"Empty", [](Session&) {}},
        Saved{"DataOnly", [](Session& s) { s.host.showSpectrum(measuredSpectrum(60)); }},
        Saved{"DataFragmentFitSimulationUElementFixedRowsEverySetting", buildFullSession},
        Saved{"FitOnAFragmentThatIsTheWholeSpectrum",
              [](Session& s) {
                  s.host.showSpectrum(measuredSpectrum(60));
                  ASSERT_TRUE(s.host.replaceCircuit(RandCR).ok());
                  // Neither bound is moved afterwards, so the fit covers 60 of 60 points.
                  // Fragmentary analysis still has to come back, although the fitted count equals
                  // the measured count.
                  ASSERT_TRUE(enterFragment(s.ws).ok());
                  runFit(s);
              }},
        Saved{"FitOfTheWholeSpectrumUnweighted",
              [](Session& s) {
                  // Set before the fit because runFit takes its settings from the controls at that
                  // moment; the default is 2.
                  s.ws.controls.FitFunction = 1;
                  s.host.showSpectrum(measuredSpectrum(20));
                  ASSERT_TRUE(s.host.replaceCircuit(RandCR).ok());
                  runFit(s);
              }},
        Saved{"SimulationWithTypedValues",
              [](Session& s) {
                  ASSERT_TRUE(s.host.replaceCircuit(RandCR).ok());
                  s.ws.table.setCell(TableColumn::Upper, 2, "150");
                  runSimulation(s);
              }},
        Saved{"CircuitOfOneElement",
              [](Session& s) { ASSERT_TRUE(s.host.replaceCircuit("R*").ok()); }},
        Saved{"UElementOfThreeParameters",
              [](Session& s) {
                  // Between them the formulas use P1 to P3, so a count of 3 is needed for the
                  // simulation to evaluate them.
                  s.ws.controls.ReFormula = "P1+P2";
                  s.ws.controls.ImFormula = "P3";
                  ASSERT_TRUE(s.host.chooseUParamCount("3").ok());
                  ASSERT_TRUE(s.host.replaceCircuit("R*0-U-2-1*").ok());
                  ASSERT_TRUE(s.host.chooseUParamCount("3").ok());
                  runSimulation(s);
              }},
        Saved{"FlatSpectrumFixesTheAxes",
              [](Session& s) {
                  Spectrum flat = measuredSpectrum(5);
                  // A constant column has no spread to scale an axis by. When projectRanges
                  // returns ranges for it, automatic scaling is switched off, and the reopened
                  // session must arrive at the same AutoScaleAxes.
                  std::fill(flat.negIm.begin(), flat.negIm.end(), 2.0);
                  s.host.showSpectrum(flat);
                  s.ws.AutoScaleAxes = !projectRanges(s.ws);
              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TestFolder, TheFullProjectReopensInFragmentaryAnalysis) {
    Session saved;
    buildFullSession(saved);
    ASSERT_FALSE(HasFatalFailure());
    Session reopened;
    ASSERT_TRUE(applyProject(reopened.ws, *parseProject(saved.text()), reopened.host).ok());
    EXPECT_TRUE(reopened.ws.fragmentMode);
    EXPECT_EQ(reopened.ws.fragment, (FragmentBounds{5, 40}));
    EXPECT_EQ(reopened.ws.FitFragmentBounds, std::make_pair(5, 40));
    // Bounds count from 1 and include both ends: points 5 to 40 are 40 - 5 + 1 = 36. The simulated
    // size below is independent of them and comes from the points control, 51.
    EXPECT_EQ(reopened.ws.ExperimentalSpectrum.size(), 36u);
    EXPECT_EQ(reopened.ws.FullSpectrum.size(), 60u);
    EXPECT_EQ(reopened.ws.FittedSpectrum.size(), 36u);
    EXPECT_EQ(reopened.ws.SimulatedSpectrum.size(), 51u);
    EXPECT_TRUE(reopened.ws.table.isFixed(4));
    // setRcuTable enters 1000, 1 and 200 for row 4 and then fixes it. The cell is expected to read
    // 200, the value the row is held at.
    EXPECT_EQ(reopened.ws.table.cell(TableColumn::Upper, 4), "200");
    // Here * joins in series and ^ in parallel, so this reads as R1 followed by C1 beside the
    // branch R2, U1.
    EXPECT_EQ(reopened.ws.circuit.CircuitExpression(), "(R1*(C1^(R2*U1)))");
    EXPECT_EQ(reopened.ws.controls.FitAlgorithm, "PAM");
    // "PAM" takes effect: the next fit runs the principal-axis method.
    runFit(reopened, reopened.ws.controls.FitAlgorithm);
    // A search from position 0 with rfind can match just at the start, so a result of 0 means that
    // the line begins with this text.
    EXPECT_EQ(reopened.ws.statistics[6].rfind("number of iterations =", 0), 0u);
}

// A bound moved after a fit in the fragment: the project keeps the whole fitted curve, each point
// with the frequency it was fitted at, and brings back the fit's fragment.
TEST_F(TestFolder, ABoundMovedAfterTheFitKeepsTheWholeFittedCurve) {
    Session saved;
    saved.host.showSpectrum(measuredSpectrum(60));
    ASSERT_TRUE(saved.host.replaceCircuit(RandCR).ok());
    ASSERT_TRUE(enterFragment(saved.ws).ok());
    moveLowerBound(saved.ws, 5);
    moveUpperBound(saved.ws, 40);
    runFit(saved);
    ASSERT_EQ(saved.ws.FittedSpectrum.size(), 36u);
    // The fragment shown is now points 20 to 40, 21 points, while the fitted curve still holds the
    // 36 points of 5 to 40. A project written from the shown bounds would lose 15 of them.
    moveLowerBound(saved.ws, 20);
    const auto project = parseProject(saved.text());
    ASSERT_TRUE(project.ok());
    EXPECT_EQ(project->fitBounds, (FragmentBounds{5, 40}));
    ASSERT_EQ(project->fitted.size(), 36u);
    // Point 5 has index 4, hence the offset: fitted index 0 pairs with measured index 4, and index
    // 35 with index 39.
    for (std::size_t k = 0; k < 36; ++k)
        EXPECT_DOUBLE_EQ(project->fitted.frequency[k],
                         project->experimental.frequency[4 + k]) << k;
    Session reopened;
    ASSERT_TRUE(applyProject(reopened.ws, *project, reopened.host).ok());
    EXPECT_EQ(reopened.ws.fragment, (FragmentBounds{5, 40}));
    EXPECT_EQ(reopened.ws.FittedSpectrum.size(), 36u);
    EXPECT_EQ(reopened.text(), saved.text());
}

// A fit made before fragmentary analysis was entered: the project keeps the fragment shown.
TEST_F(TestFolder, AFitMadeBeforeTheFragmentKeepsTheFragmentShown) {
    Session saved;
    saved.host.showSpectrum(measuredSpectrum(60));
    ASSERT_TRUE(saved.host.replaceCircuit(RandCR).ok());
    runFit(saved);
    ASSERT_TRUE(enterFragment(saved.ws).ok());
    moveLowerBound(saved.ws, 10);
    moveUpperBound(saved.ws, 30);
    const auto project = parseProject(saved.text());
    ASSERT_TRUE(project.ok());
    // The fit covered 60 points without a fragment, so it has no bounds of its own to record. The
    // project takes the shown ones and cuts the curve to match: 30 - 10 + 1 = 21 points.
    EXPECT_EQ(project->fitBounds, (FragmentBounds{10, 30}));
    EXPECT_EQ(project->fitted.size(), 21u);
    Session reopened;
    ASSERT_TRUE(applyProject(reopened.ws, *project, reopened.host).ok());
    EXPECT_EQ(reopened.ws.fragment, (FragmentBounds{10, 30}));
    EXPECT_EQ(reopened.text(), saved.text());
}

TEST_F(TestFolder, ABadProjectChangesNothing) {
    Session s;
    buildFullSession(s);
    ASSERT_FALSE(HasFatalFailure());
    // A folder that differs from the test's own, so that an opening which sets DataFolder before
    // it has checked the file is noticed.
    s.ws.DataFolder = "/where/it/was";
    const std::string before = s.text();
    std::string valid = before;
    const std::string bad[] = {
        valid.substr(0, valid.rfind("full")),                  // ends before the table
        "2147483647\r\n" + valid.substr(valid.find('\n') + 1), // a count beyond the file
        "-60\r\n" + valid.substr(valid.find('\n') + 1),        // a negative count
    };
    for (const std::string& text : bad) {
        write(path("bad.eis"), text);
        const Status opened = openProject(s.ws, path("bad.eis"), s.host);
        EXPECT_EQ(opened.message(), "Invalid data file");
        EXPECT_EQ(s.text(), before);
        // Applying a project begins by ending fragmentary analysis, so a fragment still in place
        // shows that the text was rejected before the first step touched the workspace.
        EXPECT_TRUE(s.ws.fragmentMode);
        EXPECT_EQ(s.ws.DataFolder, "/where/it/was");
    }
    // A file that cannot be read says why after the program's message.
    EXPECT_EQ(openProject(s.ws, path("missing.eis"), s.host).message(),
              "Invalid data file: " + path("missing.eis") + ": No such file or directory");
    EXPECT_EQ(s.text(), before);
}

TEST_F(TestFolder, AFailedSaveKeepsWhatStandsThereAndTheDataFolder) {
    Session s;
    s.host.showSpectrum(measuredSpectrum(5));
    s.ws.DataFolder = "/where/it/was";
    // A directory with a file in it cannot be replaced by a file, so the save fails here whatever
    // permissions the user running the test has.
    std::filesystem::create_directory(path("project.eis"));
    write(path("project.eis") + "/inside.txt", "inside");
    const Status saved = saveProject(s.ws, path("project.eis"));
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(read(path("project.eis") + "/inside.txt"), "inside");
    EXPECT_EQ(s.ws.DataFolder, "/where/it/was");
}

// Each step is shown once, in the reader's order, with the workspace as that step leaves it.
class RecordingView final : public ProjectView {
  public:
    // The view keeps a reference and reads the session at each call, so the session must outlive
    // it and be the one the project is applied to.
    RecordingView(Session& s) : m_session(s) {}

    void fragmentEnded() override { note("fragmentEnded"); }
    void modelCleared() override { note("modelCleared"); }
    void graphCleared() override { note("graphCleared"); }
    void spectraRead() override { note("spectraRead"); }
    // The one step that hands something back. Passing on the host's assembler lets the circuit
    // really be rebuilt, which is why the element count goes from 0 here to 4 at settingsRead.
    CircuitAssembler& replayTarget() override {
        note("replayTarget");
        return m_session.host.replayTarget();
    }
    void settingsRead() override { note("settingsRead"); }
    void tableRead() override { note("tableRead"); }

    std::vector<std::string> calls;

  private:
    // Points read, elements placed, statistics heading, first Fix box, mode, U formula.
    void note(const std::string& step) {
        // Row 4 exists just when the circuit has four parameters, so the row count is tested
        // before isFixed; the three-row stale table reads as free.
        const Workspace& ws = m_session.ws;
        calls.push_back(step + " " + std::to_string(ws.ExperimentalSpectrum.size()) + "/" +
                        std::to_string(ws.circuit.elementCount()) + "/" + ws.statistics[0] + "/" +
                        (ws.table.rowCount() > 4 && ws.table.isFixed(4) ? "fixed" : "free") +
                        "/" + (ws.fittingMode() ? "F" : "S") + "/" + ws.controls.ReFormula);
    }

    Session& m_session;
};

TEST(ProjectOpening, RunsItsStepsInTheReadersOrder) {
    Session saved;
    buildFullSession(saved);
    ASSERT_FALSE(HasFatalFailure());
    Session s;
    staleState(s);
    ASSERT_TRUE(enterFragment(s.ws).ok());
    moveLowerBound(s.ws, 3);
    RecordingView view(s);
    ASSERT_TRUE(applyProject(s.ws, *parseProject(saved.text()), view).ok());
    const std::string heading = "Statistics of the model:";
    const std::string formula = saved.ws.controls.ReFormula;
    // The stale 20 points return whole before the model goes, then the points go, and 36 new ones
    // arrive before the circuit. The old formula P1 lasts until settingsRead. The Fix box comes
    // last, since it needs the rows that the circuit creates.
    const std::vector<std::string> expected = {
        "fragmentEnded 20/3/" + heading + "/free/S/P1",
        "modelCleared 20/0//free/F/P1",
        "graphCleared 0/0//free/S/P1",
        "spectraRead 36/0//free/F/P1",
        "replayTarget 36/0//free/F/P1",
        "settingsRead 36/4/" + heading + "/free/F/" + formula,
        "tableRead 36/4/" + heading + "/fixed/" + (saved.ws.fittingMode() ? "F/" : "S/") + formula,
    };
    EXPECT_EQ(view.calls, expected);
}

// A fit belongs to the measured spectrum it was made from: an edit leaves it stale, the spectrum
// back makes it current, and a project brings back a current fit, in fragmentary analysis too.
TEST(StaleFit, FollowsTheMeasuredSpectrumAndAProjectReopensItCurrent) {
    Session s;
    s.host.showSpectrum(measuredSpectrum(20));
    ASSERT_TRUE(s.host.replaceCircuit(RandCR).ok());
    runFit(s);
    EXPECT_FALSE(fitIsStale(s.ws));
    const Spectrum fitted = s.ws.ExperimentalSpectrum;
    ASSERT_TRUE(multiplySpectrum(s.ws, "2").ok());
    EXPECT_TRUE(fitIsStale(s.ws));
    // The copy is assigned directly, without an edit command, so the fit can become current again
    // just because staleness is worked out from the spectrum itself and not from a flag that edits
    // set.
    s.ws.ExperimentalSpectrum = fitted;
    EXPECT_FALSE(fitIsStale(s.ws));

    Session full;
    buildFullSession(full);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(fitIsStale(full.ws));
    Session reopened;
    ASSERT_TRUE(applyProject(reopened.ws, *parseProject(full.text()), reopened.host).ok());
    ASSERT_TRUE(reopened.ws.fragmentMode && reopened.ws.present.fitted);
    EXPECT_FALSE(fitIsStale(reopened.ws));
}

// A circuit of some hundred elements, found by the project fuzzer: its replay enters the model
// once, so it opens at once and whole.
TEST(ProjectRegressions, AHugeCircuitOpens) {
    Session s;
    const Status opened = openProject(
        s.ws, FERINAX_TEST_DATA_DIR "/regressions/project-replay-of-a-huge-circuit.eis", s.host);
    ASSERT_TRUE(opened.ok()) << opened.message();
    EXPECT_GT(s.ws.circuit.elementCount(), 400);
    // No model entry may remain pending after the opening. The next two checks confirm that it
    // covered the finished circuit: the form counts as many elements, and the table has a row for
    // each parameter.
    EXPECT_FALSE(s.ws.enterModelDeferred);
    EXPECT_EQ(s.ws.form.elementCount, s.ws.circuit.elementCount());
    EXPECT_EQ(s.ws.table.parameterRows(), s.ws.form.ParamCount);
}

} // namespace
} // namespace ferinax::core
