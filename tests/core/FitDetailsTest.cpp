// "Fit Details" of a fit run through the workspace, and a fit from many starts run in the three
// steps a window uses.
#include "ProjectFixtures.h"

namespace ferinax::core::test {
namespace {

// R1 + (C1 || (R2 + U1)) fitted on exact data, U1's P1 fixed.
void fitRcu(Session& s) {
    s.host.showSpectrum(measuredSpectrum(30));
    ASSERT_TRUE(s.host.replaceCircuit(RCU).ok());
    s.host.selectMode(Mode::Fitting);
    setRcuTable(s.ws.table);
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

TEST(FitDetails, ShowEveryParameterAndCorrelateOnlyTheFreeOnes) {
    Session s;
    fitRcu(s);
    runFit(s);
    const FitDetails& details = s.ws.lastFit;
    ASSERT_EQ(details.names, (std::vector<std::string>{"C1", "R1", "R2", "UP1"}));
    const auto rows = parameterRows(details);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3][2], FixedText);
    for (int i = 0; i < 3; ++i) EXPECT_NE(rows[i][2], FixedText) << rows[i][0];
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rows[i][4] == "###",
                  s.ws.table.cell(TableColumn::Error, i + 1).find("###") != std::string::npos)
            << rows[i][0];
    EXPECT_NEAR(details.values[1], 100, 1e-6);

    const auto text = lines(fitDetailsText(details));
    EXPECT_EQ(text[0], "Parameter\tValue\tStandard error\tRelative %\tError %");
    EXPECT_EQ(text[4], "UP1\t200\tfixed\t-\t" + rows[3][4]);
    EXPECT_EQ(text[5], "");
    EXPECT_EQ(text[6], "Correlation\tC1\tR1\tR2");
    EXPECT_EQ(text.size(), 10u);
    EXPECT_EQ(text[7].substr(0, 5), "C1\t1\t");
}

TEST(FitDetails, ClearModelForgetsThem) {
    Session s;
    fitRcu(s);
    runFit(s);
    ASSERT_FALSE(s.ws.lastFit.empty());
    clearModel(s.ws);
    EXPECT_TRUE(s.ws.lastFit.empty());
}

TEST(FitDetails, ManyStartsInThreeStepsEqualOneCall) {
    Session once, stepwise;
    fitRcu(once);
    fitRcu(stepwise);
    const FitSettings settings = fitSettingsOf(once, "LevMarq");
    const ManyStartsOptions options{6, 3, 2};

    const auto plan = checkFit(once.ws, settings);
    ASSERT_TRUE(plan.ok());
    const auto direct = fitFromManyStarts(once.ws, settings, *plan, options);
    ASSERT_TRUE(direct.ok()) << direct.message();

    const auto samePlan = checkFit(stepwise.ws, settings);
    ASSERT_TRUE(samePlan.ok());
    const auto job = prepareManyStarts(stepwise.ws, settings, *samePlan, options);
    ASSERT_TRUE(job.ok()) << job.message();
    ManyStartsControl control;
    auto runs = runManyStarts(stepwise.ws, *job, options, &control);
    EXPECT_EQ(control.finished(), 6);
    const auto finished = finishManyStarts(stepwise.ws, settings, *samePlan, std::move(runs));
    ASSERT_TRUE(finished.ok()) << finished.message();

    for (int row = 1; row <= 4; ++row)
        for (int column : {TableColumn::Result, TableColumn::Error})
            EXPECT_EQ(stepwise.ws.table.cell(column, row), once.ws.table.cell(column, row));
    EXPECT_EQ(stepwise.ws.statistics, once.ws.statistics);
    EXPECT_EQ(fitDetailsText(stepwise.ws.lastFit), fitDetailsText(once.ws.lastFit));
}

} // namespace
} // namespace ferinax::core::test
