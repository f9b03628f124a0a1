// A fit run as the window runs it: a job on a thread of its own, watched and stopped from
// another. Run under ThreadSanitizer in the threading configuration.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TestPaths.h"
#include "core/FitCommands.h"
#include "core/FitJob.h"
#include "data/DataFile.h"
#include "model/Circuit.h"

namespace ferinax::test {
namespace {

// The window's side: progress and messages arrive on the fit's thread.
class Watcher final : public FitCallbacks {
  public:
    void setProgress(int position) override {
        std::lock_guard lock(m_mutex);
        m_progress.push_back(position);
    }
    void checkpoint() override {}
    void showMessage(const std::string& text) override {
        std::lock_guard lock(m_mutex);
        m_messages.push_back(text);
    }
    std::vector<std::string> messages() {
        std::lock_guard lock(m_mutex);
        return m_messages;
    }
    std::vector<int> progress() {
        std::lock_guard lock(m_mutex);
        return m_progress;
    }

  private:
    std::mutex m_mutex;
    std::vector<int> m_progress;
    std::vector<std::string> m_messages;
};

// The battery spectrum and R-(CPE||(R-W)) in Fitting mode, watched as a window watches a fit.
struct BatteryFit {
    BatteryFit() {
        ws.engine.setCallbacks(&watcher);
        ws.ExperimentalSpectrum =
            *readDataFile(FERINAX_TEST_DATA_DIR "/impedancepy_exampleData_57pt_negImZ.txt");
        Circuit circuit;
        EXPECT_TRUE(ReplayCircuitCode("R*0-P-1-1*1-R-2-2*2-W-1-3*", circuit).ok());
        ws.table.setColumnCount(ParameterTable::FittingColumns);
        EnterModel(circuit, 1, true, ws.table, ws.form);
    }
    Watcher watcher;
    core::Workspace ws;
};

struct FitJobCase {
    const char* algorithm;
    std::string stopMessage; // empty: the minimiser ends quietly
};

void PrintTo(const FitJobCase& c, std::ostream* out) {
    *out << c.algorithm;
}

class FitJobThread : public ::testing::TestWithParam<FitJobCase> {};

TEST_P(FitJobThread, StopFromTheWindowsThreadEndsTheFitAtThePointReached) {
    BatteryFit f;
    core::Workspace& ws = f.ws;
    Watcher& watcher = f.watcher;
    FitSettings settings;
    settings.FitAlgorithm = GetParam().algorithm;
    settings.iterations = "100000000";

    const auto plan = core::checkFit(ws, settings);
    ASSERT_TRUE(plan.ok()) << plan.message();
    auto job = core::FitJob::prepare(ws, settings, *plan);
    ASSERT_TRUE(job.ok()) << job.message();
    std::atomic<bool> ended = false;
    std::thread worker([&] {
        job->run(ws);
        ended = true;
    });
    // What a window reads while the fit runs, then its Stop.
    while (ws.engine.IterationCount < 3 && !ended) std::this_thread::yield();
    const int countAtStop = ws.engine.IterationCount;
    ws.engine.StopRequested = true;
    worker.join();

    const auto result = job->finish(ws);
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_LT(ws.engine.IterationCount, 100000000);
    EXPECT_EQ(ws.FittedSpectrum.size(), ws.ExperimentalSpectrum.size());
    EXPECT_FALSE(ws.table.cell(TableColumn::Result, 1).empty());
    if (!GetParam().stopMessage.empty()) {
        // The simplex counts on from where the window read it.
        EXPECT_GE(ws.engine.IterationCount, countAtStop);
        EXPECT_EQ(watcher.messages(), std::vector<std::string>{GetParam().stopMessage});
    } else {
        // "LevMarq" reports a position before every call and 95 at its end.
        EXPECT_EQ(watcher.progress().back(), 95);
    }
}

INSTANTIATE_TEST_SUITE_P(Minimisers, FitJobThread,
                         ::testing::Values(FitJobCase{"LevMarq", ""},
                                           FitJobCase{"NM Simp", "Fitting is stopped by user"}),
                         [](const auto& info) {
                             return std::string(info.param.algorithm == std::string("LevMarq")
                                                    ? "LevMarq"
                                                    : "Simplex");
                         });

// Many starts: the control's Stop from another thread ends every start; the job keeps the best.
TEST(FitJobThread, StopEndsEveryStartOfAManyStartsJob) {
    BatteryFit f;
    core::Workspace& ws = f.ws;
    FitSettings settings;
    settings.FitAlgorithm = "LevMarq";

    const auto plan = core::checkFit(ws, settings);
    ASSERT_TRUE(plan.ok()) << plan.message();
    auto job = core::FitJob::prepare(ws, settings, *plan, ManyStartsOptions{400, 1, 2});
    ASSERT_TRUE(job.ok()) << job.message();
    ManyStartsControl control;
    std::thread worker([&] { job->run(ws, &control); });
    while (control.finished() < 2) std::this_thread::yield();
    control.requestStop();
    worker.join();

    const auto result = job->finish(ws);
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_TRUE(result->manyStarts->stopped);
    EXPECT_LT(result->manyStarts->finished, 400);
    EXPECT_TRUE(ws.fitDone);
}

} // namespace
} // namespace ferinax::test
