#include "core/ReportCommand.h"

#include <filesystem>
#include <system_error>

#include "core/ControlSettings.h"
#include "data/FileSaving.h"

namespace ferinax::core {
namespace {

// The pictures of the chosen sections, in the page's order; the folder is made once for both.
Outcome<std::pair<PictureSize, PictureSize>>
savePictures(const ReportSections& sections, const ReportNames& names, ReportWindow& window) {
    std::pair<PictureSize, PictureSize> sizes;
    if (!sections.anyPicture()) return sizes;
    if (auto created = createFolder(names.folder); !created) window.showMessage(created.message());
    if (sections.EquivalentCircuit) {
        const auto size = window.saveCircuitPicture(names.circuitPicture);
        if (!size) return fail(ReportNotCreated);
        sizes.first = *size;
    }
    if (sections.ImpedanceSpectrum) {
        const auto size = window.saveSpectrumPicture(names.spectrumPicture);
        if (!size) return fail(ReportNotCreated);
        sizes.second = *size;
    }
    return sizes;
}

} // namespace

Status createFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error || !std::filesystem::is_directory(path, error)) return fail(FolderNotCreated);
    return {};
}

ReportTexts reportTexts(const Workspace& ws, const ReportRequest& request) {
    ReportTexts texts;
    texts.DataFileName = request.DataFileName;
    for (int row = 1; row < ws.table.rowCount(); ++row)
        texts.parameters.push_back({ws.table.cell(TableColumn::Name, row),
                                    ws.table.cell(TableColumn::Result, row),
                                    ws.table.cell(TableColumn::Error, row)});
    texts.statistics = ws.statistics;
    texts.FitAlgorithm = request.FitAlgorithm;
    texts.FitFunction = weightingName(request.FitFunction);
    return texts;
}

Status createReport(const Workspace& ws, const ReportRequest& request, ReportWindow& window) {
    auto page = AtomicFile::create(request.path);
    if (!page) return fail(ReportNotCreated);
    const ReportNames names = reportNames(request.path);
    const auto pictures = savePictures(request.sections, names, window);
    if (!pictures) return fail(pictures.message());
    const auto lines = reportLines(request.sections, reportTexts(ws, request), names,
                                   pictures->first, pictures->second);
    if (!page->write(reportPage(lines)) || !page->commit()) return fail(ReportNotCreated);
    return {};
}

} // namespace ferinax::core
