#include "ui/controllers/FileController.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "core/ControlSettings.h"
#include "core/ExportCommands.h"
#include "core/ProjectCommands.h"
#include "core/ReportCommand.h"
#include "ui/ChartCurve.h"
#include "ui/CreateReportDialog.h"
#include "ui/DataFolderStore.h"
#include "ui/ImpForm.h"
#include "ui/ParameterGridModel.h"
#include "ui/Prompts.h"
#include "ui/controllers/BoardController.h"
#include "ui/controllers/FitController.h"
#include "ui/controllers/TableController.h"

namespace ferinax::ui {

namespace {

// SaveDialog1 of the main window, shared by the spectrum savers and "Add Results To File".
const SaveDialogSettings SaveDialog1{"Save", "Data1.txt", "Text File (*.txt)", "txt"};
// SaveDialog3, of "Save data in *.txt".
const SaveDialogSettings SaveDialog3{"Save as *.txt", "TextFile1", "Text files (*.txt)", "txt"};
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

// The report's two pictures, made through the window's own copy commands (the whole board and
// the main plot).
class WindowReportPictures final : public core::ReportWindow {
  public:
    explicit WindowReportPictures(TImpForm& form) : m_form(form) {}

    std::optional<PictureSize> saveCircuitPicture(const std::string& path) override {
        m_form.board().CopyToClipboard1Click();
        return saveClipboardPicture(path);
    }
    std::optional<PictureSize> saveSpectrumPicture(const std::string& path) override {
        m_form.CopyToClipboard2->trigger();
        return saveClipboardPicture(path);
    }
    void showMessage(const std::string& text) override {
        m_form.prompts().message(QString::fromStdString(text));
    }

