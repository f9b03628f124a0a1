// Every file the program writes, with the disk full in the middle of the write: the previous
// file survives byte for byte and the message names the file and the cause.
#include <functional>

#include "ProjectFixtures.h"
#include "core/ExportCommands.h"
#include "core/ReportCommand.h"
#include "support/FileSizeLimit.h"

namespace ferinax::core::test {
namespace {

// Pictures that are never written: the page is the file under test.
class NoPictures : public ReportWindow {
  public:
    std::optional<PictureSize> saveCircuitPicture(const std::string&) override {
        return PictureSize{320, 200};
    }
    std::optional<PictureSize> saveSpectrumPicture(const std::string&) override {
        return PictureSize{640, 480};
    }
    void showMessage(const std::string&) override {}
};

struct Writer {
    const char* name;
    std::function<Status(Session&, const std::string&)> save;
    std::string message = {}; // what the message starts with; "" for "Could not save <path>: "
};

const std::vector<Writer>& writers() {
    static const std::vector<Writer> all = {
        {"project",
         [](Session& s, const std::string& path) {
             return saveProject(s.ws, path);
         }},
        {"spectrum", [](Session& s, const std::string& path) { return saveSpectrum(s.ws, path); }},
        {"fitted spectrum",
         [](Session& s, const std::string& path) { return saveFittedSpectrum(s.ws, path); }},
        {"simulated spectrum",
         [](Session& s, const std::string& path) -> Status {
             auto saved = saveSimulatedSpectrum(s.ws, path);
             return saved ? Status{} : fail(saved.message());
         }},
        {"table", [](Session& s, const std::string& path) { return saveTableText(s.ws, path); }},
        {"results line",
         [](Session& s, const std::string& path) { return addResultsToFile(s.ws, path); },
         "Could not write to "},
        {"report page",
         [](Session& s, const std::string& path) {
             NoPictures window;
             ReportRequest request;
             request.path = path;
             return createReport(s.ws, request, window);
         },
         ReportNotCreated},
    };
    return all;
}

TEST_F(TestFolder, AFullDiskKeepsEveryPreviousFile) {
    Session s;
    buildFullSession(s);
    ASSERT_FALSE(HasFatalFailure());
    const std::string previous = "the previous file\r\n";
    for (const Writer& writer : writers()) {
        const std::string target = path("target.out");
        write(target, previous);
        Status saved;
        {
            FileSizeLimit full(previous.size() + 8);
            saved = writer.save(s, target);
        }
        ASSERT_FALSE(saved.ok()) << writer.name;
        const std::string expected = writer.message.empty()
                                         ? "Could not save " + target + ": File too large"
                                         : writer.message;
        EXPECT_EQ(saved.message().substr(0, expected.size()), expected) << writer.name;
        if (writer.message == "Could not write to ") {
            EXPECT_NE(saved.message().find(target), std::string::npos) << writer.name;
        }
        EXPECT_EQ(read(target), previous) << writer.name;
        // Nothing but the target (and the report's picture folder) is left in the folder.
        for (const auto& entry : fs::directory_iterator(path("")))
            EXPECT_TRUE(entry.path().filename() == "target.out" || entry.is_directory())
                << writer.name << ": " << entry.path();
        // With room on the disk the same writer succeeds.
        EXPECT_TRUE(writer.save(s, target).ok()) << writer.name;
        EXPECT_NE(read(target), previous) << writer.name;
    }
}

} // namespace
} // namespace ferinax::core::test
