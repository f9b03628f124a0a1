#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "TestPaths.h"
#include "cli/CliRunner.h"
#include "common/NumberText.h"
#include "core/suggest/CircuitSearch.h"
#include "core/suggest/SuggestionTable.h"
#include "data/DataFile.h"
#include "support/TextLines.h"

namespace ferinax::test {
namespace {

using namespace core::suggest;

const std::string MeasuredFile =
    std::string(FERINAX_TEST_DATA_DIR) + "/impedancepy_exampleData_57pt_negImZ.txt";

std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

TEST(SuggestCli, PrintsTheRankedTableOfTheSearch) {
    const CliResult r = runCli({"suggest", MeasuredFile, "--elements", "R,CPE,W", "--max-elements",
                                "4", "--top", "4", "-j", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, ""); // the measured spectrum passes the Lin-KK test
    const auto lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "rank\tk\tchi2\taic\tbic\tflags\tcode\tcdc");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto fields = fieldsOf(lines[i]);
        ASSERT_EQ(fields.size(), 8u) << lines[i];
        EXPECT_EQ(fields[0], std::to_string(i));
        EXPECT_NE(fields[6].find('*'), std::string::npos); // a circuit code
        EXPECT_EQ(fields[7].front(), '[');                  // a circuit description code
    }

    // The rows of the search itself.
    const auto spectrum = readDataFile(MeasuredFile);
    ASSERT_TRUE(spectrum);
    SuggestOptions options;
    options.candidates = {{ElementKind::R, ElementKind::P, ElementKind::W}, 4};
    const auto result = suggestCircuits(*spectrum, options);
    ASSERT_TRUE(result);
    std::ostringstream table;
    writeSuggestionTable(table, *result, 4);
    EXPECT_EQ(r.out, table.str());
}

TEST(SuggestCli, CriterionAndWeightingReachTheSearch) {
    const CliResult r = runCli({"suggest", MeasuredFile, "--elements", "R,C", "--max-elements", "3",
                                "--criterion", "aic", "--weighting", "Unweighted", "--top", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto spectrum = readDataFile(MeasuredFile);
    SuggestOptions options;
    options.candidates = {{ElementKind::R, ElementKind::C}, 3};
    options.criterion = Criterion::Aic;
    options.weighting = Weighting::Unweighted;
    const auto result = suggestCircuits(*spectrum, options);
    ASSERT_TRUE(result);
    std::ostringstream table;
    writeSuggestionTable(table, *result, 1);
    EXPECT_EQ(r.out, table.str());
}

TEST(SuggestCli, BadOptionsAndFilesFailWithAMessage) {
    const struct {
        std::vector<std::string> words;
        int status;
        const char* message;
    } cases[] = {
        {{"suggest", MeasuredFile, "--elements", "R,X"}, 2, "unknown element 'X'"},
        {{"suggest", MeasuredFile, "--elements", "R,U"}, 2, "unknown element 'U'"},
        {{"suggest", MeasuredFile, "--max-elements", "1"}, 2, "--max-elements"},
        {{"suggest", MeasuredFile, "--criterion", "hqc"}, 2, "--criterion must be bic or aic"},
        {{"suggest", MeasuredFile, "--weighting", "Heavy"}, 2, "--weighting"},
        {{"suggest", MeasuredFile, "--top", "0"}, 2, "--top"},
        {{"suggest", MeasuredFile, "--seconds", "-1"}, 2, "--seconds"},
        {{"suggest", MeasuredFile, "-j", "zero"}, 2, "--jobs"},
        {{"suggest", MeasuredFile, "--format", "nonesuch"}, 2, "unknown format"},
        {{"suggest", MeasuredFile, "--bogus", "1"}, 2, "bogus"},
        {{"suggest"}, 2, "usage"},
        {{"suggest", "/nonexistent/data.txt"}, 1, ""},
    };
    for (const auto& c : cases) {
        const CliResult r = runCli(c.words);
        EXPECT_EQ(r.status, c.status) << c.words.back();
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.words.back() << ": " << r.err;
        EXPECT_FALSE(r.err.empty());
        EXPECT_EQ(r.out, "") << c.words.back();
    }
}

TEST(SuggestCli, DataThatFailTheLinKkTestAreSearchedWithAWarning) {
    // A spectrum whose real part jumps by a fifth over a few points: no circuit does that.
    auto spectrum = readDataFile(MeasuredFile);
    ASSERT_TRUE(spectrum);
    for (std::size_t k = 20; k < 26; ++k) spectrum->re[k] *= 1.2;
    const std::string file = ::testing::TempDir() + "/suggest-drift.txt";
    {
        std::ofstream out(file);
        out << spectrum->size() << "\n";
        for (std::size_t k = 0; k < spectrum->size(); ++k)
            out << g17(spectrum->re[k]) << ' ' << g17(spectrum->negIm[k]) << ' '
                << g17(hertzFrequency(spectrum->frequency[k])) << "\n";
    }
    const CliResult r = runCli({"suggest", file, "--elements", "R,C", "--max-elements", "3"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.rfind("warning: The data fail the Lin-KK test", 0), 0u) << r.err;
    EXPECT_GT(linesOf(r.out).size(), 1u);
    std::remove(file.c_str());
}

TEST(SuggestCli, HelpDescribesTheCommand) {
    const CliResult r = runCli({"suggest", "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("usage: ferinax-cli suggest DATA"), std::string::npos);
    const CliResult all = runCli({"--help"});
    EXPECT_NE(all.out.find(" suggest"), std::string::npos);
}

} // namespace
} // namespace ferinax::test
