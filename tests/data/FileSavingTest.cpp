/*
 * Saves and appends real files in a temporary folder and checks that a failure leaves the previous
 * content in place. A save writes the new text beside the target and puts it there by renaming,
 * while an append changes the file itself and takes back what it could not finish. Failures are
 * provoked by a directory in the target's place, a file size limit, a read-only folder and a
 * missing folder. Most tests also list the folder afterwards, since a leftover temporary file
 * would show there.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/FileSaving.h"
#include "support/FileSizeLimit.h"

namespace ferinax {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that \r\n is compared as it stands on disk.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& path, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed when the statement ends and the
    // code under test finds the full text.
    std::ofstream(path, std::ios::binary) << text;
}

class FileSavingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process number and test name keep tests that run at the same time apart. A folder left
        // by an earlier run with the same number is cleared first.
        m_dir = fs::temp_directory_path() /
                ("ferinax-saving-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        // One test takes away the right to write. Without giving it back, the folder's contents
        // could not be removed.
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_dir);
    }

    // The names in the folder: a save leaves no temporary file behind.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(m_dir))
            found.push_back(entry.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted before they are
        // compared.
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path m_dir;
};

TEST_F(FileSavingTest, ReplacesTheFileAndKeepsItsPermissions) {
    const fs::path target = m_dir / "project.eis";
    writeText(target, "old text that is longer than the new one\r\n");
    // The save puts a new file in the old one's place, and a new file has permissions of its own.
    // The old ones survive only if they are carried over, which the check below demands.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(saveTextFile(target.string(), "new\r\n").ok());
    EXPECT_EQ(readText(target), "new\r\n");
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(names(), std::vector<std::string>{"project.eis"});
}

TEST_F(FileSavingTest, CreatesAMissingFile) {
    const fs::path target = m_dir / "new.txt";
    ASSERT_TRUE(saveTextFile(target.string(), "1\r\n").ok());
    EXPECT_EQ(readText(target), "1\r\n");
    EXPECT_EQ(names(), std::vector<std::string>{"new.txt"});
}

TEST_F(FileSavingTest, AFileThatWasNotCommittedLeavesNothing) {
    const fs::path target = m_dir / "kept.txt";
    writeText(target, "kept");
    {
        // The block ends the life of the file object without a commit. Its destructor has to
        // remove the temporary file, and the target must not have been touched by the write.
        auto file = AtomicFile::create(target.string());
        ASSERT_TRUE(file.ok());
        ASSERT_TRUE(file->write("half of a new text").ok());
    }
    EXPECT_EQ(readText(target), "kept");
    EXPECT_EQ(names(), std::vector<std::string>{"kept.txt"});
}

// A directory in the target's place: the new text is complete, the rename is refused.
TEST_F(FileSavingTest, ARefusedRenameKeepsWhatStandsThere) {
    const fs::path target = m_dir / "project.eis";
    fs::create_directory(target);
    writeText(target / "inside.txt", "inside");
    const Status saved = saveTextFile(target.string(), "new\r\n");
    ASSERT_FALSE(saved.ok());
    // Compares only the beginning of the message, because the system's reason after the colon may
    // be worded differently from one platform to another.
    EXPECT_EQ(saved.message().rfind("Could not save " + target.string() + ": ", 0), 0u)
        << saved.message();
    EXPECT_EQ(readText(target / "inside.txt"), "inside");
    EXPECT_EQ(names(), std::vector<std::string>{"project.eis"});
}

TEST_F(FileSavingTest, AFailedWriteKeepsTheOldFile) {
    const fs::path target = m_dir / "project.eis";
    const std::string old = "the previous project\r\n";
    writeText(target, old);
    Status saved;
    {
        // The limit of 64 bytes lets the write of 1000 begin but not finish. The inner block
        // confines it to the save, so that the checks afterwards run without it.
        FileSizeLimit limit(64);
        saved = saveTextFile(target.string(), std::string(1000, 'x'));
    }
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.message(), "Could not save " + target.string() + ": File too large");
    EXPECT_EQ(readText(target), old);
    EXPECT_EQ(names(), std::vector<std::string>{"project.eis"});
}

TEST_F(FileSavingTest, AReadOnlyFolderKeepsTheOldFile) {
    const fs::path target = m_dir / "project.eis";
    writeText(target, "old");
    // Reading and entering stay allowed, so the old file can still be opened for the check; only
    // creating new names is forbidden.
    fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);
    // Permissions do not bind the superuser. If the probe can be created, the save would succeed
    // as well and the test could show nothing, so it is skipped.
    if (std::ofstream(m_dir / "probe")) {
        fs::remove(m_dir / "probe");
        GTEST_SKIP() << "this user writes into read-only folders (root); the refused rename and "
                        "the failed write cover the failure";
    }
    const Status saved = saveTextFile(target.string(), "new");
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.message(), "Could not save " + target.string() + ": Permission denied");
    EXPECT_EQ(readText(target), "old");
}

TEST_F(FileSavingTest, AMissingFolderIsNamed) {
    const fs::path target = m_dir / "gone" / "project.eis";
    const Status saved = saveTextFile(target.string(), "new");
    // Saving does not create missing folders. The message names the full target path.
    EXPECT_EQ(saved.message(), "Could not save " + target.string() + ": No such file or directory");
}

TEST_F(FileSavingTest, AppendAddsTheTextAtTheEnd) {
    const fs::path target = m_dir / "results.txt";
    writeText(target, "first\r\n");
    ASSERT_TRUE(appendToFile(target.string(), " 1 2\r\n").ok());
    // The second append must begin where the first one ended. Neither adds a line end, so the
    // caller's text has to bring its own.
    ASSERT_TRUE(appendToFile(target.string(), " 3 4\r\n").ok());
    EXPECT_EQ(readText(target), "first\r\n 1 2\r\n 3 4\r\n");
}

TEST_F(FileSavingTest, AppendToAMissingFileIsFileNotFound) {
    const fs::path target = m_dir / "results.txt";
    const Status appended = appendToFile(target.string(), " 1 2\r\n");
    EXPECT_EQ(appended.message(), "File not found");
    // Unlike a save, an append does not create its target: it is refused and no empty file is left
    // behind.
    EXPECT_FALSE(fs::exists(target));
}

// The line is cut short by the limit; what was written of it is taken back.
TEST_F(FileSavingTest, AFailedAppendLeavesTheFileAsItWas) {
    const fs::path target = m_dir / "results.txt";
    const std::string old = "a line of results\r\n";
    writeText(target, old);
    Status appended;
    {
        // The old text has 19 bytes, so the limit is 29 and only 10 of the 202 new bytes fit. The
        // append has to cut the file back to 19 for the final comparison to hold.
        FileSizeLimit limit(old.size() + 10);
        appended = appendToFile(target.string(), std::string(200, '7') + "\r\n");
    }
    ASSERT_FALSE(appended.ok());
    EXPECT_EQ(appended.message().rfind("Could not write to " + target.string() + ": ", 0), 0u);
    EXPECT_EQ(readText(target), old);
}

} // namespace
} // namespace ferinax
