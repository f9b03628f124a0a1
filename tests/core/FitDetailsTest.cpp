// "Fit Details" of a fit run through the workspace, and a fit run as the window runs it: a job
// on a thread of its own.
#include <thread>

#include "ProjectFixtures.h"
#include "core/FitJob.h"
#include "core/FitResultJson.h"

namespace ferinax::core::test {
namespace {

// R1 + (C1 || (R2 + U1)) fitted on exact data, U1's P1 fixed.
void fitRcu(Session& s) {
    s.host.showSpectrum(measuredSpectrum(30));
    ASSERT_TRUE(s.host.replaceCircuit(RCU).ok());
    selectMode(s.ws, Mode::Fitting);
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

// An element placed after a fit leaves the fit's results in the workspace; saved with the grown
// circuit they were read past their end (UndefinedBehaviorSanitizer in random sessions).
TEST(FitDetails, TheFitResultFileRefusesACircuitChangedSinceTheFit) {
    Session s;
    fitRcu(s);
    runFit(s);
    ASSERT_TRUE(fitResultJson(s.ws).ok());
    ASSERT_TRUE(s.host.replayTarget().clickElement(1));
    s.host.replayTarget().setConnectionKind(Connection::Parallel);
    ASSERT_TRUE(s.host.replayTarget().place(ElementKind::A).ok());
    ASSERT_TRUE(s.ws.fitDone);
    const auto json = fitResultJson(s.ws);
    ASSERT_FALSE(json.ok());
    EXPECT_EQ(json.message(),
              "The fit result is not of the circuit on the board: fit the circuit again");
}

// A window runs its fits as jobs on a thread of its own, with a copy of the table: the same
// numbers as the command line's call in place.
TEST(FitDetails, AJobOnAThreadOfItsOwnEqualsOneCall) {
    for (const bool manyStarts : {false, true}) {
        SCOPED_TRACE(manyStarts ? "many starts" : "one start");
        Session once, job;
        fitRcu(once);
        fitRcu(job);
        const FitSettings settings = fitSettingsOf(once, "LevMarq");
        const ManyStartsOptions options{6, 3, 2};

        const auto plan = checkFit(once.ws, settings);
        ASSERT_TRUE(plan.ok());
        const auto direct = manyStarts ? fitFromManyStarts(once.ws, settings, *plan, options)
                                       : fit(once.ws, settings, *plan);
        ASSERT_TRUE(direct.ok()) << direct.message();

        const auto samePlan = checkFit(job.ws, settings);
        ASSERT_TRUE(samePlan.ok());
        auto prepared = FitJob::prepare(job.ws, settings, *samePlan,
                                        manyStarts ? std::optional(options) : std::nullopt);
        ASSERT_TRUE(prepared.ok()) << prepared.message();
        const std::string tableBefore = job.ws.table.cell(TableColumn::Result, 2);
        ManyStartsControl control;
        std::thread([&] { prepared->run(job.ws, &control); }).join();
        // The workspace's table is not touched until the job is finished.
        EXPECT_EQ(job.ws.table.cell(TableColumn::Result, 2), tableBefore);
        const auto finished = prepared->finish(job.ws);
        ASSERT_TRUE(finished.ok()) << finished.message();
        if (manyStarts) {
            EXPECT_EQ(control.finished(), 6);
        }

        for (int row = 1; row <= 4; ++row)
            for (int column : {TableColumn::Result, TableColumn::Error})
                EXPECT_EQ(job.ws.table.cell(column, row), once.ws.table.cell(column, row));
        EXPECT_EQ(job.ws.statistics, once.ws.statistics);
        EXPECT_EQ(job.ws.FittedSpectrum.size(), once.ws.FittedSpectrum.size());
        EXPECT_EQ(fitDetailsText(job.ws.lastFit), fitDetailsText(once.ws.lastFit));
        EXPECT_TRUE(job.ws.fitDone);
    }
}

} // namespace
} // namespace ferinax::core::test
