// "Create HTML Report" with pictures that a stand-in for the window saves.
#include <gtest/gtest.h>

#include "ProjectFixtures.h"
#include "core/ReportCommand.h"

namespace ferinax::core {
namespace {

using namespace test;

// Saves small stand-in picture files, or fails to when asked to.
class PictureStandIn final : public ReportWindow {
  public:
    std::optional<PictureSize> saveCircuitPicture(const std::string& path) override {
        return save(path, {320, 200});
    }
    std::optional<PictureSize> saveSpectrumPicture(const std::string& path) override {
        return save(path, {438, 289});
    }
    void showMessage(const std::string& text) override { messages.push_back(text); }

    // File names without their folders, in the order they were saved. A failed save adds nothing,
    // so the tests can compare this list to learn which pictures were written.
    std::vector<std::string> saved;
    std::vector<std::string> messages;

  private:
    // Opening and writing are tested together: when the folder of the path does not exist, or a
    // plain file stands in its place, the stream is already failed, the write does nothing and
    // nullopt comes back before the name is recorded.
    std::optional<PictureSize> save(const std::string& path, PictureSize size) {
        if (!std::ofstream(path, std::ios::binary).write("JPEG", 4)) return std::nullopt;
        saved.push_back(fs::path(path).filename().string());
        return size;
    }
};

class ReportCommandTest : public TestFolder {
  protected:
    ReportRequest request(const std::string& name) const {
        ReportRequest r;
        r.path = path(name);
        // The angle brackets are there for the page test, which expects them as &lt; and &gt; in
        // the heading.
        r.DataFileName = "/data/cell <1>.txt";
        r.FitAlgorithm = "LevMarq";
        r.FitFunction = Weighting::Parametric;
        return r;
    }
};

TEST_F(ReportCommandTest, PageFolderAndPictures) {
    Session s;
    s.host.showSpectrum(measuredSpectrum(20));
    ASSERT_TRUE(s.host.replaceCircuit(RandCR).ok());
    // The fit comes after the spectrum and the circuit, which it works on. The result cell and the
    // statistics compared at the end are read after it.
    runFit(s);
    PictureStandIn window;
    ASSERT_TRUE(createReport(s.ws, request("my.report.html"), window).ok());
    EXPECT_EQ(window.saved, (std::vector<std::string>{"eec.jpg", "spectrum.jpg"}));
    EXPECT_TRUE(window.messages.empty());
    // The folder's name is the page's file name without its dots, followed by "Files":
    // my.report.html gives myreporthtmlFiles.
    EXPECT_TRUE(fs::is_regular_file(m_dir / "myreporthtmlFiles" / "eec.jpg"));
    EXPECT_TRUE(fs::is_regular_file(m_dir / "myreporthtmlFiles" / "spectrum.jpg"));

    const std::string page = read(path("my.report.html"));
    for (const char* line :
         {"<center><b><u>Ferinax Report  /data/cell &lt;1&gt;.txt </u></b></center>\r\n",
          "<center><img src=\"myreporthtmlFiles\\eec.jpg\" width=\"320 \" height=\"200\" "
          "border=\"0\"></center>\r\n",
          "<center><img src=\"myreporthtmlFiles\\spectrum.jpg\" width=\"438 \" height=\"289\" "
          "border=\"0\"></center>\r\n",
          "&nbsp &nbsp Function selected: Parametric\r\n"})
        EXPECT_NE(page.find(line), std::string::npos) << line;
    // The expected text is taken from the workspace after the fit, so the check does not depend on
    // the numbers the fit arrives at.
    const std::string firstRow = "<center>" + s.ws.table.cell(TableColumn::Result, 1) + "</center>";
    EXPECT_NE(page.find(firstRow), std::string::npos);
    EXPECT_NE(page.find("&nbsp &nbsp " + s.ws.statistics[5] + "\r\n"), std::string::npos);
    EXPECT_TRUE(page.ends_with("<br>\r\n<HR>\r\n<br>\r\n"));
}

TEST_F(ReportCommandTest, WithoutPicturesNoFolderIsCreated) {
    Session s;
    ReportRequest r = request("plain.html");
    // Both picture sections have to be off here: the folder exists for the pictures, and the
    // default request of the other tests asks for both.
    r.sections.EquivalentCircuit = false;
    r.sections.ImpedanceSpectrum = false;
    PictureStandIn window;
    ASSERT_TRUE(createReport(s.ws, r, window).ok());
    EXPECT_TRUE(window.saved.empty());
    EXPECT_FALSE(fs::exists(m_dir / "plainhtmlFiles"));
    EXPECT_TRUE(fs::is_regular_file(path("plain.html")));
}

// A file where the folder should go: the folder message first, then the picture cannot be saved.
TEST_F(ReportCommandTest, AFolderThatCannotBeCreated) {
    Session s;
    // The folder for r.html would be rhtmlFiles, r.html without its dot and with "Files" added, so
    // a plain file of that name blocks it.
    write(path("rhtmlFiles"), "in the way");
    write(path("r.html"), "the earlier report");
    PictureStandIn window;
    const Status created = createReport(s.ws, request("r.html"), window);
    EXPECT_EQ(created.message(), "Could not create HTML report");
    // The two failures are told in different ways: the folder's goes to the window as a message,
    // while the returned status holds the general text about the report.
    EXPECT_EQ(window.messages, std::vector<std::string>{"Could not create a new directory"});
    EXPECT_EQ(read(path("r.html")), "the earlier report");
    EXPECT_EQ(createFolder(path("rhtmlFiles")).message(), "Could not create a new directory");
}

TEST_F(ReportCommandTest, APageThatCannotBeCreatedAsksForNoPicture) {
    Session s;
    PictureStandIn window;
    const Status created = createReport(s.ws, request("missing/r.html"), window);
    EXPECT_EQ(created.message(), "Could not create HTML report");
    EXPECT_TRUE(window.saved.empty());
}

TEST_F(ReportCommandTest, FoldersAreMadeWithTheirParents) {
    ASSERT_TRUE(createFolder(path("a/b/c")).ok());
    EXPECT_TRUE(fs::is_directory(m_dir / "a" / "b" / "c"));
    EXPECT_TRUE(createFolder(path("a/b/c")).ok()); // it exists already
}

} // namespace
} // namespace ferinax::core
