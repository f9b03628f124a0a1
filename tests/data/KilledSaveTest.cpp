// Saves killed with SIGKILL at random moments: after every kill the target is the previous whole
// file or the new whole one, never a mixture or a cut; the next save leaves no temporary behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "data/FileSaving.h"
#include "support/FolderFiles.h"

namespace ferinax {
namespace {

using test::contentOf;
using test::temporariesIn;

namespace fs = std::filesystem;

// A project-sized text of one repeated line, so that a cut or a mixture shows.
std::string version(char mark, std::size_t lines) {
    std::string text;
    for (std::size_t k = 0; k < lines; ++k)
        text += std::string(60, mark) + " " + std::to_string(k) + "\r\n";
    return text;
}

int killCount() {
    const char* text = std::getenv("FERINAX_KILLS");
    return text ? std::atoi(text) : 200;
}

using KilledSave = test::TestFolder;

TEST_F(KilledSave, TheTargetIsAlwaysAWholeVersionAndTheNextSaveCleansUp) {
    const fs::path folder = m_dir;
    const fs::path target = folder / "project.eis";
    const std::string versions[2] = {version('a', 4000), version('b', 6000)};
    ASSERT_TRUE(saveTextFile(target.string(), versions[0]));

    std::mt19937_64 random(31);
    int leftBehind = 0; // kills that landed during a save
    for (int k = 0; k < killCount(); ++k) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) (void)saveTextFile(target.string(), versions[(i + k) % 2]);
        }
        usleep(static_cast<useconds_t>(random() % 4000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        const std::string content = contentOf(target);
        ASSERT_TRUE(content == versions[0] || content == versions[1])
            << "kill " << k << ": " << content.size() << " bytes";
        const int temporaries = temporariesIn(folder);
        ASSERT_LE(temporaries, 1) << "kill " << k;
        leftBehind += temporaries;

        ASSERT_TRUE(saveTextFile(target.string(), versions[k % 2]));
        ASSERT_EQ(temporariesIn(folder), 0) << "kill " << k;
        ASSERT_EQ(contentOf(target), versions[k % 2]);
    }
    std::cout << killCount() << " kills, " << leftBehind << " during a save\n";
}

// Another process saving the same target at this moment keeps its temporary.
TEST_F(KilledSave, ATemporaryOfALiveProcessIsLeftAlone) {
    const fs::path folder = m_dir;
    const fs::path target = folder / "spectrum.txt";
    // This process's parent is alive; a pid far beyond pid_max is not.
    const fs::path live = folder / (".spectrum.txt." + std::to_string(getppid()) + ".1.tmp");
    const fs::path dead = folder / ".spectrum.txt.99999999.2.tmp";
    const fs::path other = folder / (".spectrum.txt.x." + std::to_string(getppid()) + ".3.tmp");
    for (const auto& path : {live, dead, other}) std::ofstream(path) << "partial";
    ASSERT_TRUE(saveTextFile(target.string(), "whole\r\n"));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(other)); // the temporary of "spectrum.txt.x", not of this target
}

} // namespace
} // namespace ferinax
