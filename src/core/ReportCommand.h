#pragma once
// "Create HTML Report" of the report dialog, once the save dialog has chosen the page's path.
// The window makes the two pictures (the whole board and the main plot as JPEG files); the page
// itself is written through an AtomicFile, so a failure keeps any previous page.
//
// Steps: the page's temporary file is created ("Could not create HTML report" when it cannot
// be); with a picture section chosen, the folder B + "Files" is created ("Could not create a new
// directory" is shown and the command goes on); the board's picture is saved as "eec.jpg", the
// plot's as "spectrum.jpg" (a picture that cannot be saved is "Could not create HTML report");
// the page is written with the saved pictures' sizes and put in place. Then the window shows
// "HTML REPORT CREATED" in its status bar.

#include <optional>
#include <string>

#include "common/Outcome.h"
#include "core/Workspace.h"
#include "data/HtmlReport.h"

namespace ferinax::core {

inline constexpr const char* ReportNotCreated = "Could not create HTML report";
inline constexpr const char* FolderNotCreated = "Could not create a new directory";
inline constexpr const char* ReportCreated = "HTML REPORT CREATED";

// What the report needs from the window.
class ReportWindow {
  public:
    virtual ~ReportWindow() = default;
    // Saves a JPEG picture of the whole board or of the main plot at `path`; the size of the
    // saved picture, or nothing when it could not be saved.
    virtual std::optional<PictureSize> saveCircuitPicture(const std::string& path) = 0;
    virtual std::optional<PictureSize> saveSpectrumPicture(const std::string& path) = 0;
    virtual void showMessage(const std::string& text) = 0;
};

// The dialog's choices and the texts of the window's controls.
struct ReportRequest {
    ReportSections sections;
    std::string path;         // chosen in the save dialog
    std::string DataFileName; // the last file chosen by "Open Data File", empty if none
    std::string FitAlgorithm; // the algorithm box
    Weighting FitFunction = Weighting::Amplitude;
};

// A folder with all its missing parents; "Could not create a new directory" when that fails.
Status createFolder(const std::string& path);

// The texts the page shows: the request's and the workspace's table and statistics lines.
ReportTexts reportTexts(const Workspace& ws, const ReportRequest& request);

Status createReport(const Workspace& ws, const ReportRequest& request, ReportWindow& window);

} // namespace ferinax::core