  private:
    TImpForm& m_form;
};

} // namespace

FileController::FileController(TImpForm& window)
    : QObject(&window), m_window(window), m_modifiedCheck(new QTimer(this)) {
    TImpForm& w = window;
    auto on = [this](QAction* action, void (FileController::*handler)()) {
        connect(action, &QAction::triggered, this, handler);
    };
    on(w.SaveProject1, &FileController::SaveProject1Click);
    on(w.SaveSpectrum1, &FileController::SaveSpectrum1Click);
    on(w.Savefittedspectrum1, &FileController::Savefittedspectrum1Click);
    on(w.Savesimulatedspectrum1, &FileController::Savesimulatedspectrum1Click);
    on(w.Saveresultstofile1, &FileController::Saveresultstofile1Click);
    on(w.ExporttoASCII1, &FileController::ExporttoASCII1Click);
    w.ExporttoASCII1->setEnabled(true);
    on(w.SavePath1, &FileController::SavePath1Click);
    on(w.CreateReport1, &FileController::CreateReport1Click);
    on(w.Quit1, &FileController::Quit1Click);

    m_modifiedCheck->setSingleShot(true);
    m_modifiedCheck->setInterval(0);
    connect(m_modifiedCheck, &QTimer::timeout, this, &FileController::checkModified);
}

void FileController::SaveProject1Click() {
    core::Workspace& ws = m_window.workspace();
    const auto chosen = m_window.prompts().saveFileWith(
        QString::fromStdString(ws.DataFolder),
        {"Save Ferinax Project", "Project1", "Ferinax Project (*.eis)", "eis"});
    if (!chosen) return;
    if (auto saved = core::saveProject(ws, chosen->toStdString()); !saved)
        return showSaveFailure(saved);
    markSaved();
}

void FileController::SaveSpectrum1Click() {
    core::Workspace& ws = m_window.workspace();
    const auto chosen =
        m_window.prompts().saveFileWith(QString::fromStdString(ws.DataFolder), SaveDialog1);
    if (!chosen) return;
    if (auto saved = core::saveSpectrum(ws, chosen->toStdString()); !saved) showSaveFailure(saved);
}

void FileController::Savefittedspectrum1Click() {
    core::Workspace& ws = m_window.workspace();
    const auto chosen =
        m_window.prompts().saveFileWith(QString::fromStdString(ws.DataFolder), SaveDialog1);
    if (!chosen) return;
    if (auto saved = core::saveFittedSpectrum(ws, chosen->toStdString()); !saved)
        showSaveFailure(saved);
}

void FileController::Savesimulatedspectrum1Click() {
    core::Workspace& ws = m_window.workspace();
    const auto chosen =
        m_window.prompts().saveFileWith(QString::fromStdString(ws.DataFolder), SaveDialog1);
    if (!chosen) return;
    if (auto saved = core::saveSimulatedSpectrum(ws, chosen->toStdString()); !saved)
        showSaveFailure(fail(saved.message()));
}

// The line is appended to a file the user already has; the dialog starts where it likes.
void FileController::Saveresultstofile1Click() {
    const auto chosen = m_window.prompts().saveFileWith(QString(), SaveDialog1);
    if (!chosen) return;
    if (auto added = core::addResultsToFile(m_window.workspace(), chosen->toStdString()); !added)
        showSaveFailure(added);
}

void FileController::ExporttoASCII1Click() {
    const auto chosen = m_window.prompts().saveFileWith(QString(), SaveDialog3);
    if (!chosen) return;
    if (auto saved = core::saveTableText(m_window.workspace(), chosen->toStdString()); !saved)
        showSaveFailure(saved);
}

void FileController::showSaveFailure(const Status& saved) {
    m_window.prompts().message(QString::fromStdString(saved.message()));
}

void FileController::SavePath1Click() {
    const QString folder = QString::fromStdString(m_window.workspace().DataFolder);
    saveDataFolder(folder);
    m_window.prompts().message("New path is " + folder);
}

void FileController::CreateReport1Click() {
    QWidget* report = m_window.windows().TCreateReport;
    if (!report) return;
    // Shown over the middle of the main window, wherever it was left before.
    report->move(m_window.geometry().center() - report->rect().center());
    report->show();
    report->raise();
}

void FileController::writeReport(const ReportSections& sections) {
    const auto chosen = m_window.prompts().saveFileWith(QString(), ReportDialog);
    if (!chosen) return;
    core::Workspace& ws = m_window.workspace();
    const ProjectSettings controls = m_window.projectControls();
    core::ReportRequest request;
    request.sections = sections;
    request.path = chosen->toStdString();
    request.DataFileName = ws.DataFileName;
    request.FitAlgorithm = controls.FitAlgorithm;
    request.FitFunction = core::weightingOf(controls.FitFunction);
    WindowReportPictures pictures(m_window);
    if (auto created = core::createReport(ws, request, pictures); !created)
        return m_window.prompts().message(QString::fromStdString(created.message()));
    m_window.StatusBar1->showMessage(core::ReportCreated);
}

// Closing asks about unsaved changes, whichever way the window is closed.
void FileController::Quit1Click() {
    m_window.close();
}

bool FileController::mayClose() {
    checkModified();
    return !m_modified ||
           m_window.prompts().confirm("Ferinax", "The project has unsaved changes. Quit without "
                                                 "saving them?");
}

std::string FileController::currentProjectText() const {
    return projectText(core::makeProject(m_window.workspace()));
}

// The check compares the whole project text, so it needs no list of which commands change what.
void FileController::watchForChanges() {
    TImpForm& w = m_window;
    const auto check = [this] { scheduleModifiedCheck(); };
    for (QAction* action : w.findChildren<QAction*>())
        connect(action, &QAction::triggered, this, check);
    // A tool button that is not an action's ("Fragmentary Analysis" is one) reports clicks only.
    for (QAbstractButton* button : w.findChildren<QAbstractButton*>()) {
        connect(button, &QAbstractButton::toggled, this, check);
        connect(button, &QAbstractButton::clicked, this, check);
    }
    for (QLineEdit* edit : w.findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textChanged, this, check);
    // The fragment's bounds.
    for (QAbstractSlider* slider : w.findChildren<QAbstractSlider*>())
        connect(slider, &QAbstractSlider::valueChanged, this, check);
    for (QComboBox* box : w.findChildren<QComboBox*>())
        connect(box, &QComboBox::currentTextChanged, this, check);
    connect(w.Memo1, &QPlainTextEdit::textChanged, this, check);
    connect(&w.parameterTable().model(), &QAbstractItemModel::dataChanged, this, check);
    connect(&w.parameterTable().model(), &QAbstractItemModel::modelReset, this, check);
    for (ChartCurve* curve : {w.Series1, w.Series2, w.Series3}) {
        connect(curve, &ChartCurve::drawnWithPoints, this, check);
        connect(curve, &ChartCurve::emptied, this, check);
    }
    // A fit changes the workspace on its own thread, where no signal tells of it.
    connect(&w.fitting(), &FitController::fitEnded, this, check);
    markSaved();
}

void FileController::scheduleModifiedCheck() {
    m_modifiedCheck->start();
}

void FileController::checkModified() {
    // A running fit changes its vectors in place: its end brings a look of its own.
    if (m_window.fitting().fitRunning()) return;
    m_modified = currentProjectText() != m_savedProjectText;
    // The mark goes in front: a title ending in the program's name is shown as it is.
    m_window.setWindowTitle(m_modified ? "*Ferinax" : "Ferinax");
}

void FileController::markSaved() {
    m_savedProjectText = currentProjectText();
    checkModified();
}

} // namespace ferinax::ui
