/*
 * Runs the fit command from its settings to the filled parameter table. FitSetup owns a model, a
 * spectrum, an engine and settings that form a valid fit, and each test changes what it needs
 * before passing context() on. validateFit checks the settings and data and returns a plan, runFit
 * carries the plan out, and fitModel is called where a test needs no stop between the two. Results
 * are read back from the table cells and the engine, which the context shares with the fixture,
 * and RestorePreviousValues depends on the starting values an earlier run left in that engine.
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/NumberText.h"
#include "fit/FitCommand.h"
#include "fit/FitFixtures.h"
#include "fit/Minimisers.h"
#include "model/UFormulaCalc.h"

namespace ferinax::test {
namespace {


// "Fit Model" on R1 + (C1 || R2) and its own noise-free spectrum, with "NM Simp".
struct FitSetup {
    Model model;
    Spectrum data;
    // Must stay above the engine, whose initialiser takes its address. For the same reason a
    // copied FitSetup would have an engine that still reports to the window of the original.
    RecordingCallbacks window;
    CoordOptim engine{&window};
    UFormulaCalc formulas;
    FitSettings settings;

    explicit FitSetup(const std::string& code = RandCR, int UParamCount = 1)
        : model(buildModel(code, UParamCount)) {
        // The data come from R1 + (C1 || R2) whatever circuit is passed in; a test that needs data
        // of its own circuit has to replace them.
        data = simulate(buildModel(RandCR).form, TrueCR, omegaGrid(10));
        settings.FitAlgorithm = "NM Simp";
        engine.randomSeed = 5;
        // Other circuits keep the limits and starting values of buildModel. The texts are upper
        // limits, lower limits and starting values, in that order; the start of R1, 10000, lies
        // above its upper limit of 1000, and a test that needs it inside must raise that limit.
        if (code == RandCR)
            setTable(model.table, {"0.0001", "1000", "10000"}, {"0.000001", "10", "100"},
                     {"0.000002", "10000", "10000"});
    }
    FitContext context() { return {engine, model.form, model.table, data, formulas}; }
    std::string cell(int column, int row) const { return model.table.cell(column, row); }
    // The cell must hold a number, since the parsed value is used unchecked; "###" or an empty
    // cell must not get here.
    double value(int row) const { return *parseReal(cell(TableColumn::Result, row)); }
};

// Reads the cells row by row from row 0, so two equal lists mean that no fitting cell changed
// between the two calls.
std::vector<std::string> tableTexts(const ParameterTable& table) {
    std::vector<std::string> texts;
    for (int row = 0; row < table.rowCount(); ++row)
        for (int column = 0; column < ParameterTable::FittingColumns; ++column)
            texts.push_back(table.cell(column, row));
    return texts;
}

struct RefusalCase {
    const char* name;
    // Spoils one thing in an otherwise valid setup, so that the message can be traced to it.
    std::function<void(FitSetup&)> change;
    std::string message;
};

// Names the case in test listings.
void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class FitRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(FitRefuses, WithItsMessageBeforeChangingAnything) {
    const RefusalCase& c = GetParam();
    FitSetup s;
    c.change(s);
    const auto before = tableTexts(s.model.table);
    const auto plan = validateFit(s.settings, s.context());
    ASSERT_FALSE(plan);
    EXPECT_EQ(plan.message(), c.message);
    EXPECT_EQ(tableTexts(s.model.table), before);
    // A refusal travels in the returned plan; nothing is shown through the callbacks.
    EXPECT_TRUE(s.window.messages.empty());
}

// The integer settings are texts, so "1e4" and "3.0" are refused although they are whole numbers;
// "-2" is an integer and is refused for its value. The messages count data points from 1: index 3
// is reported as point 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitRefuses,
    ::testing::Values(
        RefusalCase{"NoData", [](FitSetup& s) { s.data.clear(); }, "data to fit?"},
        RefusalCase{"IterationsNotAnInteger",
                    [](FitSetup& s) {
                        s.settings.iterations = "1e4";
                        // With two bad settings the message is that of the first one checked,
                        // which fixes the order of the checks.
                        s.settings.plusPoints = "x"; // later in the order
                    },
                    "Number of iterations error"},
        RefusalCase{"PowellReadsEdit6",
                    [](FitSetup& s) {
                        s.settings.FitAlgorithm = "Powell";
                        // The ordinary iterations setting stays valid here, so the refusal shows
                        // that "Powell" takes its count from this field instead.
                        s.settings.powellIterations = "";
                    },
                    "Number of iterations error"},
        RefusalCase{"PlusPointsNotAnInteger", [](FitSetup& s) { s.settings.plusPoints = "3.0"; },
                    "Plus points error"},
        RefusalCase{"PlusPointsLeaveOneVertex", [](FitSetup& s) { s.settings.plusPoints = "-2"; },
                    "Plus points error"},
        RefusalCase{"TriesNotAnInteger", [](FitSetup& s) { s.settings.triesLimit = "many"; },
                    "Max. div. error"},
        RefusalCase{"UParamCountNotAnInteger", [](FitSetup& s) { s.settings.UParamCount = "x"; },
                    "Invalid number of U-element parameters"},
        RefusalCase{"TooFewPoints", [](FitSetup& s) { s.data.resize(4); },
                    "Number of data points must be > than number of parameters"},
        RefusalCase{"AmplitudeWithZeroModulus",
                    [](FitSetup& s) { s.data.re[3] = s.data.negIm[3] = 0; },
                    "The data hold a point with |Z| = 0 (point 4): it cannot be fitted with the "
                    "Amplitude weighting"},
        RefusalCase{"ParametricWithZeroRealPart",
                    [](FitSetup& s) {
                        s.settings.FitFunction = Weighting::Parametric;
                        // The imaginary part stays as it is, so |Z| is not 0 there: "Parametric"
                        // needs both parts to be nonzero, where "Amplitude" needs just the
                        // modulus.
                        s.data.re[0] = 0;
                    },
                    "The data hold a point with ReZ = 0 or -ImZ = 0 (point 1): it cannot be "
                    "fitted with the Parametric weighting"},
        RefusalCase{"UnknownAlgorithm", [](FitSetup& s) { s.settings.FitAlgorithm = "NMSimp"; },
                    "Unknown fitting algorithm \"NMSimp\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FitCommand, RefusesAUFormulaWithoutTheHighestParameter) {
    FitSetup s(RandU, 3);
    s.settings.UParamCount = "3";
    // The formulas use P1 and P2, but three parameters are declared, so P3 is missing from both.
    s.settings.ReFormula = "P1*w";
    s.settings.ImFormula = "P2";
    const auto plan = validateFit(s.settings, s.context());
    ASSERT_FALSE(plan);
    EXPECT_EQ(plan.message(), "Parser error: number of parameters misfit in U[3]");
}

// With two parameters, three points are refused and four accepted: the least number is the
// parameter count plus two. The "TooFewPoints" case meets the same bound with three parameters and
// four points.
TEST(FitCommand, NeedsMoreThanOnePointMoreThanParameters) {
    FitSetup s("C*0-R-2-1*"); // C1 || R1: two parameters
    s.data.resize(3);
    EXPECT_EQ(validateFit(s.settings, s.context()).message(),
              "Number of data points must be > than number of parameters");
    s.data = simulate(s.model.form, {1e-5, 1000}, omegaGrid(4));
    EXPECT_TRUE(validateFit(s.settings, s.context()));
}

// The same zero point is refused under "Amplitude", the weighting FitSetup starts with.
TEST(FitCommand, UnweightedAcceptsAZeroPoint) {
    FitSetup s;
    s.data.re[3] = s.data.negIm[3] = 0;
    s.settings.FitFunction = Weighting::Unweighted;
    EXPECT_TRUE(validateFit(s.settings, s.context()));
}

TEST(FitCommand, LimitsErrorIsShownAndTheLimitsReadSoFarAreUsed) {
    FitSetup s;
    s.model.table.setCell(TableColumn::Lower, 2, "ten");
    const auto plan = validateFit(s.settings, s.context());
    ASSERT_TRUE(plan) << plan.message();
    EXPECT_EQ(s.window.messages, std::vector<std::string>{"Limits error"});
    // The limits are read row by row, upper before lower. Row 2 gives its upper limit of 1000 and
    // then fails on "ten", so its lower limit and both limits of row 3 stay 0.
    EXPECT_EQ(plan->UpperLimit, (std::vector<double>{0.0001, 1000, 0}));
    EXPECT_EQ(plan->LowerLimit, (std::vector<double>{0.000001, 0, 0}));
}

TEST(FitCommand, NMSimpRecoversTheParametersAndFillsTheTable) {
    FitSetup s;
    const auto result = fitModel(s.settings, s.context());
    ASSERT_TRUE(result) << result.message();
    for (int row = 1; row <= 3; ++row) {
        EXPECT_NEAR(s.value(row), TrueCR[row - 1], 1e-3 * TrueCR[row - 1]) << row;
        // Rows count from 1 and ResultValues from 0; the table holds the engine's value in the
        // short number format.
        EXPECT_EQ(s.cell(TableColumn::Result, row), shortNumber(s.engine.ResultValues[row - 1]));
        const auto error = parseReal(s.cell(TableColumn::Error, row));
        ASSERT_TRUE(error) << s.cell(TableColumn::Error, row);
        EXPECT_GT(*error, 0.0);
    }
    EXPECT_EQ(result->statistics[0], "Statistics of the model:");
    EXPECT_EQ(result->statistics[5].rfind("r^2 (amplitude) = ", 0), 0u);
    EXPECT_EQ(result->iterationLine,
              "number of iterations = " + std::to_string(s.engine.IterationCount));
    EXPECT_FALSE(result->deviationWarning);
    EXPECT_EQ(result->FittedSpectrum.size(), 10u);
    EXPECT_NEAR(result->FittedSpectrum.re[0], s.data.re[0], 1e-3 * s.data.re[0]);
    // The starting values are kept as the table gave them, including the 10000 of R1 that lies
    // beyond its limit.
    EXPECT_EQ(s.engine.PreviousValues, (std::vector<double>{0.000002, 10000, 10000}));
    EXPECT_FALSE(result->FitFragmentBounds);
}

// Upper limit, lower limit and start are all equal to the values behind the data, so the search
// has no room to move and the differences are exactly 0. The run still uses up its 20 iterations,
// and the error search ends at its smallest step, 100 * 0.1 / 2^17 = 0.000076294 %.
TEST(FitCommand, APerfectFitGivesZeroFiguresAndTheSmallestErrors) {
    FitSetup s;
    setTable(s.model.table, {"0.00001", "100", "1000"}, {"0.00001", "100", "1000"},
             {"0.00001", "100", "1000"});
    s.settings.iterations = "20";
    const auto result = fitModel(s.settings, s.context());
    ASSERT_TRUE(result) << result.message();
    EXPECT_EQ(result->statistics[1], "r^2 (complex) = 0");
    EXPECT_EQ(result->statistics[4], "r^2 (parametric) = 0");
    EXPECT_EQ(result->iterationLine, "number of iterations = 20");
    EXPECT_FALSE(result->deviationWarning);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(s.cell(TableColumn::Error, row), "0.000076294") << row;
}

TEST(FitCommand, AFixedParameterKeepsItsValue) {
    FitSetup s;
    // The Result column also holds the starting value, so this is the value at which the parameter
    // is then fixed.
    s.model.table.setCell(TableColumn::Result, 2, "100");
    s.model.table.setFixed(2, true);
    const auto result = fitModel(s.settings, s.context());
    ASSERT_TRUE(result) << result.message();
    EXPECT_EQ(s.cell(TableColumn::Result, 2), "100");
}

TEST(FitCommand, TheTableKeepsAPointUnderACommaLocale) {
    FitSetup s;
    s.settings.decimalSeparator = ',';
    s.settings.FitFunction = Weighting::Unweighted;
    s.data.re[0] *= 1.0123456; // not a perfect fit: the figures have decimals
    const auto result = fitModel(s.settings, s.context());
    ASSERT_TRUE(result) << result.message();
    EXPECT_NE(s.cell(TableColumn::Result, 1).find('.'), std::string::npos);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(s.cell(TableColumn::Result, row).find(','), std::string::npos);
        EXPECT_EQ(s.cell(TableColumn::Error, row).find(','), std::string::npos);
    }
    // The separator reaches the statistics lines alone; the table cells are parsed again as
    // numbers by the next run and keep the point.
    EXPECT_NE(result->statistics[1].find(','), std::string::npos) << result->statistics[1];
}

TEST(FitCommand, WithoutIterationsTheStartingValuesAreTheResult) {
    FitSetup s;
    s.settings.iterations = "0";
    s.model.table.setCell(TableColumn::Upper, 2, "100000"); // the start inside its limits
    const auto result = fitModel(s.settings, s.context());
    ASSERT_TRUE(result) << result.message();
    // Written back in the short number format.
    EXPECT_EQ(s.cell(TableColumn::Result, 1), "2E-06");
    EXPECT_EQ(s.cell(TableColumn::Result, 2), "10000");
    EXPECT_EQ(result->iterationLine, "number of iterations = 0");
    EXPECT_TRUE(result->deviationWarning);
}

TEST(FitCommand, RestoreWritesThePreviousValuesOnce) {
    FitSetup s;
    // A start of 0 comes back as 1E-14 below: the engine keeps the replaced value, not the 0 that
    // was typed.
    s.model.table.setCell(TableColumn::Result, 3, "0");
    ASSERT_TRUE(fitModel(s.settings, s.context()));
    // Makes sure that the fit moved the value, as the restore could otherwise pass without doing
    // anything.
    EXPECT_NE(s.cell(TableColumn::Result, 2), "10000");
    RestorePreviousValues(s.engine, s.model.table);
    EXPECT_EQ(s.cell(TableColumn::Result, 1), "2E-06");
    EXPECT_EQ(s.cell(TableColumn::Result, 2), "10000");
    EXPECT_EQ(s.cell(TableColumn::Result, 3), "1E-14");
}

TEST(FitCommand, AStartingValueThatIsNotANumberEndsTheRun) {
    FitSetup s;
    // The middle character is the letter O. validateFit accepts the table all the same, because
    // the starting values are not read until runFit.
    s.model.table.setCell(TableColumn::Result, 2, "1O0");
    const auto plan = validateFit(s.settings, s.context());
    ASSERT_TRUE(plan) << plan.message();
    const auto result = runFit(s.settings, *plan, s.context());
    ASSERT_FALSE(result);
    // The cell that is not a number is named below the program's message.
    EXPECT_EQ(result.message(),
              "Invalid Initial Values\nR1: '1O0' in the column \"Result/In.Val.\" is not a number");
}

TEST(FitCommand, ARunEndedByInvalidInitialValuesKeepsTheValuesToRestore) {
    FitSetup s;
    s.settings.iterations = "10";
    ASSERT_TRUE(fitModel(s.settings, s.context()));
    // The first run left its results in the column, so rows 1 and 3 now hold fitted values. Had
    // the failed run stored its own starting values, row 1 would be restored to the fitted C1 and
    // not to 2E-06.
    s.model.table.setCell(TableColumn::Result, 2, "?");
    ASSERT_FALSE(fitModel(s.settings, s.context()));
    RestorePreviousValues(s.engine, s.model.table);
    EXPECT_EQ(s.cell(TableColumn::Result, 1), "2E-06");
    EXPECT_EQ(s.cell(TableColumn::Result, 2), "10000");
    EXPECT_EQ(s.cell(TableColumn::Result, 3), "10000");
}

TEST(FitCommand, AFormulaErrorEndsTheRunWithTheFormulaMessage) {
    FitSetup s(RandU, 1);
    // The formula names P1, so the parameter count agrees with the declared one; the failure comes
    // from the logarithm of 0, whatever value P1 has.
    s.settings.ReFormula = "ln(P1-P1)";
    s.settings.ImFormula = "0";
    const auto result = fitModel(s.settings, s.context());
    ASSERT_FALSE(result);
    EXPECT_EQ(result.message(), FormulaErrorMessage);
}

TEST(FitCommand, RecordsTheFragmentBoundsOfTheFit) {
    FitSetup s;
    s.settings.iterations = "5";
    // The upper bound lies beyond the ten points of the data: the bounds are passed on to the
    // result as given.
    s.settings.fragment = FragmentBounds{3, 12};
    const auto result = fitModel(s.settings, s.context());
    ASSERT_TRUE(result) << result.message();
    ASSERT_TRUE(result->FitFragmentBounds);
    EXPECT_EQ(result->FitFragmentBounds->lower, 3);
    EXPECT_EQ(result->FitFragmentBounds->upper, 12);
}

TEST(FitCommand, ComparesAlgorithmNamesExactly) {
    for (const char* name : {"NM Simp", "Powell", "LevMarq", "Newton", "PAM", "LBFG"})
        EXPECT_NE(findMinimiser(name), nullptr) << name;
    // A different case, a missing or trailing blank and an empty name all give a null pointer; the
    // lookup does not trim or fold case.
    for (const char* name : {"NMSimp", "levmarq", "LevMarq ", ""})
        EXPECT_EQ(findMinimiser(name), nullptr) << name;
    EXPECT_FALSE(findMinimiser("NM Simp")->startsFromTable);
    EXPECT_TRUE(findMinimiser("LevMarq")->usesOneBasedPoint);
}

} // namespace
} // namespace ferinax::test
