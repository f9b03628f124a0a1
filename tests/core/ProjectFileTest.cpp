// The project file's lines: the writer's layout and the reader's checks.
#include <gtest/gtest.h>

#include "ProjectFixtures.h"
#include "data/FileReal.h"

namespace ferinax::core {
namespace {

using namespace test;

using Lines = std::vector<std::string>;

// The last line gets its ending too, so the result can be compared with a whole file, or with its
// beginning or end, without a partial line matching by accident.
std::string joined(const Lines& lines, const char* end = "\r\n") {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

// For measured points the third number is in hertz and the reader turns it into angular frequency:
// 1000 is read as angularFrequency(1000).
std::string pointLine(double re, double negIm, double hertz) {
    return FileReal(re) + " " + FileReal(negIm) + " " + FileReal(hertz);
}

const Lines DefaultSettings = {"LevMarq", "",  "",    "",      "",    "",      "",
                               "",        "3", "100", "10000", "300", "0.001", "100000",
                               "101",     "1", "P1",  "0",     "2",   "2"};

TEST(ProjectLines, TheEmptyProject) {
    Session s;
    // Three zero counts stand for no measured, fitted or simulated points, and a lone * stands for
    // no circuit. No bounds follow a fitted count of 0.
    Lines expected = {"0", "0", "0", "*"};
    expected.insert(expected.end(), DefaultSettings.begin(), DefaultSettings.end());
    expected.push_back("empty");
    EXPECT_EQ(s.text(), joined(expected));
}

TEST(ProjectLines, TheSimulatedBlockRunsFromTheLastPoint) {
    Session s;
    ASSERT_TRUE(s.host.replaceCircuit(RandCR).ok());
    s.ws.controls.points = "3";
    runSimulation(s);
    const Spectrum& sim = s.ws.SimulatedSpectrum;
    ASSERT_EQ(sim.size(), 3u);
    // The simulated frequencies go into the text as they stand in the spectrum, last point first.
    // Ending the expected text with the circuit code also proves that nothing comes between the
    // block and the circuit.
    const Lines expected = {"0",
                            "0",
                            "3",
                            pointLine(sim.re[2], sim.negIm[2], sim.frequency[2]),
                            pointLine(sim.re[1], sim.negIm[1], sim.frequency[1]),
                            pointLine(sim.re[0], sim.negIm[0], sim.frequency[0]),
                            RandCR};
    EXPECT_EQ(s.text().substr(0, joined(expected).size()), joined(expected));
    // Read back, the spectrum is in the order it was simulated.
    const auto project = parseProject(s.text());
    ASSERT_TRUE(project.ok());
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(project->simulated.re[k], sim.re[k], 1e-14 * std::fabs(sim.re[k]));
        EXPECT_NEAR(project->simulated.frequency[k], sim.frequency[k], 1e-14 * sim.frequency[k]);
    }
    EXPECT_LT(project->simulated.frequency[0], project->simulated.frequency[2]);
}

TEST(ProjectLines, ATableOfOneRowIsEmptyAndOtherTablesAreWrittenCellByCell) {
    Session s;
    ASSERT_TRUE(s.host.replaceCircuit("R*").ok());
    EXPECT_TRUE(s.text().ends_with("\r\nempty\r\n"));

    ASSERT_TRUE(s.host.replaceCircuit(RandCR).ok()); // Simulation layout: "Values"
    s.ws.table.setCell(1, 2, "120");
    // After the column count 2, each row takes two lines, its value and its Fix flag. The rows are
    // C1, R1 and R2, so the 120 typed into row 2 replaces the value of R1.
    const Lines table = {"full", "2", "0.00002", "0", "120", "0", "1000", "0"};
    EXPECT_TRUE(s.text().ends_with("\r\n" + joined(table))) << s.text();
}

TEST(ProjectLines, TheFragmentOfTheFitFollowsTheFittedCount) {
    Session s;
    s.host.showSpectrum(measuredSpectrum(60));
    ASSERT_TRUE(s.host.replaceCircuit(RandCR).ok());
    ASSERT_TRUE(enterFragment(s.ws).ok());
    moveLowerBound(s.ws, 5);
    moveUpperBound(s.ws, 40);
    runFit(s);
    Lines lines;
    std::istringstream in(s.text());
    // getline stops at the line feed and leaves the carriage return at the end, so the last
    // character is cut off.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(0, line.size() - 1));
    ASSERT_GT(lines.size(), 101u);
    EXPECT_EQ(lines[0], "60");
    EXPECT_EQ(lines[61], "36");
    EXPECT_EQ(lines[62], "5");
    EXPECT_EQ(lines[63], "40");
    // Fitted point k carries the frequency of point k of the fragment: point 5 + k of the whole.
    EXPECT_EQ(lines[64].substr(48), lines[5].substr(48));
    EXPECT_EQ(lines[99].substr(48), lines[40].substr(48));
    EXPECT_EQ(lines[100], "0");
}

// A valid project: three points, a series R1 C1 circuit and its table in the Fitting layout.
Lines validLines() {
    // The tests below change lines by index, so inserting one here shifts their targets. Points
    // are 1 to 3, the fitted and simulated counts 4 and 5, the circuit 6, the settings 7 to 26,
    // "full" 27, the column count 28, and the two table rows 29 to 34 and 35 to 40, each with five
    // cells and a Fix flag.
    return {"3",
            pointLine(10, 2, 1000),
            pointLine(20, 4, 100),
            pointLine(30, 6, 10),
            "0",
            "0",
            "R*0-C-1-1*",
            "LevMarq",
            "Statistics of the model:",
            "",
            "",
            "",
            "",
            "",
            "",
            "3",
            "100",
            "10000",
            "300",
            "0.001",
            "100000",
            "101",
            "1",
            "P1",
            "0",
            "2",
            "1",
            "full",
            "6",
            "0.0005",
            "0",
            "0.00001",
            "",
            "",
            "0",
            "20",
            "20",
            "20",
            "",
            "",
            "1"};
}

TEST(ProjectReader, AValidProject) {
    const auto project = parseProject(joined(validLines()));
    ASSERT_TRUE(project.ok()) << project.message();
    EXPECT_EQ(project->experimental.size(), 3u);
    EXPECT_DOUBLE_EQ(project->experimental.frequency[0], angularFrequency(1000));
    EXPECT_EQ(project->CircuitCode, "R*0-C-1-1*");
    EXPECT_EQ(project->mode, ProjectModeFitting);
    // Rows count from 0 here, unlike those of ParameterTable: index 0 is C1 and index 1 is R1,
    // whose last line, "1", fixes it.
    ASSERT_EQ(project->table.rows.size(), 2u);
    EXPECT_TRUE(project->table.rows[1].fixed);
    EXPECT_EQ(project->table.rows[1].cells[2], "20");
}

struct Variant {
    const char* name;
    std::function<void(Lines&)> change;
};

void PrintTo(const Variant& v, std::ostream* out) {
    *out << v.name;
}

Lines changed(const Variant& variant) {
    Lines lines = validLines();
    variant.change(lines);
    return lines;
}

// The lambda captures by copy because it runs long after setLine has returned. The index is not
// checked, so it must lie within validLines.
auto setLine(std::size_t index, std::string text) {
    return [=](Lines& lines) { lines[index] = text; };
}
// The index is also the number of lines kept: cutFrom(40) drops just the last Fix flag, and
// cutFrom(0) gives an empty text.
auto cutFrom(std::size_t index) {
    return [=](Lines& lines) { lines.resize(index); };
}

class BadProject : public ::testing::TestWithParam<Variant> {};

TEST_P(BadProject, IsAnInvalidDataFile) {
    const auto project = parseProject(joined(changed(GetParam())));
    ASSERT_FALSE(project.ok());
    EXPECT_EQ(project.message(), "Invalid data file");
}

// The counts test more than one limit: 1000 exceeds the 41 lines, 2147483647 would overflow an int
// if one were added, and 4294967296 would become 0 if narrowed to 32 bits and pass for an empty
// block.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadProject,
    ::testing::Values(
        Variant{"CountNotANumber", setLine(0, "three")}, Variant{"NegativeCount", setLine(0, "-3")},
        Variant{"CountOfInt32Max", setLine(0, "2147483647")},
        Variant{"CountBeyondTheLines", setLine(0, "1000")},
        Variant{"CountBeyond32Bits", setLine(0, "4294967296")},
        Variant{"FittedCountOfInt32Max", setLine(4, "2147483647")},
        Variant{"FittedCountNegative", setLine(4, "-1")},
        Variant{"SimulatedCountBeyondTheLines", setLine(5, "60")},
        Variant{"PointWithAWord", setLine(2, "20 abc 100")},
        Variant{"PointWithTwoNumbers", setLine(2, "20 4")},
        Variant{"PointWithADecimalComma", setLine(2, "20 4,5 100")},
        Variant{"BoundsBeyondTheSpectrum",
                [](Lines& l) {
                    // Index 5 is right behind the fitted count, where bounds belong. The upper
                    // bound 4 lies past the three measured points.
                    l[4] = "2";
                    l.insert(l.begin() + 5, {"2", "4", pointLine(1, 1, 1), pointLine(1, 1, 1)});
                }},
        Variant{"BoundsReversed",
                [](Lines& l) {
                    l[4] = "2";
                    l.insert(l.begin() + 5, {"3", "2", pointLine(1, 1, 1), pointLine(1, 1, 1)});
                }},
        Variant{"CodeFieldNotANumber", setLine(6, "R*x-C-1-1*")},
        Variant{"CodeAnchorOfNoElement", setLine(6, "R*5-C-1-1*")},
        Variant{"CodeWithTwoUElements", setLine(6, "U*0-U-1-1*")},
        Variant{"UParamCountTheBoxCannotShow", setLine(22, "7")},
        Variant{"WeightingNotANumber", setLine(25, "two")},
        Variant{"EndsInTheSettings", cutFrom(20)}, Variant{"EndsBeforeTheMode", cutFrom(26)},
        Variant{"EndsBeforeTheTable", cutFrom(27)}, Variant{"EndsInTheTable", cutFrom(40)},
        Variant{"ColumnCountOfFour", setLine(28, "4")},
        Variant{"FixFlagNotANumber", setLine(34, "yes")}, Variant{"Empty", cutFrom(0)}),
    [](const auto& info) { return std::string(info.param.name); });

class AcceptedProject : public ::testing::TestWithParam<Variant> {};

// Each variant reads to the same project as the valid text.
TEST_P(AcceptedProject, ReadsLikeTheValidText) {
    const auto expected = parseProject(joined(validLines()));
    const auto project = parseProject(joined(changed(GetParam())));
    ASSERT_TRUE(project.ok()) << project.message();
    EXPECT_EQ(*project, *expected);
}

// These mark where the reader is lenient: it takes the leading number of a count and the first
// three numbers of a point, and ignores what follows them. "three" as a count or a word among the
// three numbers is still an error.
INSTANTIATE_TEST_SUITE_P(Cases, AcceptedProject,
                         ::testing::Values(Variant{"Unchanged", [](Lines&) {}},
                                           Variant{"LinesAfterTheTable",
                                                   [](Lines& l) {
                                                       l.insert(l.end(), {"more", "lines"});
                                                   }},
                                           Variant{"BlanksAndMoreColumns",
                                                   [](Lines& l) { l[1] = "  " + l[1] + "\t7 8"; }},
                                           Variant{"WordsAfterACount", setLine(0, "3 points")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectReader, LfLineEndsReadLikeCrLf) {
    EXPECT_EQ(*parseProject(joined(validLines(), "\n")), *parseProject(joined(validLines())));
}

TEST(ProjectReader, AnythingButFullLeavesTheTableUnread) {
    Lines lines = validLines();
    // The 28 lines kept end with the table's marker, which becomes another word. That is accepted,
    // whereas a text without a marker line is rejected.
    lines.resize(28);
    lines[27] = "junk";
    const auto project = parseProject(joined(lines));
    ASSERT_TRUE(project.ok());
    EXPECT_FALSE(project->table.full);
}

TEST(ProjectReader, TheFittedThirdColumnIsKeptAsItsFrequency) {
    Lines lines = validLines();
    lines[4] = "3";
    // The first fitted line holds three numbers, so it is a point and not a bound, and fitBounds
    // stays empty. The last line checks that values which are not finite are read instead of
    // refused.
    lines.insert(lines.begin() + 5, {pointLine(1, 2, 5), pointLine(3, 4, 7), "Nan +Inf 1E+0003"});
    const auto project = parseProject(joined(lines));
    ASSERT_TRUE(project.ok()) << project.message();
    EXPECT_FALSE(project->fitBounds);
    EXPECT_EQ(project->fitted.re[1], 3);
    EXPECT_TRUE(std::isnan(project->fitted.re[2]));
    EXPECT_TRUE(std::isinf(project->fitted.negIm[2]));
}

// The writer records the bounds whenever the fit ran on a fragment, the whole spectrum
// included; the reader tells them from a fitted line by their single number.
TEST(ProjectReader, BoundsOfAFragmentThatIsTheWholeSpectrum) {
    Lines lines = validLines();
    lines[4] = "3";
    lines.insert(lines.begin() + 5,
                 {"1", "3", pointLine(1, 2, 5), pointLine(3, 4, 7), pointLine(5, 6, 9)});
    const auto project = parseProject(joined(lines));
    ASSERT_TRUE(project.ok()) << project.message();
    // The fitted count equals the measured count here, so the count by itself could not tell this
    // fit from one made without a fragment.
    EXPECT_EQ(project->fitBounds, (FragmentBounds{1, 3}));
    EXPECT_EQ(project->fitted.size(), 3u);
}

TEST(ProjectReader, WithoutACircuitAFullTableHasOneRow) {
    Lines lines = validLines();
    // The circuit decides how many rows are read, with one as the minimum. The second row is cut
    // away below, so a reader that still expected it would run out of lines.
    lines[6] = "*";
    lines.resize(35); // "full", "6" and one row
    const auto project = parseProject(joined(lines));
    ASSERT_TRUE(project.ok()) << project.message();
    EXPECT_EQ(project->CircuitCode, "");
    ASSERT_EQ(project->table.rows.size(), 1u);
}

} // namespace
} // namespace ferinax::core
