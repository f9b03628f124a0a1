// ferinax-cli killed with SIGKILL while it fits and writes: after every kill, `fit ... -o` leaves
// the previous whole project or the new whole one, `batch ... -o` the previous whole table or the
// new one, and a later complete run leaves no temporary behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "CliRunner.h"
#include "support/FolderFiles.h"
#include "TestPaths.h"

namespace ferinax::test {
namespace {

namespace fs = std::filesystem;

const std::string Battery = FERINAX_TEST_DATA_DIR "/impedancepy_exampleData_57pt_negImZ.txt";
const std::string Randles = "R*0-P-1-1*1-R-2-2*2-W-1-3*";

int killCount() {
    const char* text = std::getenv("FERINAX_KILLS");
    return text ? std::max(1, std::atoi(text) / 5) : 40;
}

// ferinax-cli with the words, killed after `delay` microseconds unless it ended before.
void runAndKill(const std::vector<std::string>& words, useconds_t delay) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::vector<char*> argv{const_cast<char*>(FERINAX_CLI_PATH)};
        for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
            _exit(127);
        execv(FERINAX_CLI_PATH, argv.data());
        _exit(127);
    }
    usleep(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

// Two fits from different starts, each written whole once as the versions a kill may leave.
using KilledCliSave = TestFolder;

TEST_F(KilledCliSave, FitOutputIsAlwaysAWholeProject) {
    const fs::path target = m_dir / "fitted.eis";
    const std::vector<std::vector<std::string>> fits = {
        {"fit", Battery, "--code", Randles, "--initial", "0.015,0.02,0.01,1,0.8", "--upper",
         "1,1,10,1000,1", "--lower", "0.0001,0.0001,0.00001,0.001,0.3", "--seed", "1"},
        {"fit", Battery, "--code", Randles, "--algorithm", "NM Simp", "--seed", "2"},
    };
    std::set<std::string> versions;
    for (std::vector<std::string> words : fits) {
        words.insert(words.end(), {"-o", target.string()});
        ASSERT_EQ(runCli(words).status, 0);
        versions.insert(contentOf(target));
    }
    ASSERT_EQ(versions.size(), 2u);

    std::mt19937_64 random(32);
    for (int k = 0; k < killCount(); ++k) {
        std::vector<std::string> words = fits[k % 2];
        words.insert(words.end(), {"-o", target.string()});
        runAndKill(words, static_cast<useconds_t>(random() % 60000));
        ASSERT_TRUE(versions.count(contentOf(target))) << "kill " << k;
    }
    ASSERT_EQ(runCli({"read", target.string()}).status, 0);
    std::vector<std::string> words = fits[0];
    words.insert(words.end(), {"-o", target.string()});
    ASSERT_EQ(runCli(words).status, 0);
    EXPECT_EQ(temporariesIn(m_dir), 0);
}

// The table's "seconds" differ from run to run, so a whole table is one with every row.
TEST_F(KilledCliSave, BatchOutputIsAlwaysAWholeTable) {
    const fs::path target = m_dir / "results.csv";
    const std::vector<std::string> words = {
        "batch", Battery, Battery, Battery, "--code", Randles, "--initial", "0.015,0.02,0.01,1,0.8",
        "--seed", "1", "-j", "1", "-o", target.string()};
    ASSERT_EQ(runCli(words).status, 0);
    auto wholeTable = [&] {
        const std::string text = contentOf(target);
        int lines = 0;
        for (char c : text) lines += c == '\n';
        return lines == 4 && text.ends_with("\r\n");
    };
    ASSERT_TRUE(wholeTable());

    std::mt19937_64 random(33);
    for (int k = 0; k < killCount(); ++k) {
        runAndKill(words, static_cast<useconds_t>(random() % 40000));
        ASSERT_TRUE(wholeTable()) << "kill " << k << ":\n" << contentOf(target);
    }
    ASSERT_EQ(runCli(words).status, 0);
    EXPECT_EQ(temporariesIn(m_dir), 0);
}

} // namespace
} // namespace ferinax::test
