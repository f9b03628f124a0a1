// Files that are not spectra at all: each is refused at once with a message that says what is
// wrong, and nothing is read from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "data/DataFile.h"

namespace ferinax {
namespace {

namespace fs = std::filesystem;

class HostileFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("ferinax-hostile-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string path = (m_dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }

  private:
    fs::path m_dir;
};

TEST_F(HostileFiles, ContentThatIsNoSpectrumIsAnInvalidDataFile) {
    std::string binary;
    for (int i = 0; i < 65536; ++i) binary += static_cast<char>((i * 7919) & 0xff);
    const std::pair<const char*, std::string> cases[] = {
        {"nul", std::string(100000, '\0')},
        {"binary", binary},
        {"one long line", std::string(20'000'000, '7')},
        {"a huge count", "2147483647\r\n1 2 3\r\n"},
        {"empty", ""},
    };
    for (const auto& [name, bytes] : cases) {
        const auto spectrum = readDataFile(write("file", bytes));
        ASSERT_FALSE(spectrum.ok()) << name;
        EXPECT_EQ(spectrum.message(), "Invalid data file") << name;
    }
}

TEST_F(HostileFiles, WhatTheSystemKnowsIsSaid) {
    fs::create_directories(path("folder.txt"));
    EXPECT_EQ(readDataFile(path("folder.txt")).message(),
              "Invalid data file: " + path("folder.txt") + " is a folder");
    EXPECT_EQ(readDataFile(path("missing.txt")).message(),
              "Invalid data file: " + path("missing.txt") + ": No such file or directory");
    if (::geteuid() != 0) { // root reads every file
        const std::string locked = write("locked.txt", "1\r\n1 2 3\r\n");
        fs::permissions(locked, fs::perms::none);
        EXPECT_EQ(readDataFile(locked).message(),
                  "Invalid data file: " + locked + ": Permission denied");
    }
}

} // namespace
} // namespace ferinax
