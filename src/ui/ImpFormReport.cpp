// TImpForm: "Create Report": the report dialog's sections, the save dialog, and the two pictures
// made through the window's own copy commands (the whole board and the main plot), saved as
// JPEG files.
#include "ui/ImpForm.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImageReader>
#include <QPainter>
#include <QStatusBar>

#include "core/ControlSettings.h"
#include "core/ReportCommand.h"
#include "ui/CreateReportDialog.h"
#include "ui/Prompts.h"

namespace ferinax::ui {

namespace {

// SaveDialog1 of the report window.
const SaveDialogSettings ReportDialog{"Save HTML Report", "Ferinax_Report1", "HTML files (*.html)",
                                      "html"};

// The clipboard's picture on white (a JPEG has no transparency) as a JPEG file with the
// encoder's defaults; the size read back from the saved file.
std::optional<PictureSize> saveClipboardPicture(const std::string& path) {
    const QImage copied = QApplication::clipboard()->image();
    if (copied.isNull()) return std::nullopt;
    QImage opaque(copied.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(0, 0, copied);
    const QString file = QString::fromStdString(path);
    if (!opaque.save(file, "JPG")) return std::nullopt;
    const QSize saved = QImageReader(file).size();
    if (!saved.isValid()) return std::nullopt;
    return PictureSize{saved.width(), saved.height()};
}

} // namespace

class WindowReportPictures final : public core::ReportWindow {
  public:
    explicit WindowReportPictures(TImpForm& form) : m_form(form) {}

    std::optional<PictureSize> saveCircuitPicture(const std::string& path) override {
        m_form.CopyToClipboard1Click();
        return saveClipboardPicture(path);
    }
    std::optional<PictureSize> saveSpectrumPicture(const std::string& path) override {
        m_form.CopyToClipboard2->trigger();
        return saveClipboardPicture(path);
    }
    void showMessage(const std::string& text) override {
        m_form.m_prompts->message(QString::fromStdString(text));
    }

  private:
    TImpForm& m_form;
};

void TImpForm::writeReport(const ReportSections& sections) {
    const auto chosen = m_prompts->saveFileWith(QString(), ReportDialog);
    if (!chosen) return;
    core::ReportRequest request;
    request.sections = sections;
    request.path = chosen->toStdString();
    request.DataFileName = m_dataFileName;
    request.FitAlgorithm = ComboBox2->currentText().toStdString();
    request.FitFunction = core::weightingOf(checkedWeighting());
    WindowReportPictures pictures(*this);
    if (auto created = core::createReport(m_ws, request, pictures); !created)
        return m_prompts->message(QString::fromStdString(created.message()));
    StatusBar1->showMessage(core::ReportCreated);
}

} // namespace ferinax::ui
