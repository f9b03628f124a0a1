// ferinax-cli batch: one template over the battery spectra and the instrument samples with a
// broken file among them; every row equals what ferinax-cli fit prints for its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "TestPaths.h"
#include "cli/CliRunner.h"
#include "common/NumberText.h"
#include "support/TextLines.h"

namespace ferinax::test {
namespace {

namespace fs = std::filesystem;

// The commands take start values and limits by position, so Start and Upper list them in the order
// of the names on the right: R1 starts at 0.015 with limit 10, n1 at 0.8 with limit 1. Changing
// the circuit means changing all three strings and Names together.
constexpr const char* Randles = "R*0-P-1-1*1-R-2-2*2-W-1-3*"; // R1, R2, Aw1, P1, n1
constexpr const char* Start = "0.015,0.01,0.002,1.0,0.8";
constexpr const char* Upper = "10,10,10,100,1";
const std::vector<std::string> Names = {"R1", "R2", "Aw1", "P1", "n1"};

// The order matters to the callers: several tests take entries 1 and 2 by index, and
// filesWithBroken inserts at index 4. There are 12 files in all.
std::vector<std::string> dataFiles() {
    std::vector<std::string> files = {
        FERINAX_TEST_DATA_DIR "/impedancepy_exampleData_66pt.txt",
        FERINAX_TEST_DATA_DIR "/impedancepy_exampleData_57pt_negImZ.txt",
        FERINAX_TEST_DATA_DIR "/impedancepy_exampleData_42pt_negImZ_fmin0.1Hz.txt"};
    for (const char* name :
         {"exampleData.csv", "exampleDataAutolab.txt", "exampleDataBioLogic.mpt",
          "exampleDataCHInstruments.txt", "exampleDataGamry.DTA", "exampleDataParstat.txt",
          "exampleDataPowersuite.txt", "exampleDataVersaStudio.par", "exampleDataZPlot.z"})
        files.push_back(std::string(FERINAX_TEST_DATA_DIR "/instruments/") + name);
    return files;
}

// One CSV line split into its fields, quotes removed.
std::vector<std::string> csvFields(const std::string& line) {
    // Starting with one empty field keeps back() valid from the first character and makes an empty
    // line give one empty field.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes a doubled quote stands for one quote, so this test must come before the
        // one that toggles the state. The line "a ""b"", c",d gives the two fields a "b", c and d:
        // the first comma is kept because it is read while quoted.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

using Row = std::map<std::string, std::string>; // column name -> field

// The first line supplies the keys for all later rows, so tests address fields by column name and
// not by position. at(0) throws if the file is missing or empty, which fails the test at once.
std::vector<Row> readCsv(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto lines = linesOf(text.str());
    std::vector<Row> rows;
    const auto header = csvFields(lines.at(0));
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const auto fields = csvFields(lines[k]);
        // A row of the wrong length is reported here, and the min below keeps the copy within both
        // vectors so that the remaining rows are still read.
        EXPECT_EQ(fields.size(), header.size()) << lines[k];
        Row row;
        for (std::size_t i = 0; i < std::min(fields.size(), header.size()); ++i)
            row[header[i]] = fields[i];
        rows.push_back(row);
    }
    return rows;
}

// Rewrites a CSV number in the short form that fit prints, so the two can be compared as text. The
// field must hold a number; markers such as "###" and "not determined" have to be sorted out
// before the call.
std::string shortText(const std::string& field) {
    return shortNumber(*parseReal(field), '.');
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

const std::vector<std::string> TemplateOptions = {"--code", Randles,   "--initial",
                                                  Start,    "--upper", Upper};

// The table, the statistics and the standard errors that fit prints with the template's options,
// against the row.
void expectRowEqualsFit(const Row& row, const std::string& file,
                        const std::vector<std::string>& options = TemplateOptions) {
    std::vector<std::string> args = {"fit", file, "--covariance"};
    args.insert(args.end(), options.begin(), options.end());
    const CliResult fit = runCli(args);
    // A file that fit rejects must be rejected by batch for the same reason: the status column
    // holds the first line of fit's error text, and the result fields stay empty. Agreement on a
    // failure therefore passes here, so a caller that wants successes has to count them.
    if (fit.status != 0) {
        EXPECT_EQ(row.at("status"), fit.err.substr(0, fit.err.find('\n')));
        EXPECT_EQ(row.at("R1"), "");
        return;
    }
    // A failed ASSERT leaves only this helper, so the calling test goes on with its next file.
    ASSERT_EQ(row.at("status"), "ok");
    const auto lines = linesOf(fit.out);
    for (std::size_t i = 0; i < Names.size(); ++i) {
        const auto cells = words(lines[1 + i]); // name, upper, lower, result, error
        EXPECT_EQ(cells[3], shortText(row.at(Names[i]))) << Names[i];
        const std::string& error = row.at(Names[i] + " Error %");
        // "###" is printed in place of a number in both outputs, so it is compared as it stands
        // and never parsed.
        EXPECT_EQ(cells[4], error == "###" ? error : shortText(error)) << Names[i];
        const auto se = words(lines[16 + i]); // name, value, standard error ...
        const std::string& field = row.at(Names[i] + " SE");
        // Splitting at blanks breaks "not determined" into se[2] and se[3], so the two words are
        // joined again before the comparison.
        EXPECT_EQ(field == "not determined" ? se[2] + " " + se[3] : se[2],
                  field == "not determined" ? field : shortText(field))
            << Names[i];
    }
    EXPECT_EQ(lines[7], "r^2 (complex) = " + shortText(row.at("r^2 (complex)")));
    EXPECT_EQ(lines[11], "r^2 (amplitude) = " + shortText(row.at("r^2 (amplitude)")));
    EXPECT_EQ(lines[12], "number of iterations =" + row.at("iterations"));
}

class BatchCli : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep the folders apart when tests run in parallel
        // processes.
        m_dir = fs::temp_directory_path() /
                ("ferinax-batch-cli-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
        // The second row has a word where a number belongs, and only two rows follow the leading
        // 3. The temporary stream closes at the end of the statement, so the file is complete
        // before a command reads it.
        std::ofstream(path("broken.txt")) << "3\r\n1 2 3\r\n4 five 6\r\n";
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    std::vector<std::string> filesWithBroken() const {
        auto files = dataFiles();
        // Index 4 puts the broken file between good ones, so the rows after it show that the run
        // carried on.
        files.insert(files.begin() + 4, path("broken.txt"));
        return files;
    }

    // Adds the same template that expectRowEqualsFit uses by default, which is what makes the two
    // comparable. The test's own options go last.
    CliResult batch(const std::vector<std::string>& files, std::vector<std::string> options) {
        std::vector<std::string> args = {"batch"};
        args.insert(args.end(), files.begin(), files.end());
        for (const char* w : {"--code", Randles, "--initial", Start, "--upper", Upper})
            args.push_back(w);
        args.insert(args.end(), options.begin(), options.end());
        return runCli(args);
    }

  private:
    fs::path m_dir;
};

TEST_F(BatchCli, EveryRowEqualsOneFitAndABrokenFileIsReportedInItsRow) {
    const auto files = filesWithBroken();
    const CliResult r = batch(files, {"-j", "2", "-o", path("results.csv")});
    // One unreadable file among the inputs does not make the whole run fail.
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = readCsv(path("results.csv"));
    ASSERT_EQ(rows.size(), files.size());
    for (std::size_t k = 0; k < files.size(); ++k) {
        EXPECT_EQ(rows[k].at("file"), files[k]);
        expectRowEqualsFit(rows[k], files[k]);
    }
    EXPECT_EQ(rows[4].at("status"), "Invalid data file");
    int ok = 0;
    for (const Row& row : rows) ok += row.at("status") == "ok";
    // Of the 13 rows at most 12 can be "ok". The floor of 10 is needed because the comparison
    // above would also pass if both commands failed on every file.
    EXPECT_GE(ok, 10);
}

TEST_F(BatchCli, TheHeaderNamesEveryColumn) {
    const CliResult r = batch({dataFiles()[1]}, {"-o", path("one.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(path("one.csv"), std::ios::binary);
    std::string header;
    std::getline(in, header);
    // getline removes only the line feed and the file is opened in binary mode, so the final \r
    // proves that the header ends in CRLF.
    EXPECT_EQ(header,
              "file,status,R1,R1 Error %,R1 SE,R2,R2 Error %,R2 SE,Aw1,Aw1 Error %,Aw1 SE,P1,"
              "P1 Error %,P1 SE,n1,n1 Error %,n1 SE,r^2 (complex),r^2 (Z** values),"
              "r^2 (Z* values),r^2 (parametric),r^2 (amplitude),iterations,seconds\r");
}

TEST_F(BatchCli, OneWorkerAndThreeWriteTheSameTable) {
    const auto files = filesWithBroken();
    ASSERT_EQ(batch(files, {"-j", "1", "-o", path("one.csv")}).status, 0);
    ASSERT_EQ(batch(files, {"-j", "3", "-o", path("three.csv")}).status, 0);
    auto one = readCsv(path("one.csv")), three = readCsv(path("three.csv"));
    ASSERT_EQ(one.size(), three.size());
    for (std::size_t k = 0; k < one.size(); ++k) {
        // The run time differs from run to run; every other column must match as text, in the
        // order of the input files, however many workers shared them.
        one[k].erase("seconds");
        three[k].erase("seconds");
        EXPECT_EQ(one[k], three[k]) << k;
    }
}

// A chained file starts from the table the previous one left: its row equals a fit of the file
// from the previous row's results as the table shows them.
TEST_F(BatchCli, AChainStartsEachFileFromThePreviousResult) {
    const auto files = dataFiles();
    const std::vector<std::string> pair = {files[1], files[2]};
    ASSERT_EQ(batch(pair, {"--chain", "-o", path("chain.csv")}).status, 0);
    const auto rows = readCsv(path("chain.csv"));
    ASSERT_EQ(rows.size(), 2u);
    // Joins the first row's five results with commas into an --initial list. They go through
    // shortText because the chain hands on the values as shown, and full-precision starts could
    // end in slightly different digits.
    std::string previous;
    for (const std::string& name : Names)
        previous += (previous.empty() ? "" : ",") + shortText(rows[0].at(name));
    const CliResult fit =
        runCli({"fit", files[2], "--code", Randles, "--initial", previous, "--upper", Upper});
    ASSERT_EQ(fit.status, 0) << fit.err;
    const auto lines = linesOf(fit.out);
    for (std::size_t i = 0; i < Names.size(); ++i)
        EXPECT_EQ(words(lines[1 + i])[3], shortText(rows[1].at(Names[i]))) << Names[i];
}

TEST_F(BatchCli, RefusesWhatItCannotDo) {
    const std::string file = dataFiles()[1];
    // Status 2 marks a command line that is incomplete or malformed; status 1, further down, marks
    // a well-formed one whose project file cannot be read.
    EXPECT_EQ(runCli({"batch", file, "--code", Randles}).status, 2); // no -o
    EXPECT_EQ(runCli({"batch", "--code", Randles, "-o", path("x.csv")}).status, 2);
    EXPECT_EQ(runCli({"batch", file, "-o", path("x.csv")}).status, 2); // no circuit
    EXPECT_EQ(runCli({"batch", file, "--code", Randles, "-j", "0", "-o", path("x.csv")}).status, 2);
    const CliResult project =
        runCli({"batch", file, "--project", path("missing.eis"), "-o", path("x.csv")});
    EXPECT_EQ(project.status, 1);
    EXPECT_NE(project.err.find("Invalid data file"), std::string::npos) << project.err;
    // None of the refused runs above may leave an output file behind.
    EXPECT_FALSE(fs::exists(path("x.csv")));
}

// A malformed --weighting or --seed is the same usage error for fit and for batch.
TEST_F(BatchCli, RefusesTheMalformedOptionsFitRefuses) {
    const std::string file = dataFiles()[1];
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--weighting", "Squared"}, "--weighting must be Unweighted, Amplitude or Parametric"},
        {{"--seed", "1.5"}, "--seed must be an integer"}};
    for (const auto& [option, message] : cases) {
        for (std::vector<std::string> words :
             {std::vector<std::string>{"fit", file, "--code", Randles},
              std::vector<std::string>{"batch", file, "--code", Randles, "-o", path("x.csv")}}) {
            // The loop variable is a copy, so the option is added to this command only. Its name
            // hides the helper words() inside the loop.
            words.insert(words.end(), option.begin(), option.end());
            const CliResult r = runCli(words);
            EXPECT_EQ(r.status, 2) << words[0] << " " << option[0];
            EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        }
    }
    EXPECT_FALSE(fs::exists(path("x.csv")));
}

// A project as template: every file is fitted as "fit --project" fits it with that file's data.
TEST_F(BatchCli, AProjectIsATemplate) {
    const auto files = dataFiles();
    // The project is made from files[0], while batch is then given two other files, so the rows
    // can only match if the data comes from the listed files and the rest from the project.
    std::vector<std::string> make = {"fit", files[0], "--iterations", "3", "-o", path("t.eis")};
    make.insert(make.end(), TemplateOptions.begin(), TemplateOptions.end());
    ASSERT_EQ(runCli(make).status, 0);
    const std::vector<std::string> pair = {files[1], files[2]};
    const CliResult r =
        runCli({"batch", pair[0], pair[1], "--project", path("t.eis"), "-o", path("p.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = readCsv(path("p.csv"));
    ASSERT_EQ(rows.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k)
        expectRowEqualsFit(rows[k], pair[k], {"--project", path("t.eis")});
}

} // namespace
} // namespace ferinax::test
